#pragma once
// Files for the job tests: a scratch folder, small files whose format takes
// APE tags, and a file this process cannot rewrite.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sv::test {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sv-jobs-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Folder text with its trailing delimiter, as catalog rows hold it.
    std::string folder(const std::string& sub = {}) const {
        const std::filesystem::path dir = sub.empty() ? path_ : path_ / sub;
        std::filesystem::create_directories(dir);
        return dir.string() + "/";
    }
    std::string write(const std::string& name, const std::string& bytes, const std::string& sub = {}) const {
        const std::string file = folder(sub) + name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Stands for the audio data of a Monkey's Audio file: the APE tag writer keeps
// it as it is and puts the tag after it.
inline std::string SampleAudio(char fill) {
    return std::string("MAC ") + std::string(200, fill);
}

// Root ignores permissions, so for root the file is made immutable; anyone
// else loses write access to the file's folder, which the rewrite needs.
class UnwritableFile {
  public:
    explicit UnwritableFile(std::string path) : path_(std::move(path)) {
        if (::geteuid() == 0) {
            ok_ = SetImmutable(true);
        } else {
            folder_ = std::filesystem::path(path_).parent_path().string();
            ok_ = ::chmod(folder_.c_str(), 0555) == 0;
        }
    }
    ~UnwritableFile() {
        if (!ok_)
            return;
        if (folder_.empty())
            SetImmutable(false);
        else
            ::chmod(folder_.c_str(), 0755);
    }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    // False when the file system cannot make the file unwritable.
    bool ok() const { return ok_; }

  private:
    bool SetImmutable(bool on) const {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::string path_;
    std::string folder_;
    bool ok_ = false;
};

}  // namespace sv::test

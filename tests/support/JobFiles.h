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

#include "TempTree.h"

namespace sv::test {

// The job tests' temporary folder; files go into sub-folders as catalog rows name them.
class ScratchFolder : public TempTree {
  public:
    ScratchFolder() : TempTree("jobs") {}
    // Folder text with its trailing delimiter, as catalog rows hold it.
    std::string folder(const std::string& sub = {}) const {
        return sub.empty() ? root() : TempTree::folder(sub);
    }
    std::string write(const std::string& name, const std::string& bytes, const std::string& sub = {}) const {
        return file(sub.empty() ? name : sub + "/" + name, bytes);
    }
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

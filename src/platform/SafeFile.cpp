#include "platform/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace sv::platform {
namespace {

std::string systemError(const char* action) { return std::string(action) + ": " + std::strerror(errno); }

std::string folderOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

FileError::FileError(const std::string& path, const std::string& what)
    : std::runtime_error(path + ": " + what), path_(path) {}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
    // A symbolic link stays a link: its target is what gets replaced.
    std::error_code ec;
    if (std::filesystem::is_symlink(path_, ec))
        path_ = std::filesystem::weakly_canonical(path_, ec).string();
    const std::string name = std::filesystem::path(path_).filename().string();
    tempPath_ = folderOf(path_) + "/." + name + ".XXXXXX";
    fd_ = mkstemp(tempPath_.data());
    if (fd_ < 0)
        throw FileError(path_, systemError("cannot create a temporary file"));
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(tempPath_.c_str());
    }
}

void AtomicFileWriter::write(const void* data, size_t size) {
    if (fd_ < 0)
        throw FileError(path_, "write after commit");
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const std::string message = systemError("write failed");
            discard();
            throw FileError(path_, message);
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

void AtomicFileWriter::commit() {
    if (fd_ < 0)
        throw FileError(path_, "commit without an open temporary file");
    struct stat original {};
    const mode_t mode = ::stat(path_.c_str(), &original) == 0 ? (original.st_mode & 07777) : 0644;
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) {
        const std::string message = systemError("cannot finish the temporary file");
        discard();
        throw FileError(path_, message);
    }
    if (::close(fd_) != 0) {
        fd_ = -1;
        const std::string message = systemError("cannot close the temporary file");
        ::unlink(tempPath_.c_str());
        throw FileError(path_, message);
    }
    fd_ = -1;
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        const std::string message = systemError("cannot replace the file");
        ::unlink(tempPath_.c_str());
        throw FileError(path_, message);
    }
    // Make the rename itself durable.
    const int dir = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter writer(path);
    writer.write(bytes);
    writer.commit();
}

std::string readWholeFile(const std::string& path) {
    // A FIFO or device named where a file is expected would block or never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw FileError(path, "not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FileError(path, "cannot open the file");
    // One allocation for the size the file has now; a file still growing is read to its end.
    std::string bytes;
    if (const auto size = std::filesystem::file_size(path, ec); !ec)
        bytes.reserve(static_cast<size_t>(size));
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
    if (in.bad())
        throw FileError(path, "cannot read the file");
    return bytes;
}

WritableGuard::WritableGuard(std::string path) : path_(std::move(path)) {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0)
        return;
    originalMode_ = st.st_mode & 07777;
    if ((originalMode_ & S_IWUSR) == 0 && ::chmod(path_.c_str(), originalMode_ | S_IWUSR) == 0)
        changed_ = true;
}

WritableGuard::~WritableGuard() {
    if (changed_)
        ::chmod(path_.c_str(), originalMode_);
}

}  // namespace sv::platform

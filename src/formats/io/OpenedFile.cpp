#include "formats/io/OpenedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sv {
namespace {

thread_local std::shared_ptr<OpenedFile> sharedFile;

}  // namespace

FileReadCounts& ThisThreadFileReads() {
    thread_local FileReadCounts counts;
    return counts;
}

OpenedFile::OpenedFile(std::string path) : path_(std::move(path)) {
    FileReadCounts& counts = ThisThreadFileReads();
    ++counts.opens;
    // Non-blocking, so that a pipe or device never stalls a reader; only
    // regular files are kept.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0)
        return;
    struct stat st {};
    ++counts.stats;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ++counts.closes;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    identity_ = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                 static_cast<uint64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

OpenedFile::~OpenedFile() {
    if (fd_ >= 0) {
        ++ThisThreadFileReads().closes;
        ::close(fd_);
    }
}

size_t OpenedFile::readFromFile(uint64_t offset, void* buffer, size_t count) const {
    if (fd_ < 0)
        throw platform::FileError(path_, "the file is not open");
    size_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < count) {
        ++ThisThreadFileReads().reads;
        const ssize_t n = ::pread(fd_, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw platform::FileError(path_, std::string("read failed: ") + std::strerror(errno));
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void OpenedFile::load(Buffer& buffer, uint64_t offset, size_t count) const {
    buffer.bytes = std::make_unique_for_overwrite<char[]>(count);
    buffer.size = readFromFile(offset, buffer.bytes.get(), count);
}

void OpenedFile::loadHead() const {
    if (headLoaded_)
        return;
    load(head_, 0, static_cast<size_t>(std::min<uint64_t>(size(), HeadBytes)));
    headLoaded_ = true;
}

// A file no longer than the head has no tail of its own.
void OpenedFile::loadTail() const {
    if (tailLoaded_)
        return;
    if (size() > HeadBytes) {
        const uint64_t start = size() - std::min<uint64_t>(size() - HeadBytes, TailBytes);
        load(tail_, start, static_cast<size_t>(size() - start));
    }
    tailLoaded_ = true;
}

void OpenedFile::adviseWillNeed() const {
    if (fd_ < 0)
        return;
    FileReadCounts& counts = ThisThreadFileReads();
    ++counts.advice;
    ::posix_fadvise(fd_, 0, static_cast<off_t>(std::min<uint64_t>(size(), HeadBytes)), POSIX_FADV_WILLNEED);
    if (size() > HeadBytes) {
        const uint64_t tail = std::min<uint64_t>(size() - HeadBytes, TailBytes);
        ++counts.advice;
        ::posix_fadvise(fd_, static_cast<off_t>(size() - tail), static_cast<off_t>(tail),
                        POSIX_FADV_WILLNEED);
    }
}

size_t OpenedFile::readAt(uint64_t offset, void* buffer, size_t count) const {
    if (fd_ < 0)
        throw platform::FileError(path_, "the file is not open");
    if (offset >= size() || count == 0)
        return 0;
    const uint64_t end = offset + std::min<uint64_t>(count, size() - offset);
    const auto serve = [&](const Buffer& bytes, uint64_t start) -> size_t {
        const size_t n = static_cast<size_t>(end - offset);
        std::memcpy(buffer, bytes.bytes.get() + (offset - start), n);
        return n;
    };
    if (end <= std::min<uint64_t>(size(), HeadBytes)) {
        loadHead();
        if (end <= head_.size)
            return serve(head_, 0);
    } else if (size() > HeadBytes && offset >= size() - std::min<uint64_t>(size() - HeadBytes, TailBytes)) {
        loadTail();
        const uint64_t tailStart = size() - tail_.size;
        if (offset >= tailStart && end <= size())
            return serve(tail_, tailStart);
    }
    return readFromFile(offset, buffer, count);
}

SharedFileRead::SharedFileRead(const std::string& path) : previous_(sharedFile) {
    if (!sharedFile || sharedFile->path() != path)
        sharedFile = std::make_shared<OpenedFile>(path);
}

SharedFileRead::SharedFileRead(std::shared_ptr<OpenedFile> file) : previous_(sharedFile) {
    sharedFile = std::move(file);
}

SharedFileRead::~SharedFileRead() {
    sharedFile = std::move(previous_);
}

std::shared_ptr<OpenedFile> SharedFileRead::current(const std::string& path) {
    return sharedFile && sharedFile->path() == path ? sharedFile : nullptr;
}

}  // namespace sv

#include "formats/io/OpenedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/SafeFile.h"

namespace sv {

// Not zero-filled first: they are read into at once.
struct OpenedFile::Buffers {
    std::unique_ptr<char[]> head = std::make_unique_for_overwrite<char[]>(HeadLimit);
    std::unique_ptr<char[]> tail = std::make_unique_for_overwrite<char[]>(TailLimit);
    std::unique_ptr<char[]> window = std::make_unique_for_overwrite<char[]>(WindowBytes);
};

namespace {

thread_local std::shared_ptr<OpenedFile> sharedFile;

// A scan opens thousands of files one after another on one thread: each takes
// the buffers the one before gave back instead of allocating its own. A file
// closed on another thread gives them to that thread's spares.
constexpr size_t SpareBuffersKept = 4;
template <class Buffers>
struct SpareBuffers {
    std::vector<std::unique_ptr<Buffers>> kept;
    ~SpareBuffers() { gone = true; }
    // Stays readable while the thread ends, after the list itself is destroyed.
    static thread_local inline bool gone = false;
};

// This thread's spares; null once the thread is ending.
template <class Buffers>
std::vector<std::unique_ptr<Buffers>>* spareBuffers() {
    thread_local SpareBuffers<Buffers> spares;
    return SpareBuffers<Buffers>::gone ? nullptr : &spares.kept;
}

// The device of the last file whose file system cannot read from the page cache
// alone; its reads skip that first attempt.
thread_local uint64_t deviceWithoutCacheOnlyReads = ~uint64_t{0};

}  // namespace

FileReadCounts& FileReadCounts::operator+=(const FileReadCounts& other) {
    opens += other.opens;
    stats += other.stats;
    reads += other.reads;
    advice += other.advice;
    closes += other.closes;
    diskWaits += other.diskWaits;
    bytes += other.bytes;
    return *this;
}

FileReadCounts& ThisThreadFileReads() {
    thread_local FileReadCounts counts;
    return counts;
}

OpenedFile::OpenedFile(std::string path) : path_(std::move(path)) {
    FileReadCounts& counts = ThisThreadFileReads();
    ++counts.opens;
    // Non-blocking, so that a pipe or device never stalls a reader; only
    // regular files are kept. Inside a save of the file, the save's own new
    // version is what its readers see.
    fd_ = platform::openCurrentVersion(path_);
    if (fd_ < 0)
        return;
    struct stat st {};
    ++counts.stats;
    bool regular = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    // A killed write may have left the file half copied or half changed in
    // place, under this name or another (it marks the file), or, on a file
    // system that keeps no mark, a new file beside it: that is finished or
    // removed before anything reads the file. Any other file pays nothing.
    if (regular && platform::MayHoldInterruptedWrite(fd_, st) && platform::FinishInterruptedWrites(path_))
        regular = ::fstat(fd_, &st) == 0;
    if (!regular) {
        ++counts.closes;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    identity_ = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                 static_cast<uint64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    tailStart_ = size();
}

OpenedFile::~OpenedFile() {
    if (fd_ >= 0) {
        ++ThisThreadFileReads().closes;
        ::close(fd_);
    }
    if (!buffers_)
        return;
    if (auto* spares = spareBuffers<Buffers>(); spares && spares->size() < SpareBuffersKept)
        spares->push_back(std::move(buffers_));
}

OpenedFile::Buffers& OpenedFile::buffers() const {
    if (!buffers_) {
        auto* spares = spareBuffers<Buffers>();
        if (spares && !spares->empty()) {
            buffers_ = std::move(spares->back());
            spares->pop_back();
        } else {
            buffers_ = std::make_unique<Buffers>();
        }
    }
    return *buffers_;
}

// Reads [offset, offset + count), short only where the file ends. The first
// attempt takes only what the page cache holds; a read that has to wait for the
// disk is counted, which tells a read-ahead that it pays.
size_t OpenedFile::readFromFile(uint64_t offset, void* buffer, size_t count) const {
    if (fd_ < 0)
        throw platform::FileError(path_, "the file is not open");
    FileReadCounts& counts = ThisThreadFileReads();
    bool cacheOnly = identity_.device != deviceWithoutCacheOnlyReads;
    if (!cacheOnly)
        ++counts.diskWaits;  // cannot tell: taken as the disk
    size_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < count) {
        ++counts.reads;
        iovec rest{bytes + done, count - done};
        const ssize_t n =
            ::preadv2(fd_, &rest, 1, static_cast<off_t>(offset + done), cacheOnly ? RWF_NOWAIT : 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (cacheOnly && (errno == EAGAIN || errno == EOPNOTSUPP)) {
                if (errno == EOPNOTSUPP)
                    deviceWithoutCacheOnlyReads = identity_.device;
                cacheOnly = false;
                ++counts.diskWaits;
                // The other end comes in while this read waits.
                adviseHeadAndTail();
                continue;
            }
            throw platform::FileError(path_, std::string("read failed: ") + std::strerror(errno));
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
        if (cacheOnly && done < count && offset + done < size()) {
            cacheOnly = false;  // only part of it was in memory
            ++counts.diskWaits;
        }
    }
    counts.bytes += done;
    return done;
}

const char* OpenedFile::heldBytes(uint64_t offset, uint64_t end) const {
    if (end <= headEnd_)
        return buffers_->head.get() + offset;
    if (offset >= tailStart_)
        return buffers_->tail.get() + TailLimit - (size() - offset);
    if (offset >= windowStart_ && end <= windowEnd_)
        return buffers_->window.get() + (offset - windowStart_);
    return nullptr;
}

// The head grows from where it ends, at least by a first read's worth and far
// enough for the read that asks. A file hardly larger than the first reads at
// both ends comes in whole.
void OpenedFile::growHead(uint64_t end) const {
    uint64_t target = std::max(end, headEnd_ + FirstHeadBytes);
    if (headEnd_ == 0 && size() <= FirstHeadBytes + FirstTailBytes)
        target = size();
    target = std::min<uint64_t>({target, HeadLimit, size()});
    headEnd_ +=
        readFromFile(headEnd_, buffers().head.get() + headEnd_, static_cast<size_t>(target - headEnd_));
}

// The tail grows towards the start in the same steps, into the end of its buffer.
void OpenedFile::growTail(uint64_t offset) const {
    const uint64_t limit = size() - std::min<uint64_t>(size(), TailLimit);
    const uint64_t step = tailStart_ - std::min<uint64_t>(tailStart_, FirstTailBytes);
    const uint64_t start = std::max(limit, std::min(offset, step));
    const size_t count = static_cast<size_t>(tailStart_ - start);
    char* at = buffers().tail.get() + TailLimit - (size() - start);
    // A file that shrank since it was opened is read directly from then on.
    if (readFromFile(start, at, count) == count)
        tailStart_ = start;
}

void OpenedFile::loadWindow(uint64_t offset) const {
    windowStart_ = windowEnd_ = offset;
    windowEnd_ += readFromFile(offset, buffers().window.get(),
                               static_cast<size_t>(std::min<uint64_t>(WindowBytes, size() - offset)));
}

const char* OpenedFile::loadBytes(uint64_t offset, uint64_t end) const {
    const bool nothingRead = headEnd_ == 0 && tailStart_ == size();
    if (nothingRead && size() <= FirstHeadBytes + FirstTailBytes)
        growHead(size());
    else if (offset <= headEnd_ + FirstHeadBytes && end <= HeadLimit)
        growHead(end);
    else if (offset >= size() - std::min<uint64_t>(size(), TailLimit) && end + FirstTailBytes >= tailStart_)
        growTail(offset);
    else if (end - offset < WindowBytes)
        loadWindow(offset);
    else
        return nullptr;
    return heldBytes(offset, end);
}

size_t OpenedFile::readAt(uint64_t offset, void* buffer, size_t count) const {
    if (fd_ < 0)
        throw platform::FileError(path_, "the file is not open");
    if (offset >= size() || count == 0)
        return 0;
    const size_t n = static_cast<size_t>(std::min<uint64_t>(count, size() - offset));
    const char* held = bytesAt(offset, n);
    // A large read (a whole tag with its pictures) goes straight into the reader's buffer.
    if (!held)
        return readFromFile(offset, buffer, n);
    std::memcpy(buffer, held, n);
    return n;
}

const char* OpenedFile::bytesAt(uint64_t offset, size_t count) const {
    if (fd_ < 0)
        return nullptr;
    const uint64_t end = offset + count;
    const char* held = buffers_ ? heldBytes(offset, end) : nullptr;
    return held ? held : loadBytes(offset, end);
}

bool OpenedFile::bringIntoMemory() const {
    if (fd_ < 0 || size() == 0)
        return true;
    if (identity_.device != deviceWithoutCacheOnlyReads) {
        ++ThisThreadFileReads().reads;
        char probe = 0;
        iovec one{&probe, 1};
        if (::preadv2(fd_, &one, 1, 0, RWF_NOWAIT) == 1)
            return true;
    }
    adviseHeadAndTail();
    return false;
}

// Once per file: 64 KiB at the start and 16 KiB at the end, enough for a tag of
// text frames with the first frames after it, and for the last Ogg page.
void OpenedFile::adviseHeadAndTail() const {
    if (advised_)
        return;
    advised_ = true;
    constexpr uint64_t HeadAdvice = 64 * 1024, TailAdvice = 16 * 1024;
    FileReadCounts& counts = ThisThreadFileReads();
    ++counts.advice;
    ::posix_fadvise(fd_, 0, static_cast<off_t>(std::min<uint64_t>(size(), HeadAdvice)), POSIX_FADV_WILLNEED);
    if (size() > HeadAdvice) {
        const uint64_t tail = std::min<uint64_t>(size() - HeadAdvice, TailAdvice);
        ++counts.advice;
        ::posix_fadvise(fd_, static_cast<off_t>(size() - tail), static_cast<off_t>(tail),
                        POSIX_FADV_WILLNEED);
    }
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

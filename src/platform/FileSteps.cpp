/*
 * Reads, writes, cuts, syncs and copies files by descriptor, and puts their errors into words. The
 * steps that change or sync a file return 0 or an errno value, which the wording functions take;
 * readAll tells only success or failure. Where a gate is set, it is asked before bytes are
 * written, cut or synced, so a test can stop the work at a chosen step. Reads and writes carry
 * their own offset and leave the descriptor's position alone.
 */
#include "platform/FileSteps.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/SafeFile.h"

namespace sv::platform {
namespace {

std::atomic<WriteGate> writeGate{nullptr};

bool isSpaceError(int error) {
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

}  // namespace

OpenFile::~OpenFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Hands the descriptor to the caller, who must close it: with -1 left here, the destructor closes
// nothing.
int OpenFile::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void setWriteGateForTests(WriteGate gate) {
    writeGate.store(gate, std::memory_order_relaxed);
}

std::string systemError(const char* action, int error) {
    return std::string(action) + ": " + std::strerror(error);
}

std::string writeError(int error) {
    if (isSpaceError(error))
        return systemError("the disk is full or the file-size limit is reached", error);
    return systemError("write failed", error);
}

std::string refusal(int error) {
    switch (error) {
        case EACCES:
            return systemError("this user may not write the file; it was left unchanged", error);
        case EPERM:
            return systemError(
                "the system does not permit writing the file (it may be immutable or "
                "append-only); it was left unchanged",
                error);
        case EROFS:
            return systemError("the file is on a read-only file system; it was left unchanged", error);
        default:
            return systemError("the file cannot be written; it was left unchanged", error);
    }
}

int writeAll(int fd, const char* bytes, size_t size, off_t offset) {
    const WriteGate gate = writeGate.load(std::memory_order_relaxed);
    while (size > 0) {
        size_t step = size;
        if (gate) {
            // Under a gate no write crosses a block boundary: one that starts 10 bytes before a
            // boundary goes out as 10 bytes, then block by block, with the gate asked each time.
            step = static_cast<size_t>(
                std::min<uint64_t>(size, kStepBlock - static_cast<uint64_t>(offset) % kStepBlock));
            if (!gate(step))
                return EIO;
        }
        const ssize_t written = ::pwrite(fd, bytes, step, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        // A write that takes nothing would loop here forever, so it counts as a full disk.
        if (written == 0)
            return ENOSPC;
        bytes += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return 0;
}

// Asks the gate about a step that writes no bytes, hence the 0; a refusal looks like an I/O error.
int passStep() {
    const WriteGate gate = writeGate.load(std::memory_order_relaxed);
    return gate && !gate(0) ? EIO : 0;
}

int truncateFile(int fd, uint64_t size) {
    if (const int error = passStep())
        return error;
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int syncFile(int fd, bool dataOnly) {
    if (const int error = passStep())
        return error;
    return (dataOnly ? ::fdatasync(fd) : ::fsync(fd)) == 0 ? 0 : errno;
}

bool readAll(int fd, char* into, size_t size, uint64_t offset) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, into, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // The end of the file before `size` bytes is a failure too, and leaves errno as it was.
        if (got <= 0)
            return false;
        into += got;
        size -= static_cast<size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

int copyRange(int from, int into, uint64_t begin, uint64_t end) {
    // An empty or reversed range gets an empty chunk, and the loop never runs; subtracting
    // unchecked would wrap around.
    std::vector<char> chunk(static_cast<size_t>(std::min<uint64_t>(kChunk, end > begin ? end - begin : 0)));
    for (uint64_t pos = begin; pos < end;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), end - pos));
        // Cleared so that a file that ends early gives EIO, not the errno of some older call.
        errno = 0;
        if (!readAll(from, chunk.data(), n, pos))
            return errno != 0 ? errno : EIO;
        if (const int error = writeAll(into, chunk.data(), n, static_cast<off_t>(pos)))
            return error;
        pos += n;
    }
    return 0;
}

}  // namespace sv::platform

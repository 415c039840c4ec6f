#include "platform/CopyBack.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/ContentHash.h"
#include "platform/FileSteps.h"

namespace sv::platform {
namespace {

constexpr char kSealMark[8] = {'S', 'V', 'S', 'E', 'A', 'L', '1', '\n'};
// The extended attribute that records a running copy: the sealed version's path.
constexpr char kCopyRecord[] = "user.sonvela.unfinished-copy";
// The bits of a file's mode that a copy sets for a while: its mark, and the
// owner's write bit of a read-only file while it is opened or recorded.
constexpr mode_t kCopyModeBits = S_ISVTX | S_IWUSR;
// The mark, device, inode, old size, new size, mode, new content's hash and the seal's own hash.
constexpr size_t kFooterSize = 64;

uint64_t blocksIn(uint64_t size) {
    return (size + kStepBlock - 1) / kStepBlock;
}

// Hashes bytes [begin, end) of `fd`, one block at a time from `begin` (which
// starts a block), into `blocks`; false when they cannot be read.
bool hashBlocks(int fd, uint64_t begin, uint64_t end, std::vector<uint64_t>& blocks) {
    std::string chunk;
    for (uint64_t pos = begin; pos < end;) {
        chunk.resize(static_cast<size_t>(std::min<uint64_t>(kChunk, end - pos)));
        if (!readAll(fd, chunk.data(), chunk.size(), pos))
            return false;
        for (size_t at = 0; at < chunk.size(); at += kStepBlock)
            blocks.push_back(hashOf(std::string_view(chunk).substr(at, kStepBlock)));
        pos += chunk.size();
    }
    return true;
}

std::optional<uint64_t> hashRange(int fd, uint64_t begin, uint64_t end) {
    ContentHash hash;
    std::string chunk;
    for (uint64_t pos = begin; pos < end;) {
        chunk.resize(static_cast<size_t>(std::min<uint64_t>(kChunk, end - pos)));
        if (!readAll(fd, chunk.data(), chunk.size(), pos))
            return std::nullopt;
        hash.add(chunk.data(), chunk.size());
        pos += chunk.size();
    }
    return hash.value();
}

// The old bytes from newSize to the end of its block, when the new content
// ends inside a block the old file goes beyond: the one stretch of the old
// file that no whole block's hash covers once the new content reached it.
std::pair<uint64_t, uint64_t> oldTailRange(uint64_t newSize, uint64_t oldSize) {
    const uint64_t blockEnd = std::min(oldSize, blocksIn(newSize) * kStepBlock);
    return newSize < blockEnd ? std::pair{newSize, blockEnd} : std::pair{newSize, newSize};
}

// Whether bytes [from, size) of the file are the old file's there, by the
// seal's hashes; `from` starts a block, or is the new size.
bool heldAsBefore(int file, uint64_t from, uint64_t size, const Seal& seal) {
    if (from % kStepBlock != 0) {
        const auto [begin, end] = oldTailRange(seal.newSize, seal.oldSize);
        if (from != begin || hashRange(file, begin, end) != seal.oldTailHash)
            return false;
        from = end;
    }
    if (from >= size)
        return true;
    std::vector<uint64_t> blocks;
    if (!hashBlocks(file, from, size, blocks))
        return false;
    const uint64_t first = from / kStepBlock;
    if (first + blocks.size() > seal.oldBlocks.size())
        return false;
    return std::equal(blocks.begin(), blocks.end(), seal.oldBlocks.begin() + static_cast<ptrdiff_t>(first));
}

}  // namespace

std::string sealNewVersion(int newFile, uint64_t newSize, int old, const struct stat& oldState) {
    const auto oldSize = static_cast<uint64_t>(oldState.st_size);
    std::vector<uint64_t> blocks;
    const auto [tailBegin, tailEnd] = oldTailRange(newSize, oldSize);
    const std::optional<uint64_t> tail = hashRange(old, tailBegin, tailEnd);
    const std::optional<uint64_t> fresh = hashRange(newFile, 0, newSize);
    if (!hashBlocks(old, 0, oldSize, blocks) || !tail)
        return "the file changed while it was rewritten; it was left unchanged";
    if (!fresh)
        return systemError("cannot read the new file back", EIO);
    std::string seal;
    seal.reserve(blocks.size() * 8 + 8 + kFooterSize);
    for (const uint64_t block : blocks) put64(seal, block);
    put64(seal, *tail);
    seal.append(kSealMark, sizeof kSealMark);
    put64(seal, static_cast<uint64_t>(oldState.st_dev));
    put64(seal, static_cast<uint64_t>(oldState.st_ino));
    put64(seal, oldSize);
    put64(seal, newSize);
    put64(seal, oldState.st_mode & 07777);
    put64(seal, *fresh);
    put64(seal, hashOf(seal));
    if (const int error = writeAll(newFile, seal.data(), seal.size(), static_cast<off_t>(newSize)))
        return writeError(error);
    if (::fsync(newFile) != 0)
        return writeError(errno);
    return {};
}

std::optional<Seal> readSeal(int leftover, uint64_t size) {
    char footer[kFooterSize];
    if (size < kFooterSize + 8 || !readAll(leftover, footer, sizeof footer, size - kFooterSize) ||
        std::memcmp(footer, kSealMark, sizeof kSealMark) != 0)
        return std::nullopt;
    Seal seal;
    seal.device = get64(footer + 8);
    seal.inode = get64(footer + 16);
    seal.oldSize = get64(footer + 24);
    seal.newSize = get64(footer + 32);
    seal.mode = static_cast<uint32_t>(get64(footer + 40) & 07777);
    seal.newHash = get64(footer + 48);
    // The seal takes what follows the new content exactly: a block count that
    // does not fit is no seal of the program's.
    const uint64_t room = size - kFooterSize - 8;
    if (seal.newSize > room || (room - seal.newSize) % 8 != 0 ||
        (room - seal.newSize) / 8 != blocksIn(seal.oldSize))
        return std::nullopt;
    std::string bytes(static_cast<size_t>(size - seal.newSize - 8), '\0');
    if (!readAll(leftover, bytes.data(), bytes.size(), seal.newSize) || hashOf(bytes) != get64(footer + 56))
        return std::nullopt;
    const uint64_t blocks = blocksIn(seal.oldSize);
    for (uint64_t i = 0; i < blocks; ++i) seal.oldBlocks.push_back(get64(&bytes[i * 8]));
    seal.oldTailHash = get64(&bytes[blocks * 8]);
    return seal;
}

CopyState copyStateOf(int file, int leftover, const Seal& seal, uint64_t& copied) {
    struct stat st {};
    if (::fstat(file, &st) != 0)
        return CopyState::Other;
    const auto size = static_cast<uint64_t>(st.st_size);
    // The new content, whole, and how far the file holds it from the start.
    ContentHash fresh;
    uint64_t same = 0;
    bool differed = false;
    std::string ours, theirs;
    for (uint64_t pos = 0; pos < seal.newSize;) {
        ours.resize(static_cast<size_t>(std::min<uint64_t>(kChunk, seal.newSize - pos)));
        if (!readAll(leftover, ours.data(), ours.size(), pos))
            return CopyState::Damaged;
        fresh.add(ours.data(), ours.size());
        if (!differed) {
            theirs.resize(static_cast<size_t>(std::min<uint64_t>(ours.size(), size > pos ? size - pos : 0)));
            if (!readAll(file, theirs.data(), theirs.size(), pos))
                return CopyState::Other;
            const size_t match = static_cast<size_t>(
                std::mismatch(theirs.begin(), theirs.end(), ours.begin()).first - theirs.begin());
            same += match;
            differed = match < ours.size();
        }
        pos += ours.size();
    }
    if (fresh.value() != seal.newHash)
        return CopyState::Damaged;
    if (same == seal.newSize && size == seal.newSize)
        return CopyState::New;
    if (size == seal.oldSize && heldAsBefore(file, 0, size, seal))
        return CopyState::Old;
    // Written a block at a time from the start: new up to a block boundary (or
    // to its end), the old bytes after it, the old length or longer.
    copied = same == seal.newSize ? same : same - same % kStepBlock;
    if (copied == 0 || size != std::max(copied, seal.oldSize) || !heldAsBefore(file, copied, size, seal))
        return CopyState::Other;
    return CopyState::Partway;
}

int openToCopyInto(const std::string& path, int old, const struct stat& oldState, bool mayOpenUp,
                   std::string& failure) {
    const mode_t mode = oldState.st_mode & 07777;
    int into = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (into < 0 && errno == EACCES && mayOpenUp && oldState.st_uid == ::geteuid() && (mode & S_IWUSR) == 0 &&
        ::fchmod(old, mode | S_IWUSR) == 0) {
        // The descriptor keeps the right to write once the mode is back.
        into = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        const int error = errno;
        ::fchmod(old, mode);
        errno = error;
    }
    if (into < 0) {
        failure = refusal(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(into, &st) != 0 || st.st_dev != oldState.st_dev || st.st_ino != oldState.st_ino) {
        ::close(into);
        failure = "the file changed since it was read; it was left unchanged";
        return -1;
    }
    return into;
}

std::string copyInto(int newFile, int into, uint64_t copied, uint64_t newSize) {
    int error = copyRange(newFile, into, copied, newSize);
    if (!error && (::ftruncate(into, static_cast<off_t>(newSize)) != 0 || ::fdatasync(into) != 0))
        error = errno;
    return error ? writeError(error) : std::string();
}

std::string reserveRoom(int into, uint64_t newSize) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && newSize > limit.rlim_cur)
        return writeError(EFBIG);
    struct stat st {};
    if (newSize == 0 || ::fstat(into, &st) != 0 ||
        ::fallocate(into, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(newSize)) == 0)
        return {};
    const int error = errno;
    if (error == EOPNOTSUPP || error == ENOSYS) {
        // A file system that cannot reserve: its free space has to do.
        struct statvfs free {};
        const uint64_t growth = newSize - std::min(newSize, static_cast<uint64_t>(st.st_size));
        const bool room = growth == 0 || ::fstatvfs(into, &free) != 0 ||
                          static_cast<uint64_t>(free.f_bavail) * free.f_frsize >= growth;
        return room ? std::string() : writeError(ENOSPC);
    }
    // Some file systems set the time even of a reservation that failed; no
    // byte of the file changed, so it gets its time back.
    const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    ::futimens(into, times);
    return writeError(error);
}

std::string recordCopy(int into, const struct stat& oldState, const WriteRecord& record, bool mayOpenUp,
                       bool synced) {
    const mode_t mode = oldState.st_mode & 07777;
    std::string value = record.path;
    if (record.token != 0 || !record.pending) {
        value += '\0';
        put64(value, record.token);
        put64(value, record.pending ? 1 : 0);
    }
    const auto write = [&] {
        return ::fsetxattr(into, kCopyRecord, value.data(), value.size(), 0) == 0 ? 0 : errno;
    };
    // A step asks the gate only while the file has a mode it may be left
    // with: the owner's write bit, opened up for the record, goes at once.
    int error = passStep();
    if (!error)
        error = write();
    const bool openedUp = error == EACCES && mayOpenUp && oldState.st_uid == ::geteuid() &&
                          (mode & S_IWUSR) == 0 && ::fchmod(into, mode | S_IWUSR) == 0;
    if (openedUp)
        error = write();
    if (error != 0 && error != ENOTSUP && error != ENOSYS) {
        if (openedUp)
            ::fchmod(into, mode);
        return error == ENOSPC || error == EDQUOT
                   ? writeError(error)
                   : systemError("cannot record the copy on the file; it was left unchanged", error);
    }
    // The mark (with the mode put back), where this user may set it: a file
    // of someone else's that this user may write is found by its record from
    // its names that remain.
    struct stat st {};
    if (openedUp ||
        ((::fstat(into, &st) != 0 || (st.st_mode & 07777) != (mode | S_ISVTX)) && passStep() == 0))
        ::fchmod(into, mode | S_ISVTX);
    const int unsynced = synced ? syncFile(into, false) : 0;
    return unsynced ? writeError(unsynced) : std::string();
}

bool markedForCopy(const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_mode & S_ISVTX) != 0;
}

std::optional<WriteRecord> recordOf(int file) {
    char value[PATH_MAX + 17];
    const ssize_t size = ::fgetxattr(file, kCopyRecord, value, sizeof value);
    if (size <= 0)
        return std::nullopt;
    const std::string_view held(value, static_cast<size_t>(size));
    const size_t end = held.find('\0');
    WriteRecord record{std::string(held.substr(0, end))};
    // Terms that are not the program's name a write in flight, with a token no journal holds.
    if (end != std::string_view::npos && held.size() - end - 1 == 16) {
        record.token = get64(value + end + 1);
        record.pending = get64(value + end + 9) != 0;
    }
    return record;
}

std::optional<std::string> recordedVersion(int file) {
    std::optional<WriteRecord> record = recordOf(file);
    return record ? std::optional(std::move(record->path)) : std::nullopt;
}

bool keepsRecords(int file) {
    return ::fgetxattr(file, kCopyRecord, nullptr, 0) >= 0 || (errno != ENOTSUP && errno != ENOSYS);
}

bool modeAsCopyLeftIt(const struct stat& st, uint32_t mode) {
    return (st.st_mode & 07777 & ~kCopyModeBits) == (mode & ~kCopyModeBits);
}

std::optional<std::string> recordedVersionOf(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file < 0)
        return std::nullopt;
    std::optional<std::string> recorded = recordedVersion(file);
    ::close(file);
    return recorded;
}

bool isCopyRecord(const std::string& name) {
    return name == kCopyRecord;
}

bool forgetCopy(int file, uint32_t mode) {
    struct stat st {};
    if (::fstat(file, &st) != 0)
        return false;
    const mode_t before = st.st_mode & 07777;
    // Only bits the copy sets are taken back; a mode someone else gave the
    // file since stays.
    const bool copyBitsOnly = modeAsCopyLeftIt(st, mode);
    // The mark goes first: whatever a kill leaves after it, the file is whole.
    mode_t now = before;
    if (copyBitsOnly && (now & S_ISVTX) != (mode & S_ISVTX) && passStep() == 0 &&
        ::fchmod(file, now ^ S_ISVTX) == 0)
        now ^= S_ISVTX;
    // The owner's write bit, opened up to remove the record, goes at once.
    bool openedUp = false;
    if (passStep() == 0 && ::fremovexattr(file, kCopyRecord) != 0 && errno == EACCES && copyBitsOnly &&
        st.st_uid == ::geteuid() && ::fchmod(file, now | S_IWUSR) == 0) {
        now |= S_IWUSR;
        openedUp = true;
        ::fremovexattr(file, kCopyRecord);
    }
    if (copyBitsOnly && now != mode && (openedUp || passStep() == 0) && ::fchmod(file, mode) == 0)
        now = mode;
    return now != before;
}

void unmarkCopy(int file) {
    struct stat st {};
    if (::fstat(file, &st) == 0 && markedForCopy(st) && passStep() == 0)
        ::fchmod(file, st.st_mode & 07777 & ~S_ISVTX);
}

}  // namespace sv::platform

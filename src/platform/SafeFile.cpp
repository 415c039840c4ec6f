#include "platform/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sv::platform {
namespace {

// What the kernel copies into a file in one step: a kill lands before or after
// a write within one such block, never inside it.
constexpr uint64_t kStepBlock = 4096;
// How much of a file is read at once to compare it or copy it.
constexpr size_t kChunk = 1 << 20;

std::atomic<WriteGate> writeGate{nullptr};

std::string systemError(const char* action, int error = errno) {
    return std::string(action) + ": " + std::strerror(error);
}

bool isSpaceError(int error) {
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

std::string writeError(int error) {
    if (isSpaceError(error))
        return systemError("the disk is full or the file-size limit is reached", error);
    return systemError("write failed", error);
}

// Why the system refuses to let the file be written at all, in its words.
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

std::string folderOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A write past the file-size limit must fail with EFBIG like a full disk,
// not end the program.
void ignoreFileSizeSignal() {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

// Writes every byte at `offset`; the system's error code, or 0.
int writeAll(int fd, const char* bytes, size_t size, off_t offset) {
    const WriteGate gate = writeGate.load(std::memory_order_relaxed);
    while (size > 0) {
        size_t step = size;
        if (gate) {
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
        if (written == 0)
            return ENOSPC;
        bytes += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return 0;
}

// Reads `size` bytes at `offset`; false when the file holds fewer or cannot be read.
bool readAll(int fd, char* into, size_t size, uint64_t offset) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, into, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        size -= static_cast<size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

// Extended attributes an ordinary user may set; the others (security and
// trusted names) are kept where the system lets us and skipped where not.
bool mustKeepAttribute(std::string_view name) {
    return name.starts_with("user.") || name.starts_with("system.posix_acl_");
}

std::vector<std::string> attributeNames(int fd) {
    std::vector<std::string> names;
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size <= 0)
        return names;
    std::string list(static_cast<size_t>(size), '\0');
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    for (size_t pos = 0; got > 0 && pos < static_cast<size_t>(got);) {
        const size_t end = list.find('\0', pos);
        names.emplace_back(list.substr(pos, end - pos));
        pos = end == std::string::npos ? list.size() : end + 1;
    }
    return names;
}

// A NUL ends a path for the system: the bytes before it (from a damaged table
// or list) name another file, which a write must not reach.
void requireWholePath(const std::string& path) {
    if (path.find('\0') != std::string::npos)
        throw FileError(path, "the path holds a NUL character, so it names no file; nothing was written");
}

}  // namespace

namespace {

constexpr std::string_view kNewFileMark = ".sv-new-";
constexpr size_t kNewFileRandomDigits = 8;
constexpr size_t kNewFileCheckDigits = 8;
constexpr size_t kNewFileSuffixDigits = kNewFileRandomDigits + kNewFileCheckDigits;

// ".<name>.sv-new-" beside the file; a name near the length limit keeps its
// start and a hash of the whole, so that the suffix still fits.
std::string newFileStem(const std::string& path) {
    const std::string folder = folderOf(path);
    std::string name = std::filesystem::path(path).filename().string();
    const long maxName = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t limit = maxName > 0 ? static_cast<size_t>(maxName) : 255;
    constexpr size_t hashText = 17;  // '.' and 16 hex digits
    const size_t added = 1 + kNewFileMark.size() + kNewFileSuffixDigits;
    if (name.size() + added > limit && limit > added + hashText) {
        uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
        char hex[hashText + 1];
        std::snprintf(hex, sizeof hex, ".%016llx", static_cast<unsigned long long>(hash));
        name = name.substr(0, limit - added - hashText) + hex;
    }
    return folder + "/." + name + std::string(kNewFileMark);
}

// The digits that end a new file's name: a hash of the name before them (its
// last component, however the folder was written), so that a name a user gave
// a file of their own is not taken for one the program made.
std::string checkDigits(std::string_view name) {
    name = name.substr(name.rfind('/') + 1);
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const unsigned char c : name) hash = (hash ^ c) * 16777619u;
    char hex[kNewFileCheckDigits + 1];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    return hex;
}

// A name no other file has yet, most likely; the exclusive creation decides.
std::string uniqueNewFileName(const std::string& stem) {
    uint32_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        random = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 static_cast<uint32_t>(::getpid());
    char hex[kNewFileRandomDigits + 1];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(random));
    const std::string name = stem + hex;
    return name + checkDigits(name);
}

bool isNewFileName(const std::string& stem, const std::string& candidate) {
    if (candidate.size() != stem.size() + kNewFileSuffixDigits || !candidate.starts_with(stem))
        return false;
    const bool lowercaseHex =
        std::all_of(candidate.begin() + static_cast<ptrdiff_t>(stem.size()), candidate.end(),
                    [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    const size_t checked = candidate.size() - kNewFileCheckDigits;
    return lowercaseHex &&
           candidate.compare(checked, kNewFileCheckDigits,
                             checkDigits(std::string_view(candidate).substr(0, checked))) == 0;
}

// The file a write of `path` changes: a symbolic link stays a link, and its
// target is what gets replaced.
std::string fileBehind(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec))
        return std::filesystem::weakly_canonical(path, ec).string();
    return path;
}

// The program's leftovers in one folder, provably its own by their check
// digits, as a listing at the folder's modification time found them. A batch of
// writes in place leaves the folder's entries as they were, so it lists the
// folder once rather than once a file.
struct FolderLeftovers {
    struct timespec listedAt {};
    std::vector<std::string> names;
};

std::vector<std::string> listLeftovers(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= kNewFileSuffixDigits || name[0] != '.')
            continue;
        const std::string candidate = folder + "/" + name;
        if (isNewFileName(candidate.substr(0, candidate.size() - kNewFileSuffixDigits), candidate))
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A folder changed within the last second may change again without its time
// moving (file systems keep it in coarse ticks): its listing is not kept.
bool settledSince(const struct timespec& changed) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - changed.tv_sec > 1;
}

// Removes what killed rewrites of `path` left beside it, provably the
// program's own: the exact name with its check digits, a regular file (not a
// link) of this user's with no other name. Failing to remove one fails no write.
void removeLeftoversOf(const std::string& path) {
    static std::mutex guard;
    static std::unordered_map<std::string, FolderLeftovers> listed;
    const std::string folder = folderOf(path);
    const std::string stem = newFileStem(path);
    const std::string hiddenStem = stem.substr(folder.size() + 1);
    struct stat folderState {};
    if (::stat(folder.c_str(), &folderState) != 0)
        return;
    const std::lock_guard lock(guard);
    FolderLeftovers& known = listed[folder];
    if (known.listedAt.tv_sec == 0 || !sameTime(known.listedAt, folderState.st_mtim)) {
        known.names = listLeftovers(folder);
        known.listedAt = settledSince(folderState.st_mtim) ? folderState.st_mtim : timespec{};
    }
    bool removed = false;
    std::erase_if(known.names, [&](const std::string& name) {
        if (!name.starts_with(hiddenStem) || !isNewFileName(stem, folder + "/" + name))
            return false;
        const std::string leftover = folder + "/" + name;
        struct stat st {};
        if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            st.st_nlink == 1 && ::unlink(leftover.c_str()) == 0)
            removed = true;
        return true;
    });
    if (removed)
        known.listedAt = {};
}

constexpr int kNameAttempts = 16;

}  // namespace

bool IsNewFileOf(const std::string& path, const std::string& candidate) {
    return isNewFileName(newFileStem(path), candidate);
}

void setWriteGateForTests(WriteGate gate) {
    writeGate.store(gate, std::memory_order_relaxed);
}

FileError::FileError(const std::string& path, const std::string& reason)
    : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}

namespace {

FileIdentity identityOf(const struct stat& st) {
    return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                        static_cast<uint64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

}  // namespace

std::optional<FileIdentity> identityOfOpenFile(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

std::optional<FileIdentity> identityOfFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

void requireMayWrite(const std::string& path) {
    requireWholePath(path);
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT)
        return;
    throw FileError(path, refusal(errno));
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
    requireWholePath(path_);
    ignoreFileSizeSignal();
    path_ = fileBehind(path_);
    requireMayWrite(path_);
    folder_ = folderOf(path_);
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0)
        return;
    // A file system without unnamed files gets a hidden name of its own at once.
    const std::string stem = newFileStem(path_);
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        const std::string name = uniqueNewFileName(stem);
        fd_ = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0)
            tempPath_ = name;
        else if (errno != EEXIST)
            break;
    }
    if (fd_ < 0)
        throw FileError(path_, systemError("cannot create the new file in the file's folder"));
}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
}

void AtomicFileWriter::discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

void AtomicFileWriter::fail(const std::string& message) {
    discard();
    throw FileError(path_, message);
}

void AtomicFileWriter::write(const void* data, size_t size) {
    if (fd_ < 0)
        throw FileError(path_, "write after commit");
    if (const int error = writeAll(fd_, static_cast<const char*>(data), size, static_cast<off_t>(written_)))
        fail(writeError(error));
    written_ += size;
}

void AtomicFileWriter::takeOverAttributes() {
    const int original = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (original < 0 || ::fstat(original, &st) != 0) {
        if (original >= 0)
            ::close(original);
        if (::fchmod(fd_, 0644) != 0)
            fail(systemError("cannot set the new file's mode"));
        return;
    }
    // Owner and group as far as this user may give them (root any, a member
    // of the file's group that group); the mode after them, since a change of
    // owner clears the set-id bits.
    if (::fchown(fd_, st.st_uid, st.st_gid) != 0)
        (void)::fchown(fd_, static_cast<uid_t>(-1), st.st_gid);
    std::string failure;
    if (::fchmod(fd_, st.st_mode & 07777) != 0)
        failure = systemError("cannot set the new file's mode");
    for (const std::string& name : attributeNames(original)) {
        if (!failure.empty())
            break;
        const ssize_t size = ::fgetxattr(original, name.c_str(), nullptr, 0);
        std::string value(size > 0 ? static_cast<size_t>(size) : 0, '\0');
        const ssize_t got = size > 0 ? ::fgetxattr(original, name.c_str(), value.data(), value.size()) : 0;
        const bool copied =
            got >= 0 && ::fsetxattr(fd_, name.c_str(), value.data(), static_cast<size_t>(got), 0) == 0;
        if (!copied && mustKeepAttribute(name))
            failure = systemError(("cannot keep the extended attribute " + name).c_str());
    }
    ::close(original);
    if (!failure.empty())
        fail(failure);
}

// The one moment a new file has a name of its own, one no other file had: a
// kill before the rename leaves it, complete, under that hidden name.
void AtomicFileWriter::giveName() {
    if (!tempPath_.empty())
        return;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const std::string stem = newFileStem(path_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = uniqueNewFileName(stem);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
            tempPath_ = name;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    fail(systemError("cannot name the new file"));
}

// A file with other names (hard links) takes the new content into its own
// bytes, so that every name keeps showing the same file; the complete new
// file stays named beside it until then.
void AtomicFileWriter::copyBackInto(int original, uint64_t newSize) {
    // Once the file's own bytes are being replaced, the new file may be the
    // only whole version: a failure keeps it.
    const auto failKeepingNewFile = [this](const std::string& message) {
        ::close(fd_);
        fd_ = -1;
        const std::string kept = tempPath_;
        tempPath_.clear();
        throw FileError(path_, message + "; the complete new version is kept as " + kept);
    };
    std::vector<char> chunk(kChunk);
    for (uint64_t pos = 0; pos < newSize;) {
        const ssize_t got = ::pread(fd_, chunk.data(), std::min<uint64_t>(chunk.size(), newSize - pos),
                                    static_cast<off_t>(pos));
        if (got <= 0)
            failKeepingNewFile(systemError("cannot read the new file back", got < 0 ? errno : EIO));
        if (const int error =
                writeAll(original, chunk.data(), static_cast<size_t>(got), static_cast<off_t>(pos)))
            failKeepingNewFile(writeError(error));
        pos += static_cast<uint64_t>(got);
    }
    if (::ftruncate(original, static_cast<off_t>(newSize)) != 0 || ::fdatasync(original) != 0)
        failKeepingNewFile(writeError(errno));
}

void AtomicFileWriter::commit() {
    if (fd_ < 0)
        throw FileError(path_, "commit without an open temporary file");
    struct stat original {};
    const bool linked = ::stat(path_.c_str(), &original) == 0 && original.st_nlink > 1;
    if (!linked)
        takeOverAttributes();
    if (::fsync(fd_) != 0)
        fail(writeError(errno));
    if (expected_ && identityOfFile(path_) != expected_)
        fail("the file changed since it was read; it was left unchanged");
    // Named only now, complete: a write killed before this point leaves nothing.
    giveName();
    if (linked) {
        struct stat written {};
        if (::fstat(fd_, &written) != 0)
            fail(systemError("cannot read the new file back"));
        const int into = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (into < 0)
            fail(refusal(errno));
        try {
            if (expected_ && identityOfOpenFile(into) != expected_)
                fail("the file changed since it was read; it was left unchanged");
            copyBackInto(into, static_cast<uint64_t>(written.st_size));
        } catch (...) {
            ::close(into);
            throw;
        }
        ::close(into);
        discard();
        removeLeftoversOf(path_);
        return;
    }
    if (::close(fd_) != 0) {
        fd_ = -1;
        fail(systemError("cannot close the temporary file"));
    }
    fd_ = -1;
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0)
        fail(systemError("cannot replace the file"));
    tempPath_.clear();
    // Make the rename itself durable.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    removeLeftoversOf(path_);
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter writer(path);
    writer.write(bytes);
    writer.commit();
}

std::optional<ByteSpan> differingSpan(const ReadAt& read, std::string_view bytes, uint64_t offset) {
    std::string old(std::min(bytes.size(), kChunk), '\0');
    size_t first = bytes.size();
    for (size_t pos = 0; pos < bytes.size() && first == bytes.size();) {
        const size_t n = std::min(old.size(), bytes.size() - pos);
        if (!read(old.data(), n, offset + pos))
            return std::nullopt;
        const auto differs = std::mismatch(old.begin(), old.begin() + static_cast<ptrdiff_t>(n),
                                           bytes.begin() + static_cast<ptrdiff_t>(pos))
                                 .first;
        if (differs != old.begin() + static_cast<ptrdiff_t>(n))
            first = pos + static_cast<size_t>(differs - old.begin());
        pos += n;
    }
    if (first == bytes.size())
        return ByteSpan{};
    for (size_t end = bytes.size(); end > first;) {
        const size_t n = std::min(old.size(), end - first);
        if (!read(old.data(), n, offset + end - n))
            return std::nullopt;
        const auto oldEnd = std::make_reverse_iterator(old.begin() + static_cast<ptrdiff_t>(n));
        const auto differs =
            std::mismatch(oldEnd, old.rend(),
                          std::make_reverse_iterator(bytes.begin() + static_cast<ptrdiff_t>(end)))
                .first;
        if (differs != old.rend())
            return ByteSpan{first, end - static_cast<size_t>(differs - oldEnd)};
        end -= n;
    }
    return ByteSpan{first, first + 1};
}

namespace {

// The file's new content built beside it and renamed over it: its bytes before
// `offset`, `bytes`, its bytes after them up to `newSize`, zeros past its old end.
void rewriteBeside(const std::string& path, const FileIdentity& expected, int fd, uint64_t offset,
                   std::string_view bytes, uint64_t newSize) {
    AtomicFileWriter writer(path);
    writer.expectUnchanged(expected);
    std::string chunk;
    const auto copy = [&](uint64_t from, uint64_t to) {
        for (uint64_t pos = from; pos < to;) {
            chunk.resize(static_cast<size_t>(std::min<uint64_t>(kChunk, to - pos)));
            if (!readAll(fd, chunk.data(), chunk.size(), pos))
                throw FileError(path, "the file changed while it was rewritten; it was left unchanged");
            writer.write(chunk);
            pos += chunk.size();
        }
    };
    copy(0, std::min(offset, newSize));
    writer.write(bytes);
    const uint64_t after = offset + bytes.size();
    copy(after, std::min(expected.size, newSize));
    for (uint64_t pos = std::max(after, expected.size); pos < newSize; pos += chunk.size()) {
        chunk.assign(static_cast<size_t>(std::min<uint64_t>(kChunk, newSize - pos)), '\0');
        writer.write(chunk);
    }
    writer.commit();
}

// Makes the open file of `oldSize` bytes hold `bytes` at `offset` and be
// `newSize` bytes long in one step, or in none when nothing differs. False when
// that takes more than one step; `failure` says why it failed, or stays empty.
bool changedInOneStep(int fd, uint64_t oldSize, uint64_t offset, std::string_view bytes, uint64_t newSize,
                      std::string& failure) {
    const size_t within = static_cast<size_t>(std::min<uint64_t>(bytes.size(), oldSize - offset));
    std::optional<ByteSpan> span = differingSpan(
        [fd](char* into, size_t size, uint64_t at) { return readAll(fd, into, size, at); }, bytes.substr(0, within),
        offset);
    if (!span) {
        failure = "the file changed while it was read; it was left unchanged";
        return true;
    }
    if (bytes.size() > within) {  // bytes past the old end are all new
        span->begin = span->empty() ? within : span->begin;
        span->end = bytes.size();
    }
    const bool grownByWrite = newSize > oldSize && offset + bytes.size() == newSize;
    const bool lengthStep = newSize != oldSize && !grownByWrite;
    const uint64_t first = offset + span->begin;
    const uint64_t last = offset + span->end - 1;
    if (!span->empty() && (lengthStep || !changeIsOneStep(first, last)))
        return false;
    int error = 0;
    if (!span->empty()) {
        error = writeAll(fd, bytes.data() + span->begin, static_cast<size_t>(span->end - span->begin),
                         static_cast<off_t>(first));
        if (error && grownByWrite)  // a full disk leaves the old length
            (void)::ftruncate(fd, static_cast<off_t>(oldSize));
    }
    if (!error && lengthStep && ::ftruncate(fd, static_cast<off_t>(newSize)) != 0)
        error = errno;
    // The data and, when it changed, the length reach the disk; the
    // modification time may follow with the next journal commit.
    if (!error && (!span->empty() || lengthStep) && ::fdatasync(fd) != 0)
        error = errno;
    if (error)
        failure = writeError(error);
    return true;
}

}  // namespace

bool changeIsOneStep(uint64_t first, uint64_t last) {
    return first / kStepBlock == last / kStepBlock;
}

void writeInPlace(const std::string& path, const FileIdentity& expected, uint64_t offset,
                  std::string_view bytes, std::optional<uint64_t> newLength) {
    requireWholePath(path);
    ignoreFileSizeSignal();
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        throw FileError(path, error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY
                                  ? refusal(error)
                                  : systemError("cannot open the file for writing", error));
    }
    std::string failure;
    bool beside = false;
    uint64_t newSize = 0;
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    rlimit sizeLimit{};
    const bool pastLimit = ::getrlimit(RLIMIT_FSIZE, &sizeLimit) == 0 &&
                           sizeLimit.rlim_cur != RLIM_INFINITY && offset + bytes.size() > sizeLimit.rlim_cur;
    if (!known || identityOf(st) != expected || offset > expected.size) {
        failure = "the file changed since it was read; it was left unchanged";
    } else if (pastLimit) {
        // Refused before the first byte, like a rewrite that would fail there.
        failure = writeError(EFBIG);
    } else {
        newSize = newLength.value_or(std::max(expected.size, offset + bytes.size()));
        bytes = bytes.substr(
            0, static_cast<size_t>(std::min<uint64_t>(bytes.size(), newSize - std::min(newSize, offset))));
        beside = !changedInOneStep(fd, expected.size, offset, bytes, newSize, failure);
    }
    if (beside) {
        try {
            rewriteBeside(path, expected, fd, offset, bytes, newSize);
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);  // only read from
        return;
    }
    if (::close(fd) != 0 && failure.empty())
        failure = writeError(errno);
    if (!failure.empty())
        throw FileError(path, failure);
    // Beside a file with other names, a leftover may be the only whole version
    // (a copy into the file was cut short); a write in place does not make the
    // file whole again, so it leaves them.
    if (st.st_nlink == 1)
        removeLeftoversOf(fileBehind(path));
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
    requireWholePath(path_);
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0)
        return;
    originalMode_ = st.st_mode & 07777;
    // Only the user's own file loses its read-only mode for the write; chmod
    // would refuse another user's file anyway, except to root.
    const bool ownFile = st.st_uid == ::geteuid() || ::geteuid() == 0;
    if (ownFile && (originalMode_ & S_IWUSR) == 0 && ::chmod(path_.c_str(), originalMode_ | S_IWUSR) == 0)
        changed_ = true;
    try {
        requireMayWrite(path_);
    } catch (...) {
        if (changed_)
            ::chmod(path_.c_str(), originalMode_);
        throw;
    }
}

WritableGuard::~WritableGuard() {
    if (changed_)
        ::chmod(path_.c_str(), originalMode_);
}

}  // namespace sv::platform

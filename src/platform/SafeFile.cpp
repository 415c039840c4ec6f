#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CopyBack.h"
#include "platform/FileHold.h"
#include "platform/FileSteps.h"
#include "platform/NewFileNames.h"

namespace sv::platform {
namespace {

constexpr int kNameAttempts = 16;

// A write past the file-size limit must fail with EFBIG like a full disk,
// not end the program.
void ignoreFileSizeSignal() {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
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

FileIdentity identityOf(const struct stat& st) {
    return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                        static_cast<uint64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// The user's own file that only its mode keeps from being written: it is
// written beside itself, never by changing its mode.
bool readOnlyByOwnMode(const struct stat& st) {
    return st.st_uid == ::geteuid() && (st.st_mode & S_IWUSR) == 0;
}

// Such a file, opened for reading; -1 for any other (errno kept).
int openReadOnlyOwnFile(const std::string& path) {
    const int error = errno;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && readOnlyByOwnMode(st))
        return fd;
    if (fd >= 0)
        ::close(fd);
    errno = error;
    return -1;
}

thread_local FileSave* innermostSave = nullptr;

// The files this thread's WritableGuards let its writes write although read-only.
thread_local std::vector<std::string> readOnlyFilesAllowed;

bool readOnlyFileAllowed(const std::string& path) {
    return !readOnlyFilesAllowed.empty() &&
           std::find(readOnlyFilesAllowed.begin(), readOnlyFilesAllowed.end(), fileBehind(path)) !=
               readOnlyFilesAllowed.end();
}

}  // namespace

bool IsNewFileOf(const std::string& path, const std::string& candidate) {
    return isNewFileName(newFileStem(path), candidate);
}

FileError::FileError(const std::string& path, const std::string& reason)
    : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}

std::optional<FileIdentity> identityOfOpenFile(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

std::optional<FileIdentity> identityOfFile(const std::string& path) {
    if (const AtomicFileWriter* held = FileSave::heldVersionOf(path))
        return held->identity();
    return identityOnDisk(path);
}

std::optional<FileIdentity> identityOnDisk(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

int openCurrentVersion(const std::string& path) {
    if (const AtomicFileWriter* held = FileSave::heldVersionOf(path))
        return held->openForReading();
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

void requireMayWrite(const std::string& path) {
    requireWholePath(path);
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT)
        return;
    const int error = errno;
    struct stat st {};
    if (error != EACCES || !readOnlyFileAllowed(path) || ::stat(path.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode) || !readOnlyByOwnMode(st))
        throw FileError(path, refusal(error));
    if (::faccessat(AT_FDCWD, folderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        throw FileError(path,
                        systemError("the file is read-only and its folder cannot be written, so it cannot "
                                    "be rewritten beside itself; it was left unchanged"));
}

WritableGuard::WritableGuard(const std::string& path) {
    requireWholePath(path);
    path_ = fileBehind(path);
    readOnlyFilesAllowed.push_back(path_);
    try {
        requireMayWrite(path_);
    } catch (...) {
        readOnlyFilesAllowed.pop_back();
        throw;
    }
}

WritableGuard::~WritableGuard() {
    const auto found = std::find(readOnlyFilesAllowed.rbegin(), readOnlyFilesAllowed.rend(), path_);
    if (found != readOnlyFilesAllowed.rend())
        readOnlyFilesAllowed.erase(std::next(found).base());
}

// ---- AtomicFileWriter ----

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
    requireWholePath(path_);
    ignoreFileSizeSignal();
    path_ = fileBehind(path_);
    requireMayWrite(path_);
    readOnlyAllowed_ = readOnlyFileAllowed(path_);
    FinishInterruptedWritesOrRefuse(path_);
    folder_ = folderOf(path_);
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        // A file system without unnamed files gets a hidden name of its own at once.
        const std::string stem = newFileStem(path_);
        for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
            const std::string name = uniqueNewFileName(stem, NewFileKind::Replacement);
            fd_ = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd_ >= 0)
                tempPath_ = name;
            else if (errno != EEXIST)
                break;
        }
    }
    if (fd_ < 0)
        throw FileError(path_, systemError("cannot create the new file in the file's folder"));
    // Held while the new file exists: the next touch of the file by another
    // write or read leaves it alone while this write runs.
    ::flock(fd_, LOCK_EX);
}

AtomicFileWriter::AtomicFileWriter(TakeOver, AtomicFileWriter& from)
    : path_(from.path_),
      folder_(from.folder_),
      tempPath_(std::exchange(from.tempPath_, {})),
      fd_(std::exchange(from.fd_, -1)),
      written_(from.written_),
      expected_(from.expected_),
      readOnlyAllowed_(from.readOnlyAllowed_) {}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
}

void AtomicFileWriter::discard() noexcept {
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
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

std::optional<FileIdentity> AtomicFileWriter::identity() const {
    return fd_ < 0 ? std::nullopt : identityOfOpenFile(fd_);
}

void AtomicFileWriter::change(const FileIdentity& expected, uint64_t offset, std::string_view bytes,
                              std::optional<uint64_t> newLength) {
    if (fd_ < 0 || identity() != expected || offset > written_)
        fail("the file changed since it was read; it was left unchanged");
    const uint64_t newSize = newLength.value_or(std::max(written_, offset + bytes.size()));
    bytes = bytes.substr(
        0, static_cast<size_t>(std::min<uint64_t>(bytes.size(), newSize - std::min(newSize, offset))));
    int error = writeAll(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (!error && ::ftruncate(fd_, static_cast<off_t>(newSize)) != 0)
        error = errno;
    if (error)
        fail(writeError(error));
    written_ = newSize;
}

int AtomicFileWriter::openForReading() const {
    return fd_ < 0 ? -1 : ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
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
    // of the file's group that group); the attributes while the new file is
    // still this user's to write (an ordinary user may not set one on a file
    // whose mode makes it read-only); the mode last, since a change of owner
    // clears the set-id bits.
    if (::fchown(fd_, st.st_uid, st.st_gid) != 0)
        (void)::fchown(fd_, static_cast<uid_t>(-1), st.st_gid);
    std::string failure;
    for (const std::string& name : attributeNames(original)) {
        // The record of a copy into the file is the file's own, not its content's.
        if (!failure.empty() || isCopyRecord(name))
            continue;
        const ssize_t size = ::fgetxattr(original, name.c_str(), nullptr, 0);
        std::string value(size > 0 ? static_cast<size_t>(size) : 0, '\0');
        const ssize_t got = size > 0 ? ::fgetxattr(original, name.c_str(), value.data(), value.size()) : 0;
        const bool copied =
            got >= 0 && ::fsetxattr(fd_, name.c_str(), value.data(), static_cast<size_t>(got), 0) == 0;
        if (!copied && mustKeepAttribute(name))
            failure = systemError(("cannot keep the extended attribute " + name).c_str());
    }
    if (failure.empty() && ::fchmod(fd_, st.st_mode & 07777) != 0)
        failure = systemError("cannot set the new file's mode");
    ::close(original);
    if (!failure.empty())
        fail(failure);
}

// The one moment a new file has a name of its own, one no other file had: a
// kill from here on leaves it, complete, under that hidden name.
void AtomicFileWriter::giveName(NewFileKind kind) {
    if (!tempPath_.empty() && newFileKindOf(tempPath_) == kind)
        return;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const std::string stem = newFileStem(path_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = uniqueNewFileName(stem, kind);
        // A file named at its creation (no unnamed files here) takes the name
        // of its kind in one step.
        const bool named =
            tempPath_.empty()
                ? ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                      ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0
                : ::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0;
        if (named) {
            tempPath_ = name;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    fail(systemError("cannot name the new file"));
}

// A file with other names (hard links) takes the new content into its own
// bytes, so that every name keeps showing the same file. The new file is
// sealed and named first: from then on a kill leaves what the next touch of
// the file finishes.
void AtomicFileWriter::copyIntoLinkedFile() {
    const int old = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (old < 0)
        fail(systemError("cannot open the file", errno));
    struct stat st {};
    std::string failure;
    if (::fstat(old, &st) != 0 || (expected_ && identityOf(st) != *expected_))
        failure = "the file changed since it was read; it was left unchanged";
    if (failure.empty())
        failure = sealNewVersion(fd_, written_, old, st);
    if (!failure.empty()) {
        ::close(old);
        fail(failure);
    }
    try {
        giveName(NewFileKind::CopyVersion);
    } catch (...) {
        ::close(old);
        throw;
    }
    const int into = openToCopyInto(path_, old, st, readOnlyAllowed_, failure);
    ::close(old);
    // Before the first byte of the file changes: room for the whole new
    // content, and the record that finds the copy from every name of the file.
    if (into >= 0)
        failure = reserveRoom(into, written_);
    if (failure.empty())
        failure = recordCopy(into, st, std::filesystem::absolute(tempPath_).lexically_normal().string(),
                             readOnlyAllowed_);
    if (!failure.empty()) {
        if (into >= 0)
            ::close(into);
        fail(failure);  // the file was not touched, and its new version goes
    }
    failure = copyInto(fd_, into, 0, written_);
    if (!failure.empty()) {
        ::close(into);
        // The file may be half written: the sealed new version stays for the
        // next read or write of the file, under any of its names, to finish.
        const std::string kept = std::exchange(tempPath_, {});
        ::close(fd_);
        fd_ = -1;
        throw FileError(path_, failure + "; the file is half written, the complete new version is kept as " +
                                   kept + ", and the next read or write of the file finishes it");
    }
    forgetCopy(into, st.st_mode & 07777);
    ::close(into);
    discard();
}

void AtomicFileWriter::commit() {
    if (fd_ < 0)
        throw FileError(path_, "commit without an open temporary file");
    if (FileSave* save = FileSave::of(path_)) {
        save->hold(*this);
        return;
    }
    commitInPlaceOfFile();
}

void AtomicFileWriter::commitInPlaceOfFile() {
    // No other save of the file, in this process or another, writes it meanwhile.
    const FileHold hold(path_);
    struct stat original {};
    const bool existed = ::stat(path_.c_str(), &original) == 0;
    const bool linked = existed && original.st_nlink > 1;
    if (!linked)
        takeOverAttributes();
    if (::fsync(fd_) != 0)
        fail(writeError(errno));
    if (expected_ && identityOfFile(path_) != expected_)
        fail("the file changed since it was read; it was left unchanged");
    if (linked) {
        copyIntoLinkedFile();
        dropVersionsOfWrittenFile(path_, original.st_dev, original.st_ino);
        return;
    }
    // Named only now, complete: a write killed before this point leaves nothing.
    giveName(NewFileKind::Replacement);
    // A copy into the file that someone else's change stopped short recorded
    // its version on the file; that version is out of date once it is replaced.
    const std::optional<std::string> recorded = existed ? recordedVersionOf(path_) : std::nullopt;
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
    if (existed)
        dropVersionsOfWrittenFile(path_, original.st_dev, original.st_ino, recorded);
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter writer(path);
    writer.write(bytes);
    writer.commit();
}

// ---- FileSave ----

FileSave::FileSave(const std::string& path) : outer_(innermostSave) {
    requireWholePath(path);
    path_ = fileBehind(path);
    open_ = of(path_) == nullptr;
    if (open_) {
        hold_ = std::make_unique<FileHold>(path_);
        // What the window read may be gone: the save stops rather than write
        // its values over the other save's.
        if (hold_->changedWhileWaiting())
            throw FileError(
                path_,
                "another save changed the file while this one waited for it; this save did not change "
                "the file, which holds what the other save wrote");
        FinishInterruptedWritesOrRefuse(path_);
    }
    innermostSave = this;
}

FileSave::~FileSave() {
    innermostSave = outer_;
}

FileSave* FileSave::of(const std::string& path) {
    if (!innermostSave)
        return nullptr;
    const std::string behind = fileBehind(path);
    for (FileSave* save = innermostSave; save; save = save->outer_)
        if (save->open_ && save->path_ == behind)
            return save;
    return nullptr;
}

AtomicFileWriter* FileSave::heldVersionOf(const std::string& path) {
    const FileSave* save = of(path);
    return save ? save->held_.get() : nullptr;
}

void FileSave::hold(AtomicFileWriter& writer) {
    if (held_) {
        // Built from the version held: that version must still be as it read it.
        if (writer.expected_ && held_->identity() != writer.expected_)
            writer.fail("the file changed since it was read; it was left unchanged");
        writer.expected_ = held_->expected_;
    } else if (writer.expected_ && identityOfFile(path_) != writer.expected_) {
        writer.fail("the file changed since it was read; it was left unchanged");
    }
    held_.reset(new AtomicFileWriter(AtomicFileWriter::TakeOver{}, writer));
}

void FileSave::commit() {
    if (!open_)
        return;
    open_ = false;
    if (const std::unique_ptr<AtomicFileWriter> held = std::move(held_))
        held->commit();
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

}  // namespace

namespace {

// Makes the open file of `oldSize` bytes hold `bytes` at `offset` and be
// `newSize` bytes long in one step, or in none when nothing differs. False when
// that takes more than one step, or any step and the file is open only for
// reading; `failure` says why it failed, or stays empty.
bool changedInOneStep(int fd, bool writable, uint64_t oldSize, uint64_t offset, std::string_view bytes,
                      uint64_t newSize, std::string& failure) {
    const size_t within = static_cast<size_t>(std::min<uint64_t>(bytes.size(), oldSize - offset));
    std::optional<ByteSpan> span =
        differingSpan([fd](char* into, size_t size, uint64_t at) { return readAll(fd, into, size, at); },
                      bytes.substr(0, within), offset);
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
    if ((!span->empty() || lengthStep) && !writable)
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
    if (AtomicFileWriter* held = FileSave::heldVersionOf(path)) {
        held->change(expected, offset, bytes, newLength);
        return;
    }
    // No other save of the file, in this process or another, writes it meanwhile.
    const FileHold hold(path);
    FinishInterruptedWritesOrRefuse(path);
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    const bool writable = fd >= 0;
    if (fd < 0 && errno == EACCES && readOnlyFileAllowed(path))
        fd = openReadOnlyOwnFile(path);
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
        beside = !changedInOneStep(fd, writable, expected.size, offset, bytes, newSize, failure);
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
    if (::close(fd) != 0 && failure.empty() && writable)
        failure = writeError(errno);
    if (!failure.empty())
        throw FileError(path, failure);
    dropVersionsOfWrittenFile(path, st.st_dev, st.st_ino);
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

}  // namespace sv::platform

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
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CopyBack.h"
#include "platform/FileHold.h"
#include "platform/FileJournal.h"
#include "platform/FileSteps.h"
#include "platform/NewFileNames.h"

namespace sv::platform {
namespace {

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

// Gives the new file open as `fd` the mode `mode`; a file system that keeps
// no modes of its own (vfat, exFAT) refuses any, and its files all show the
// one its mount gives them. False when the mode could not be set otherwise.
bool setModeWhereKept(int fd, mode_t mode) {
    if (::fchmod(fd, mode) == 0)
        return true;
    const int error = errno;
    struct stat st {};
    const bool keepsNone = error == EPERM && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
    errno = error;
    return keepsNone;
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

std::optional<FileIdentity> identityOfFile(const std::string& path) {
    if (const AtomicFileWriter* held = FileSave::heldVersionOf(path))
        return held->identity();
    return identityOnDisk(path);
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
    // Held locked while the new file exists: the next touch of the file by
    // another write or read leaves it alone while this write runs.
    fd_ = createNewFileBeside(path_, tempPath_);
    if (fd_ < 0)
        throw FileError(path_, systemError("cannot create the new file in the file's folder"));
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
        if (!setModeWhereKept(fd_, 0644))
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
    if (failure.empty() && !setModeWhereKept(fd_, st.st_mode & 07777))
        failure = systemError("cannot set the new file's mode");
    ::close(original);
    if (!failure.empty())
        fail(failure);
}

// The one moment a new file has a name of its own, one no other file had: a
// kill from here on leaves it, complete, under that hidden name.
void AtomicFileWriter::giveName(NewFileKind kind) {
    if (!nameNewFile(fd_, path_, tempPath_, kind))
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
        failure = recordCopy(into, st, {std::filesystem::absolute(tempPath_).lexically_normal().string()},
                             readOnlyAllowed_);
    if (!failure.empty()) {
        if (into >= 0) {
            forgetCopy(into, st.st_mode & 07777);
            ::close(into);
        }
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
    // The copy is done, and the record says so before its version goes:
    // whatever a kill leaves from here on goes at the next touch of the file
    // under any of its names. The record and the mark go last.
    const std::string version = std::filesystem::absolute(tempPath_).lexically_normal().string();
    if (recordCopy(into, st, {version, 0, false}, readOnlyAllowed_, false).empty()) {
        discard();
        forgetCopy(into, st.st_mode & 07777);
    } else {
        // The record still names the version, which the next touch of the
        // file finds copied and removes.
        tempPath_.clear();
    }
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

void FileSave::gatherChanges() {
    if (FileSave* save = of(path_))
        save->gathers_ = true;
}

bool FileSave::gathersChangesOf(const std::string& path) {
    const FileSave* save = of(path);
    return save && save->gathers_;
}

std::string FileSave::putBackChangesOf(const std::string& path) {
    FileSave* save = of(path);
    if (!save || !save->journal_)
        return {};
    std::string failure = save->journal_->putBack();
    if (failure.empty())
        save->journal_.reset();
    return failure;
}

void FileSave::hold(AtomicFileWriter& writer) {
    if (journal_ && journal_->changed()) {
        // The new version holds what the save changed in place so far: the
        // file takes its old bytes back, and the commit makes one change of it.
        if (writer.expected_ && identityOnDisk(path_) != writer.expected_)
            writer.fail("the file changed since it was read; it was left unchanged");
        if (const std::string failure = journal_->putBack(); !failure.empty())
            writer.fail(failure);
        writer.expected_ = identityOnDisk(path_);
    }
    journal_.reset();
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
    if (const std::unique_ptr<AtomicFileWriter> held = std::move(held_)) {
        held->commit();
    } else if (const std::unique_ptr<JournaledChange> journal = std::move(journal_)) {
        struct stat st {};
        const bool known = ::fstat(journal->fd(), &st) == 0;
        journal->finish();
        if (known)
            dropVersionsOfWrittenFile(path_, st.st_dev, st.st_ino);
    }
}

namespace {

// Reads `size` bytes at `offset` into `into`, all of them or false.
using ReadAt = std::function<bool(char* into, size_t size, uint64_t offset)>;
struct ByteSpan {
    uint64_t begin = 0;
    uint64_t end = 0;
    bool empty() const { return begin >= end; }
};

// Where `bytes` differ from what `read` gives at `offset`, counted from the
// first of `bytes`: from the first differing byte to the last (empty: none);
// nullopt when a read fails. Read in bounded chunks, ahead from the start and
// back from the end, so a large tag is compared without a second copy of it.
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

bool changeIsOneStep(uint64_t first, uint64_t last) {
    return first / kStepBlock == last / kStepBlock;
}

// What a write in place changes: from `first` on, the bytes that differ from
// the file's (all of them past its old end), and its length.
struct InPlaceChange {
    uint64_t first = 0;
    std::string_view bytes;
    uint64_t oldSize = 0;
    uint64_t newSize = 0;

    bool none() const { return bytes.empty() && newSize == oldSize; }
    // The bytes it cuts off the end.
    uint64_t cut() const { return oldSize - std::min(oldSize, newSize); }
    // A change the kernel makes at once, which needs no journal: bytes within
    // one block and the length as they leave it, or a change of length alone.
    bool oneStep() const {
        const bool grownByWrite = newSize > oldSize && first + bytes.size() == newSize;
        return bytes.empty() ||
               ((newSize == oldSize || grownByWrite) && changeIsOneStep(first, first + bytes.size() - 1));
    }
};

// The change that makes the file open as `fd` (which `st` describes), still
// `expected`, hold `bytes` at `offset` and be `newLength` bytes long (by
// default as long as before, or up to the end of `bytes`). Throws FileError.
InPlaceChange plannedChange(const std::string& path, int fd, const struct stat& st,
                            const FileIdentity& expected, uint64_t offset, std::string_view bytes,
                            std::optional<uint64_t> newLength) {
    if (identityOf(st) != expected || offset > expected.size)
        throw FileError(path, "the file changed since it was read; it was left unchanged");
    // Refused before the first byte, like a rewrite that would fail there.
    rlimit sizeLimit{};
    if (::getrlimit(RLIMIT_FSIZE, &sizeLimit) == 0 && sizeLimit.rlim_cur != RLIM_INFINITY &&
        offset + bytes.size() > sizeLimit.rlim_cur)
        throw FileError(path, writeError(EFBIG));
    InPlaceChange change;
    change.oldSize = expected.size;
    change.newSize = newLength.value_or(std::max(expected.size, offset + bytes.size()));
    bytes = bytes.substr(0, static_cast<size_t>(std::min<uint64_t>(
                                bytes.size(), change.newSize - std::min(change.newSize, offset))));
    const size_t within = static_cast<size_t>(std::min<uint64_t>(bytes.size(), expected.size - offset));
    std::optional<ByteSpan> span =
        differingSpan([fd](char* into, size_t size, uint64_t at) { return readAll(fd, into, size, at); },
                      bytes.substr(0, within), offset);
    if (!span)
        throw FileError(path, "the file changed while it was read; it was left unchanged");
    if (bytes.size() > within) {  // bytes past the old end are all new
        span->begin = span->empty() ? within : span->begin;
        span->end = bytes.size();
    }
    change.first = span->empty() ? std::min(offset, change.newSize) : offset + span->begin;
    if (!span->empty())
        change.bytes =
            bytes.substr(static_cast<size_t>(span->begin), static_cast<size_t>(span->end - span->begin));
    return change;
}

// Makes the change that takes one step, synced. The failure in words, or empty.
std::string writeOneStep(int fd, const InPlaceChange& change) {
    int error = 0;
    if (!change.bytes.empty()) {
        error = writeAll(fd, change.bytes.data(), change.bytes.size(), static_cast<off_t>(change.first));
        if (error && change.newSize > change.oldSize)  // a full disk leaves the old length
            (void)::ftruncate(fd, static_cast<off_t>(change.oldSize));
    } else if (::ftruncate(fd, static_cast<off_t>(change.newSize)) != 0) {
        error = errno;
    }
    // The data and, when it changed, the length reach the disk; the
    // modification time may follow with the next journal commit.
    if (!error && ::fdatasync(fd) != 0)
        error = errno;
    return error ? writeError(error) : std::string();
}

// Opens the file to change it in place; `writable` tells a descriptor that
// may write it from the user's own read-only file opened for reading (which
// is written beside itself). Throws FileError when it cannot be opened.
int openToChange(const std::string& path, bool& writable) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    writable = fd >= 0;
    if (fd < 0 && errno == EACCES && readOnlyFileAllowed(path))
        fd = openReadOnlyOwnFile(path);
    if (fd < 0) {
        const int error = errno;
        throw FileError(path, error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY
                                  ? refusal(error)
                                  : systemError("cannot open the file for writing", error));
    }
    return fd;
}

}  // namespace

void writeInPlace(const std::string& path, const FileIdentity& expected, uint64_t offset,
                  std::string_view bytes, std::optional<uint64_t> newLength) {
    requireWholePath(path);
    ignoreFileSizeSignal();
    if (AtomicFileWriter* held = FileSave::heldVersionOf(path)) {
        held->change(expected, offset, bytes, newLength);
        return;
    }
    if (FileSave* save = FileSave::of(path); save && save->gathers_) {
        save->changeInPlace(expected, offset, bytes, newLength);
        return;
    }
    // No other save of the file, in this process or another, writes it meanwhile.
    const FileHold hold(path);
    FinishInterruptedWritesOrRefuse(path);
    bool writable = false;
    OpenFile fd(openToChange(path, writable));
    struct stat st {};
    if (::fstat(fd.fd(), &st) != 0)
        throw FileError(path, "the file changed since it was read; it was left unchanged");
    const InPlaceChange change = plannedChange(path, fd.fd(), st, expected, offset, bytes, newLength);
    if (!writable) {
        if (!change.none())
            rewriteBeside(path, expected, fd.fd(), change.first, change.bytes, change.newSize);
        return;
    }
    if (change.oneStep()) {
        std::string failure = change.none() ? std::string() : writeOneStep(fd.fd(), change);
        if (::close(fd.release()) != 0 && failure.empty())
            failure = writeError(errno);
        if (!failure.empty())
            throw FileError(path, failure);
    } else {
        // Regions further apart, or bytes and a change of length: journaled.
        JournaledChange journaled(path, fd.release(), st);
        if (!journaled.takes(change.bytes.size(), change.cut())) {
            rewriteBeside(path, expected, journaled.fd(), change.first, change.bytes, change.newSize);
            return;
        }
        journaled.change(change.first, change.bytes, change.newSize);
        journaled.finish();
    }
    dropVersionsOfWrittenFile(path, st.st_dev, st.st_ino);
}

void FileSave::changeInPlace(const FileIdentity& expected, uint64_t offset, std::string_view bytes,
                             std::optional<uint64_t> newLength) {
    if (!journal_) {
        bool writable = false;
        OpenFile fd(openToChange(path_, writable));
        struct stat st {};
        if (::fstat(fd.fd(), &st) != 0)
            throw FileError(path_, "the file changed since it was read; it was left unchanged");
        if (!writable) {
            // Its new version beside it is what the save holds from now on.
            const InPlaceChange change =
                plannedChange(path_, fd.fd(), st, expected, offset, bytes, newLength);
            if (!change.none())
                rewriteBeside(path_, expected, fd.fd(), change.first, change.bytes, change.newSize);
            return;
        }
        journal_ = std::make_unique<JournaledChange>(path_, fd.release(), st);
    }
    struct stat st {};
    if (::fstat(journal_->fd(), &st) != 0)
        throw FileError(path_, "the file changed since it was read; it was left unchanged");
    const InPlaceChange change = plannedChange(path_, journal_->fd(), st, expected, offset, bytes, newLength);
    // A change too large to journal makes a new version of the file, which the
    // save holds and takes its changes so far into.
    if (!journal_->takes(change.bytes.size(), change.cut()))
        rewriteBeside(path_, expected, journal_->fd(), change.first, change.bytes, change.newSize);
    else if (!change.none())
        journal_->change(change.first, change.bytes, change.newSize);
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

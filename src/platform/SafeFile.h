#pragma once
// Every change of a user's file (catalog, settings, audio) goes through here.
// A file the user may not write is refused before anything is written. A
// rewrite builds the new content in an unnamed file in the same folder, gives
// it the original's owner, group, mode and extended attributes (the ACL among
// them), syncs it, names it and renames it over the original, so a crash, a
// kill, a full disk or the file-size limit never leaves a half-written file.
//
// A write in place is one step or none: it writes only the bytes that differ
// from what the file holds, and only when they lie within one page-aligned
// block of 4096 bytes, which the kernel copies at once (a kill lands before or
// after it, never inside). Bytes that differ further apart, or a change of
// length besides them, make it a rewrite beside the file like any other. An
// unchanged picture in a tag is never written again, and a title changed
// within a padded tag stays a small write however large the file.
//
// A kill between naming and renaming leaves the complete new file under a
// hidden name of its own (IsNewFileOf tells it). The next write of that file
// removes such leftovers of its own, and only those: the exact name with its
// check digits, a regular file of this user's with no other name, beside that
// very file. Any other file stays, whatever its name.
//
// Hard links: every name of a file keeps showing the same content. A write in
// place does so by itself; a rewrite of a file with several names copies the
// complete, synced new content into the file's own bytes instead of renaming,
// so that a kill during that copy leaves the file half written, with the
// complete new version beside it under its hidden name; a write in place
// leaves that one, and only a rewrite of the whole file removes it.
#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sv::platform {

class FileError : public std::runtime_error {
  public:
    FileError(const std::string& path, const std::string& reason);
    const std::string& path() const { return path_; }
    // Why it failed, in the system's words where the system gave them.
    const std::string& reason() const { return reason_; }

  private:
    std::string path_;
    std::string reason_;
};

// What tells whether a file is still the one that was read: the same file
// (device and inode) with the same size and modification time.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> identityOfOpenFile(int fd);
std::optional<FileIdentity> identityOfFile(const std::string& path);

// Throws FileError unless this user may write the existing file `path` (a
// missing file passes: creating it is a matter of its folder).
void requireMayWrite(const std::string& path);

// Streams a new version of `path`. Nothing is visible at `path` until commit();
// destroying an uncommitted writer leaves no trace.
class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // commit() refuses to replace the file when it is no longer `expected`.
    void expectUnchanged(const FileIdentity& expected) { expected_ = expected; }
    void write(const void* data, size_t size);
    void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }
    // Gives the new file the original's owner, group, mode and extended
    // attributes, syncs it and renames it over the original.
    void commit();

  private:
    void discard() noexcept;
    [[noreturn]] void fail(const std::string& action);
    void takeOverAttributes();
    void giveName();
    void copyBackInto(int original, uint64_t newSize);

    std::string path_;
    std::string folder_;
    std::string tempPath_;  // the new file's name; empty while it is unnamed
    int fd_ = -1;
    uint64_t written_ = 0;
    std::optional<FileIdentity> expected_;
};

void writeFileAtomically(const std::string& path, std::string_view bytes);

// Whether `candidate` is a hidden name beside `path` that a rewrite's new file
// takes between being named and taking the original's place (".<name>.sv-new-"
// and sixteen lowercase hex digits: eight random, each write its own, and eight
// that check them and the name). A rewrite killed in that moment leaves it.
bool IsNewFileOf(const std::string& path, const std::string& candidate);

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
std::optional<ByteSpan> differingSpan(const ReadAt& read, std::string_view bytes, uint64_t offset);

// Whether bytes that differ from file offset `first` to `last` (both included)
// lie within one block that a write in place changes in one step.
bool changeIsOneStep(uint64_t first, uint64_t last);

// Makes the existing file `path`, which must still be `expected`, hold `bytes`
// at `offset` and, when one is given, be `newLength` bytes long. In place when
// that is one step (see above), synced; else a rewrite beside the file. Either
// way a kill leaves the old file or the new one. Throws FileError.
void writeInPlace(const std::string& path, const FileIdentity& expected, uint64_t offset,
                  std::string_view bytes, std::optional<uint64_t> newLength = std::nullopt);

// For tests alone; the program never sets it. When set, every write to a file
// (in place, into a new file, or copied back into a linked file) goes in steps
// of at most a page, ending on the file's page boundaries, and asks the gate
// before each step: the gate counts the bytes, ends the process there as a kill
// would, or returns false to fail the write as a broken disk would.
using WriteGate = bool (*)(size_t bytes);
void setWriteGateForTests(WriteGate gate);

// Whole file as bytes; throws FileError when it cannot be read.
std::string readWholeFile(const std::string& path);

// Makes the user's own read-only file writable for the guard's lifetime and
// restores the original mode on every path out. Refuses (FileError) a file
// this user may not write: another user's file is never made writable.
class WritableGuard {
  public:
    explicit WritableGuard(std::string path);
    ~WritableGuard();
    WritableGuard(const WritableGuard&) = delete;
    WritableGuard& operator=(const WritableGuard&) = delete;

  private:
    std::string path_;
    mode_t originalMode_ = 0;
    bool changed_ = false;
};

}  // namespace sv::platform

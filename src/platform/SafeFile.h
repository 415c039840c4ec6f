#pragma once
// Every change of a user's file (catalog, settings, audio) goes through here.
// A file the user may not write is refused before anything is written. A
// rewrite builds the new content in an unnamed file in the same folder, gives
// it the original's owner, group, mode and extended attributes (the ACL among
// them), syncs it, names it and renames it over the original, so a crash, a
// kill, a full disk or the file-size limit never leaves a half-written file.
//
// A write in place changes only the bytes that differ from what the file
// holds, in one step a kill cannot split: within one page-aligned block of
// 4096 bytes, which the kernel copies at once, it is one write; any other
// change in place, of any number of regions and sizes, and of the length at
// the end, is journaled: the old bytes go beside the file first, sealed, and
// the next touch of the file puts them back should a kill stop the change. A
// save of two tags at the two ends of a file, or a title that moves a picture
// behind it within the padding, writes about twice the bytes that change. A
// tag in front that grows past its padding makes a rewrite beside the file.
//
// Read-only files: the user's own file whose mode forbids writing is written,
// where a WritableGuard allows it, beside itself, and the new file takes its
// mode; its mode is never changed for a write, except for the moment of
// opening a file with several names (below), which its sealed new version
// records.
//
// Hard links: every name of a file keeps showing the same content. A write in
// place does so by itself; a rewrite of a file with several names copies the
// complete new content into the file's own bytes instead of renaming
// (platform/CopyBack): first that content is synced and named beside the file
// with a seal, room for it is made sure of, and the file records the copy, so
// that a kill during the copy leaves what the next read or write of the file,
// under any of its names, finishes.
//
// What a kill can leave beside a file goes at the next touch of it
// (FinishInterruptedWrites): only the program's own new files of that very
// file (the exact hidden name with its check digits, a regular file of this
// user's with no other name, not in use by a running write), and never a
// version of a copy that does not check.
//
// A save holds its file from its first read to its commit (platform/FileHold),
// so a second save of it waits or is refused, and each write outside a save
// holds it while it writes.
#include <sys/stat.h>
#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileError.h"
#include "platform/FileIdentity.h"
#include "platform/NewFileNames.h"

namespace sv::platform {

class FileHold;
class JournaledChange;

// The file as this thread's writes see it: the new version a save on this
// thread holds for it (FileSave), else the file.
std::optional<FileIdentity> identityOfFile(const std::string& path);

// Throws FileError unless this user may write the existing file `path` (a
// missing file passes: creating it is a matter of its folder). The user's own
// file that only its mode makes read-only passes inside a WritableGuard of it.
void requireMayWrite(const std::string& path);

// Lets this thread's writes of the user's own read-only file write it for the
// guard's lifetime, as a tag write does (other writes refuse such a file). Its
// mode is never opened up for that: it is written beside itself, and the new
// file takes the mode. Refuses (FileError) a file this user may not write,
// another user's file among them, and a read-only file whose folder this user
// may not write, which could be written neither way.
class WritableGuard {
  public:
    explicit WritableGuard(const std::string& path);
    ~WritableGuard();
    WritableGuard(const WritableGuard&) = delete;
    WritableGuard& operator=(const WritableGuard&) = delete;

  private:
    std::string path_;
};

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
    // attributes, syncs it and renames it over the original (or copies it into
    // a file with several names). Inside a FileSave of the file, the save
    // holds the new version instead, until it commits.
    void commit();

    // The new version as written so far.
    std::optional<FileIdentity> identity() const;
    // Makes the new version, which must still be `expected`, hold `bytes` at
    // `offset` and be `newLength` bytes long (by default as long as before, or
    // up to the end of `bytes`). Nothing is visible yet, so any change is one.
    void change(const FileIdentity& expected, uint64_t offset, std::string_view bytes,
                std::optional<uint64_t> newLength);
    // A descriptor that reads the new version as written so far; -1 on failure.
    int openForReading() const;

  private:
    friend class FileSave;
    struct TakeOver {};
    // The new version of `from`, which keeps nothing.
    AtomicFileWriter(TakeOver, AtomicFileWriter& from);
    void discard() noexcept;
    [[noreturn]] void fail(const std::string& action);
    void commitInPlaceOfFile();
    void takeOverAttributes();
    void giveName(NewFileKind kind);
    void copyIntoLinkedFile();

    std::string path_;
    std::string folder_;
    std::string tempPath_;  // the new file's name; empty while it is unnamed
    int fd_ = -1;
    uint64_t written_ = 0;
    std::optional<FileIdentity> expected_;
    bool readOnlyAllowed_ = false;  // made inside a WritableGuard of the file
};

// One save of a file, whose writes reach it as one change where they can.
// Its changes in place may be gathered into one journaled change (see
// gatherChanges). Once one of its writes builds a new version beside the file, the later ones
// change that version, every read of the file on this thread reads it, and it
// takes the file's place when the save commits: a save of two tags that
// rewrites the file is then one rewrite, and a kill leaves the old file or the
// new one. A write in place before that goes to the file itself, one step.
// A save holds the file for its whole length: a second save of it, in this
// process or another, waits for it (and then refuses a file the first one
// changed) or is refused. A save first finishes what an interrupted write left
// of the file, and refuses a file whose interrupted copy cannot be finished.
// Saves of the same file nest: the outermost one holds and commits.
class FileSave {
  public:
    // Throws FileError, saying what is on disk, when the file cannot be held
    // or what a killed write left of it cannot be finished.
    explicit FileSave(const std::string& path);
    ~FileSave();  // a version not committed goes
    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;

    // Gathers the save's changes of the file in place from now on into one
    // journaled change, which commit() finishes and a save that fails puts
    // back: a save of several tags that all keep their places changes only
    // their bytes, and a kill leaves the old file or the new one.
    void gatherChanges();
    void commit();

    // The new version that a save on this thread holds for `path`; null when none.
    static AtomicFileWriter* heldVersionOf(const std::string& path);
    // Whether the save of `path` on this thread gathers its changes in place.
    static bool gathersChangesOf(const std::string& path);
    // Puts back what the save of `path` on this thread changed in place so
    // far, as a save that fails does; what kept it from doing so and what is
    // on disk in words, or empty.
    static std::string putBackChangesOf(const std::string& path);

  private:
    friend class AtomicFileWriter;
    friend void writeInPlace(const std::string&, const FileIdentity&, uint64_t, std::string_view,
                             std::optional<uint64_t>);
    // The save on this thread that takes the writes of `path`; null when none.
    static FileSave* of(const std::string& path);
    void hold(AtomicFileWriter& writer);
    void changeInPlace(const FileIdentity& expected, uint64_t offset, std::string_view bytes,
                       std::optional<uint64_t> newLength);

    std::string path_;
    bool open_ = false;  // takes the writes of its file
    bool gathers_ = false;
    std::unique_ptr<FileHold> hold_;
    std::unique_ptr<AtomicFileWriter> held_;
    std::unique_ptr<JournaledChange> journal_;  // put back, when not finished, while the file is held
    FileSave* outer_ = nullptr;
};

// Opens `path` for reading as this thread's writes see it (see identityOfFile);
// -1 with errno set when it cannot be opened.
int openCurrentVersion(const std::string& path);

// Finishes or removes what a killed write left of the file `path` names, as
// far as it is provably the program's own: a complete new version sealed for a
// copy into a file with several names (found beside this name, or through the
// record the file carries whichever name it was written under) is copied on
// into the file when the file is still as the copy left it (or the mode it
// changed is put back), and goes; a new file that never took the file's place
// goes. A version that does not check stays, as does the file. True when the
// file itself changed. A read of a file with several names or the mark of a
// copy calls it.
bool FinishInterruptedWrites(const std::string& path);

// The same, as a read does it, and what it left that the user must be told of
// (the file may be half written, and why), in words; empty when nothing.
std::string InterruptedWriteLeftOf(const std::string& path);

// The same before a write, a copy or a move of the file: throws FileError,
// saying what is on disk, when an interrupted copy into the file cannot be
// finished (its version does not check or is gone, or there is no room).
void FinishInterruptedWritesOrRefuse(const std::string& path);

// Whether a read of the file open as `fd`, in the state `st` (the fstat a
// read makes anyway), must call FinishInterruptedWrites first: the file has
// several names, a copy or a journaled change marked it, or it lies on a file
// system that keeps no such mark (vfat, exFAT, NTFS through FUSE), where what
// a kill left beside it is looked for at every read. An ordinary file on a
// file system that keeps the mark pays nothing more.
bool MayHoldInterruptedWrite(int fd, const struct stat& st);

void writeFileAtomically(const std::string& path, std::string_view bytes);

// Whether `candidate` is a hidden name beside `path` that a rewrite's new file
// takes between being named and taking the original's place (".<name>.sv-new-"
// and sixteen lowercase hex digits: eight random, each write its own, and eight
// that check them and the name). A rewrite killed in that moment leaves it, and
// a copy into a file with several names keeps it until the copy is done.
bool IsNewFileOf(const std::string& path, const std::string& candidate);

// Makes the existing file `path`, which must still be `expected`, hold `bytes`
// at `offset` and, when one is given, be `newLength` bytes long, writing only
// the bytes that differ from the file's. A change within one block the kernel
// copies at once, or of the length alone, is one write; any other is
// journaled (platform/FileJournal), so that however many bytes differ, and
// whether the file grows or shrinks at its end, a kill leaves the old file or
// the new one. The user's own read-only file is rewritten beside itself.
// Synced. Throws FileError.
void writeInPlace(const std::string& path, const FileIdentity& expected, uint64_t offset,
                  std::string_view bytes, std::optional<uint64_t> newLength = std::nullopt);

// For tests alone; the program never sets it. When set, every write to a file
// (in place, into a new file, or copied back into a linked file) goes in steps
// of at most a page, ending on the file's page boundaries, and asks the gate
// before each step: the gate counts the bytes, ends the process there as a kill
// would, or returns false to fail the write as a broken disk would. The other
// steps of a journaled change (each sync, the naming and removal of its
// journal, the record on the file) ask it too, for 0 bytes.
using WriteGate = bool (*)(size_t bytes);
void setWriteGateForTests(WriteGate gate);

// Whole file as bytes; throws FileError when it cannot be read.
std::string readWholeFile(const std::string& path);

}  // namespace sv::platform

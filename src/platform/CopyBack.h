#pragma once
// A file with several names (hard links) takes a rewrite's new content into
// its own bytes, so that every name keeps showing the same file. That copy
// takes many writes, so before it starts the complete new version is synced
// and named beside the file with a seal after its content: which file it is
// for (device and inode), the file's mode and size before the write, a hash of
// the new content and one of each 4096-byte block the file held. Whatever a
// kill leaves, the next touch of the file tells from the seal whether the file
// is still the old one, already the new one, or new up to a block and old from
// there on, and only then finishes the copy; a file that is anything else was
// changed by someone since, and the seal never overwrites it.
//
// The copy is found from every name of the file: before its first byte the
// file itself records where its sealed new version lies (an extended
// attribute of the file, which every name and every process reads) and
// carries a mark in its mode (the sticky bit, which Linux ignores on a regular
// file), so that the fstat every read makes anyway tells a file whose copy a
// kill cut short, even once the name it was written under is gone. A file
// without the mark pays nothing.
#include <sys/stat.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sv::platform {

struct Seal {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t oldSize = 0;
    uint64_t newSize = 0;
    uint32_t mode = 0;                // the file's permission bits before the write
    uint64_t newHash = 0;             // of the new content
    std::vector<uint64_t> oldBlocks;  // of each block the file held
    uint64_t oldTailHash = 0;         // of the old bytes from newSize to the end of its block
};

// Appends the seal of the new content [0, newSize) of `newFile`, for the file
// open as `old` (which `oldState` describes), and syncs it. The failure in
// words, or empty.
std::string sealNewVersion(int newFile, uint64_t newSize, int old, const struct stat& oldState);

// The seal that ends `leftover` of `size` bytes, when it ends with a whole one.
std::optional<Seal> readSeal(int leftover, uint64_t size);

enum class CopyState {
    Old,      // the copy never began: the file is as it was
    New,      // the copy is done
    Partway,  // new up to a block, as it was from there on
    Other,    // neither: changed by someone else since
    Damaged,  // the new version itself is not what the seal says
};
// Where the file open as `file` stands in the copy of the sealed new version
// `leftover`; `copied` takes how far the new content reached when Partway.
CopyState copyStateOf(int file, int leftover, const Seal& seal, uint64_t& copied);

// Opens the file, still the one `old` is open on (as `oldState` describes
// it), to copy into it. The user's own read-only file, where `mayOpenUp`,
// gets the owner's write bit only while it is opened and its mode back at
// once: the sealed new version beside it records that mode, so that a kill in
// between leaves what the next touch puts back. -1 and the failure in words.
int openToCopyInto(const std::string& path, int old, const struct stat& oldState, bool mayOpenUp,
                   std::string& failure);

// Makes sure the file open as `into` has room for `newSize` bytes before the
// copy's first byte, so that a full disk or the file-size limit refuses the
// copy instead of cutting it short. The failure in words, or empty; the file's
// content is then as it was.
std::string reserveRoom(int into, uint64_t newSize);

// What a file records of a write in flight, which every name of it reads:
// the path of its sealed new version or of its journal (platform/FileJournal)
// and, for a journal, the token its header holds. `pending` says that the
// write's changes may have reached the file's bytes; a record that says they
// have not (before the first, or once all are settled) lets what the path
// names go, whatever a kill leaves of it.
struct WriteRecord {
    std::string path;
    uint64_t token = 0;
    bool pending = true;
};

// Records `record` on the file open as `into` (as `oldState` describes it),
// marks it, and, where `synced`, syncs both. The user's own read-only file,
// where `mayOpenUp`, gets the owner's write bit for the moment the record is
// written. A file system without extended attributes takes the mark alone.
// The failure in words, or empty.
std::string recordCopy(int into, const struct stat& oldState, const WriteRecord& record, bool mayOpenUp,
                       bool synced = true);

// Whether a file in this state may record an unfinished copy: it is marked.
bool markedForCopy(const struct stat& st);

// The record the file open as `file` holds, when it holds one.
std::optional<WriteRecord> recordOf(int file);
// The path the file open as `file` records, and the one the file `path` names records.
std::optional<std::string> recordedVersion(int file);
std::optional<std::string> recordedVersionOf(const std::string& path);
// Whether the file system of the file open as `file` keeps records (user
// extended attributes); vfat, exFAT and others through FUSE keep none.
bool keepsRecords(int file);

// Whether the extended attribute `name` is the record of a copy.
bool isCopyRecord(const std::string& name);

// Whether the file's mode is the `mode` it had before the copy but for the
// bits the copy sets for a while (the mark, the owner's write bit).
bool modeAsCopyLeftIt(const struct stat& st, uint32_t mode);

// Removes the record and the mark, and gives the file back the `mode` it had
// before the copy where only the copy's own bits differ from it. True when
// the mode changed.
bool forgetCopy(int file, uint32_t mode);

// Takes the mark off a file that someone changed since the copy: it is read
// at no cost again, and its record stays for the next write of it.
void unmarkCopy(int file);

// Copies the new content from `copied` on into the file, cuts it to the new
// length and syncs it. The failure in words, or empty.
std::string copyInto(int newFile, int into, uint64_t copied, uint64_t newSize);

// After a write made the file (device and inode, as it was before the write)
// whole: its sealed versions beside it or `recorded` on it, left by a copy
// that someone else's change of the file stopped short, are out of date and
// go, with the rest of what killed writes left.
void dropVersionsOfWrittenFile(const std::string& path, uint64_t device, uint64_t inode,
                               const std::optional<std::string>& recorded = std::nullopt);

}  // namespace sv::platform

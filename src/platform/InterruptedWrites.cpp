// What a killed write can leave of a file, finished or removed by the next
// read or write of that file, under whichever of its names.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <algorithm>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/CopyBack.h"
#include "platform/FileHold.h"
#include "platform/FileJournal.h"
#include "platform/FileSteps.h"
#include "platform/NewFileNames.h"
#include "platform/SafeFile.h"

namespace sv::platform {
namespace {

int openToRead(const std::string& path, int flags = 0) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the name when it still names the file open as `fd`.
bool removeIfStill(const std::string& name, int fd) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 && sameFile(open, named) &&
           passStep() == 0 && ::unlink(name.c_str()) == 0;
}

// What settling the leftovers of a file found.
struct Settling {
    bool fileChanged = false;
    // A copy into the file that a kill cut short and that cannot be finished:
    // what is on disk, in words.
    std::string unfinished;
};

std::string cutShort(const std::string& what) {
    return "an earlier save of the file was cut short while it copied the new content in, so " + what;
}

// What the program cannot use of what a kill left.
constexpr std::string_view kDoesNotCheck = "does not check (it was cut short or changed since)";

std::string versionNotUsed(const std::string& version, std::string_view why) {
    return cutShort("the file may be half written; its complete new version, kept as " + version + ", " +
                    std::string(why) +
                    ", so it is not used; remove it to save the file as it is; the file was left unchanged");
}

std::string lostVersion(const std::string& version) {
    return cutShort("the file may be half written; its complete new version, " + version +
                    ", is gone, so the next save writes the file as it is; the file was left unchanged");
}

std::string journalCutShort(const std::string& what) {
    return "an earlier save of the file was cut short while it changed the file in place, so " + what;
}

std::string journalNotUsed(const std::string& journal, std::string_view why) {
    return journalCutShort(
        "the file may be half written; the journal of its old bytes, kept as " + journal + ", " +
        std::string(why) +
        ", so it is not used; remove it to save the file as it is; the file was left unchanged");
}

std::string lostJournal(const std::string& journal) {
    return journalCutShort(
        "the file may be half written; the journal of its old bytes, " + journal +
        ", is gone, so the next save writes the file as it is; the file was left unchanged");
}

// Why what the file's record names is not the program's own to use.
std::string notOwn(const struct stat* st) {
    if (!st)
        return "is a symbolic link or cannot be opened";
    if (!S_ISREG(st->st_mode))
        return "is not a regular file";
    if (st->st_uid != ::geteuid())
        return "belongs to another user";
    return "has " + std::to_string(st->st_nlink) + " names (a link was made to it since)";
}

std::string unfinishedPutBack(const std::string& journal, const std::string& failure) {
    return journalCutShort("the file is half written; putting its old bytes back failed (" + failure +
                           "), and they are kept in " + journal +
                           " for the next read or write of the file to put back");
}

std::string unfinishedCopy(const std::string& version, const std::string& failure) {
    return cutShort("the file is half written; finishing that copy failed (" + failure +
                    "), and the complete new version is kept as " + version +
                    " for the next read or write of the file to finish");
}

// Sealed new versions looked at and left where they are, by their paths, with
// the file and the version as they were then and what the user must be told
// of them: neither is read again while both stay so.
struct LeftAlone {
    FileIdentity file;
    FileIdentity version;
    std::string unfinished;
};
std::mutex leftAloneGuard;
std::unordered_map<std::string, LeftAlone> leftAlone;

std::optional<std::string> knownLeftAlone(const std::string& leftover, const FileIdentity& file,
                                          const FileIdentity& version) {
    const std::lock_guard lock(leftAloneGuard);
    const auto found = leftAlone.find(leftover);
    if (found == leftAlone.end() || found->second.file != file || found->second.version != version)
        return std::nullopt;
    return found->second.unfinished;
}

void noteLeftAlone(const std::string& leftover, const FileIdentity& file, const FileIdentity& version,
                   const std::string& unfinished = {}) {
    const std::lock_guard lock(leftAloneGuard);
    leftAlone[leftover] = {file, version, unfinished};
}

// Whether the file system of the file open as `fd` keeps the mark a copy or
// a journaled change leaves in a file's mode, by its type, known once per
// device: those that keep it let a read that finds no mark pay nothing; on
// the others (vfat, exFAT, NTFS, anything through FUSE) a read looks beside
// the file for what a kill left.
bool keepsMarks(int fd, dev_t device) {
    static std::mutex guard;
    static std::unordered_map<dev_t, bool> known;
    {
        const std::lock_guard lock(guard);
        if (const auto found = known.find(device); found != known.end())
            return found->second;
    }
    constexpr unsigned long kKeepMarks[] = {
        0xEF53,      // ext2, ext3, ext4
        0x58465342,  // xfs
        0x9123683E,  // btrfs
        0x01021994,  // tmpfs
        0x794C7630,  // overlay
        0xF2F52010,  // f2fs
        0x2FC12FC1,  // zfs
        0xCA451A4E,  // bcachefs
        0x3153464A,  // jfs
        0x52654973,  // reiserfs
    };
    struct statfs fs {};
    const bool keeps =
        ::fstatfs(fd, &fs) == 0 && std::find(std::begin(kKeepMarks), std::end(kKeepMarks),
                                             static_cast<unsigned long>(fs.f_type)) != std::end(kKeepMarks);
    const std::lock_guard lock(guard);
    known[device] = keeps;
    return keeps;
}

enum class Outcome {
    Removed,
    Kept,
    OfAnotherFile,  // sealed for a file the name does not show
};

// What removing the name, when it still names the file open as `fd`, leaves.
Outcome removed(const std::string& name, int fd) {
    return removeIfStill(name, fd) ? Outcome::Removed : Outcome::Kept;
}

// The file whose leftovers are settled, as the settling found it.
struct SettledFile {
    std::string path;
    struct stat state {};  // zero when it cannot be opened
    // The record the file holds of a write of the program's, and whether its
    // file system keeps records at all (a disk that keeps none has one name
    // per file, and what lies beside it is its record).
    std::optional<WriteRecord> record;
    std::optional<struct stat> recorded;  // what lies at the record's path
    bool keepsRecords = false;

    bool is(uint64_t device, uint64_t inode) const {
        return state.st_ino != 0 && static_cast<uint64_t>(state.st_dev) == device &&
               static_cast<uint64_t>(state.st_ino) == inode;
    }
    // Whether the record names `leftover`, whichever way its path is spelt (a
    // name beside the file found through a relative path or a linked folder),
    // and says that its changes may have reached the file.
    bool names(const std::string& leftover) const {
        struct stat st {};
        return record &&
               (record->path == leftover || (recorded && ::lstat(leftover.c_str(), &st) == 0 &&
                                             st.st_dev == recorded->st_dev && st.st_ino == recorded->st_ino));
    }
    bool pending(const std::string& leftover) const { return names(leftover) && record->pending; }
};

// Before what the record names goes, the record says that nothing is pending
// any more, so that whatever a kill leaves from here on is settled by the next
// touch under any name (the journal or version gone, the record and the mark
// still there). False when it could not be said.
bool recordNothingPending(int target, const SettledFile& file, const std::string& leftover) {
    struct stat st {};
    return !file.pending(leftover) ||
           (::fstat(target, &st) == 0 &&
            recordCopy(target, st, {leftover, file.record->token, false}, true, false).empty());
}

// The copy of the sealed new version `version` (open, locked) into the file.
Outcome settleCopy(const SettledFile& file, const std::string& leftover, const OpenFile& version,
                   const Seal& seal, Settling& settling) {
    const OpenFile target(openToRead(file.path));
    struct stat st {};
    // The name names another file now: the version may be the only whole one
    // of the file it was made for, which other names still show.
    if (target.fd() < 0 || ::fstat(target.fd(), &st) != 0 ||
        static_cast<uint64_t>(st.st_dev) != seal.device || static_cast<uint64_t>(st.st_ino) != seal.inode)
        return Outcome::OfAnotherFile;
    const FileIdentity fileBefore = *identityOfOpenFile(target.fd());
    const FileIdentity versionBefore = *identityOfOpenFile(version.fd());
    if (const std::optional<std::string> known = knownLeftAlone(leftover, fileBefore, versionBefore)) {
        if (!known->empty())
            settling.unfinished = *known;
        return Outcome::Kept;
    }
    uint64_t copied = 0;
    switch (copyStateOf(target.fd(), version.fd(), seal, copied)) {
        case CopyState::Damaged:
            settling.unfinished = versionNotUsed(leftover, kDoesNotCheck);
            noteLeftAlone(leftover, fileBefore, versionBefore, settling.unfinished);
            return Outcome::Kept;
        case CopyState::Other:
            // Someone changed the file since: it is theirs now, read at no
            // cost, and the version goes when the program next writes it whole.
            unmarkCopy(target.fd());
            noteLeftAlone(leftover, *identityOfOpenFile(target.fd()), versionBefore);
            return Outcome::Kept;
        case CopyState::Partway: {
            std::string failure;
            // Its mode is opened up only as the write it finishes left it.
            const OpenFile into(
                openToCopyInto(file.path, target.fd(), st, modeAsCopyLeftIt(st, seal.mode), failure));
            if (into.fd() >= 0)
                failure = reserveRoom(into.fd(), seal.newSize);
            if (failure.empty()) {
                settling.fileChanged = true;
                failure = copyInto(version.fd(), into.fd(), copied, seal.newSize);
            }
            if (!failure.empty()) {
                settling.unfinished = unfinishedCopy(leftover, failure);
                return Outcome::Kept;
            }
            break;
        }
        case CopyState::Old:
        case CopyState::New:
            break;
    }
    if (!recordNothingPending(target.fd(), file, leftover))
        return Outcome::Kept;
    const bool removed = removeIfStill(leftover, version.fd());
    settling.fileChanged = forgetCopy(target.fd(), seal.mode) || settling.fileChanged;
    if (removed)
        return Outcome::Removed;
    noteLeftAlone(leftover, *identityOfOpenFile(target.fd()), versionBefore);
    return Outcome::Kept;
}

// The change in place that the journal `journalFile` (open, locked) records
// for the file: done, or its old bytes put back where the file is as the
// change, or a put back of it cut short, left it.
Outcome settleJournal(const SettledFile& file, const std::string& leftover, const OpenFile& journalFile,
                      const Journal& found, Settling& settling) {
    const OpenFile target(openToRead(file.path));
    struct stat st {};
    if (target.fd() < 0 || ::fstat(target.fd(), &st) != 0 ||
        static_cast<uint64_t>(st.st_dev) != found.device || static_cast<uint64_t>(st.st_ino) != found.inode)
        return Outcome::OfAnotherFile;
    const FileIdentity fileBefore = *identityOfOpenFile(target.fd());
    const FileIdentity journalBefore = *identityOfOpenFile(journalFile.fd());
    if (const std::optional<std::string> known = knownLeftAlone(leftover, fileBefore, journalBefore)) {
        if (!known->empty())
            settling.unfinished = *known;
        return Outcome::Kept;
    }
    if (found.end != Journal::End::Done) {
        if (!heldAsTheJournalLeftIt(target.fd(), found)) {
            // Someone changed the file since: it is theirs now, read at no
            // cost, and the journal goes when the program next writes it.
            unmarkCopy(target.fd());
            noteLeftAlone(leftover, *identityOfOpenFile(target.fd()), journalBefore);
            return Outcome::Kept;
        }
        std::string failure;
        const OpenFile into(
            openToCopyInto(file.path, target.fd(), st, modeAsCopyLeftIt(st, found.mode), failure));
        // Marked as being put back first, which takes writing the journal.
        const OpenFile journal(::open(leftover.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
        struct stat journalState {};
        if (journal.fd() < 0 || ::fstat(journal.fd(), &journalState) != 0 ||
            journalState.st_ino != static_cast<ino_t>(journalBefore.inode))
            failure = systemError("cannot open the journal to write it");
        if (failure.empty()) {
            Journal putting = found;
            settling.fileChanged = true;
            failure = putBackFromJournal(into.fd(), journal.fd(), putting);
        }
        if (!failure.empty()) {
            settling.unfinished = unfinishedPutBack(leftover, failure);
            return Outcome::Kept;
        }
    }
    if (!recordNothingPending(target.fd(), file, leftover))
        return Outcome::Kept;
    // The mark goes last: until then a read finds what is left.
    if (!removeIfStill(leftover, journalFile.fd())) {
        noteLeftAlone(leftover, *identityOfOpenFile(target.fd()), journalBefore);
        return Outcome::Kept;
    }
    settling.fileChanged = forgetCopy(target.fd(), found.mode) || settling.fileChanged;
    return Outcome::Removed;
}

// The file a write just made whole: its sealed versions are out of date.
struct WrittenFile {
    uint64_t device = 0;
    uint64_t inode = 0;
    std::optional<std::string> recorded;  // by the file before a rename replaced it
};

// A journal (open as `journalFile`, locked) beside the file or named by its
// record. On a disk that keeps records only the journal the record names,
// by its path and its token, is ever used: any other changed nothing, and
// goes when it is the program's own journal of this file. What the record
// names and counts must check whole, or the user is told.
Outcome settleJournalLeftover(const SettledFile& file, const std::string& leftover,
                              const OpenFile& journalFile, uint64_t size,
                              const std::optional<WrittenFile>& written, Settling& settling) {
    const std::optional<Journal> header = readJournalHeader(journalFile.fd(), size);
    const bool ofThisFile = header && file.is(header->device, header->inode);
    if (header && written && header->device == written->device && header->inode == written->inode)
        return removed(leftover, journalFile.fd());
    if (file.keepsRecords && !(file.pending(leftover) && header && header->token == file.record->token)) {
        if (file.pending(leftover)) {
            settling.unfinished = journalNotUsed(leftover, kDoesNotCheck);
            return Outcome::Kept;
        }
        if (header && !ofThisFile)
            return Outcome::OfAnotherFile;
        // Named as nothing pending, or not named: it changed nothing.
        return ofThisFile || file.names(leftover) ? removed(leftover, journalFile.fd()) : Outcome::Kept;
    }
    // No journal at all: a file of someone's under such a name.
    if (!header)
        return Outcome::Kept;
    const std::optional<Journal> journal = readJournal(journalFile.fd(), size);
    if (!journal) {
        settling.unfinished = journalNotUsed(leftover, kDoesNotCheck);
        return Outcome::Kept;
    }
    return settleJournal(file, leftover, journalFile, *journal, settling);
}

Outcome settle(const SettledFile& file, const std::string& leftover,
               const std::optional<WrittenFile>& written, Settling& settling) {
    const std::optional<NewFileKind> kind = newFileKindOf(leftover);
    // What the record names as pending and the program cannot use is told.
    const auto notUsed = [&](std::string_view why) {
        if (file.pending(leftover))
            settling.unfinished =
                kind == NewFileKind::Journal ? journalNotUsed(leftover, why) : versionNotUsed(leftover, why);
        return Outcome::Kept;
    };
    const OpenFile version(openToRead(leftover, O_NOFOLLOW));
    if (version.fd() < 0)
        return errno == ENOENT ? Outcome::Removed : notUsed(notOwn(nullptr));
    // Only the program's own: a regular file of this user's with no other name
    // (a link, a folder or another user's file under such a name stays).
    struct stat st {};
    if (::fstat(version.fd(), &st) != 0)
        return notUsed(notOwn(nullptr));
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)
        return notUsed(notOwn(&st));
    // A write that is still running holds its new file locked.
    if (::flock(version.fd(), LOCK_EX | LOCK_NB) != 0)
        return Outcome::Kept;
    if (kind == NewFileKind::Journal)
        return settleJournalLeftover(file, leftover, version, static_cast<uint64_t>(st.st_size), written,
                                     settling);
    const std::optional<Seal> seal = readSeal(version.fd(), static_cast<uint64_t>(st.st_size));
    if (seal && written && seal->device == written->device && seal->inode == written->inode)
        return removed(leftover, version.fd());
    if (!seal) {
        // What the record says changed nothing goes, whatever it holds.
        if (file.names(leftover) && !file.pending(leftover))
            return removed(leftover, version.fd());
        // A version made for a copy that does not check may still be the only
        // whole one of the file: it stays, and the user is told.
        if (file.names(leftover) || kind == NewFileKind::CopyVersion) {
            settling.unfinished = versionNotUsed(leftover, kDoesNotCheck);
            return Outcome::Kept;
        }
        // A new file killed before it took the file's place, which is whole.
        return removed(leftover, version.fd());
    }
    return settleCopy(file, leftover, version, *seal, settling);
}

// The record a kill left on the file once its leftovers are settled (a
// finished copy took it along): out of date after a write of the whole file,
// when it says nothing is pending, or when it names another file's version
// (copied with the file's attributes); when its version is gone, the user is
// told, and it goes with the write that told.
void settleRecord(int target, const WriteRecord& record, Outcome outcome, bool written, bool toldByWrite,
                  Settling& settling) {
    struct stat st {};
    const bool gone = ::lstat(record.path.c_str(), &st) != 0 && errno == ENOENT;
    if (gone && !written && record.pending)
        settling.unfinished = newFileKindOf(record.path) == NewFileKind::Journal ? lostJournal(record.path)
                                                                                 : lostVersion(record.path);
    if ((!record.pending || outcome == Outcome::OfAnotherFile || written || (gone && toldByWrite)) &&
        ::fstat(target, &st) == 0)
        forgetCopy(target, st.st_mode & 07777 & ~S_ISVTX);
}

std::optional<WriteRecord> programRecordOf(const OpenFile& target) {
    std::optional<WriteRecord> record = target.fd() >= 0 ? recordOf(target.fd()) : std::nullopt;
    // A record that names no file the program makes is none of its own.
    return record && newFileKindOf(record->path) ? record : std::nullopt;
}

// A file that a kill marked before its journal or version got a name has
// nothing left to settle: the mark goes, once no running write holds the file.
void unmarkIfNothingLeft(const std::string& file, int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !markedForCopy(st))
        return;
    try {
        const FileHold hold(file, false);
        if (newFilesBeside(file).empty() && !recordedVersion(fd))
            unmarkCopy(fd);
    } catch (const FileError&) {
        // A running write ends with its own mark.
    }
}

Settling settleAll(const std::string& path, const std::optional<WrittenFile>& written, bool toldByWrite) {
    const std::string behind = fileBehind(path);
    Settling settling;
    if (newFilesBeside(behind).empty() && !(written && written->recorded)) {
        const OpenFile probe(openToRead(behind));
        if (!programRecordOf(probe)) {
            unmarkIfNothingLeft(behind, probe.fd());
            return settling;
        }
    }
    // A save of the file that is running finishes its own copy: a write looks
    // at the leftovers once it has ended, a read does not wait for it. A write
    // that made the file whole only removes what is out of date.
    std::optional<FileHold> hold;
    try {
        if (!written)
            hold.emplace(behind, toldByWrite);
    } catch (const FileError&) {
        return settling;
    }
    const OpenFile target(openToRead(behind));
    SettledFile file;
    file.path = behind;
    if (target.fd() >= 0 && ::fstat(target.fd(), &file.state) == 0) {
        file.record = programRecordOf(target);
        file.keepsRecords = keepsRecords(target.fd());
    }
    struct stat recorded {};
    if (file.record && ::lstat(file.record->path.c_str(), &recorded) == 0)
        file.recorded = recorded;
    std::vector<std::string> leftovers = newFilesBeside(behind);
    if (file.record && std::none_of(leftovers.begin(), leftovers.end(),
                                    [&](const std::string& leftover) { return file.names(leftover); }))
        leftovers.push_back(file.record->path);
    if (written && written->recorded && newFileKindOf(*written->recorded) &&
        std::find(leftovers.begin(), leftovers.end(), *written->recorded) == leftovers.end())
        leftovers.push_back(*written->recorded);
    Outcome ofRecorded = Outcome::Kept;
    for (const std::string& leftover : leftovers) {
        const Outcome outcome = settle(file, leftover, written, settling);
        if (outcome == Outcome::Removed)
            forgetFolderListing(leftover);
        if (file.names(leftover))
            ofRecorded = outcome;
    }
    if (const std::optional<WriteRecord> left = programRecordOf(target))
        settleRecord(target.fd(), *left, ofRecorded, written.has_value(), toldByWrite, settling);
    return settling;
}

}  // namespace

bool MayHoldInterruptedWrite(int fd, const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_nlink > 1 || markedForCopy(st) || !keepsMarks(fd, st.st_dev));
}

bool FinishInterruptedWrites(const std::string& path) {
    return settleAll(path, std::nullopt, false).fileChanged;
}

std::string InterruptedWriteLeftOf(const std::string& path) {
    return settleAll(path, std::nullopt, false).unfinished;
}

void FinishInterruptedWritesOrRefuse(const std::string& path) {
    const Settling settling = settleAll(path, std::nullopt, true);
    if (!settling.unfinished.empty())
        throw FileError(path, settling.unfinished);
}

void dropVersionsOfWrittenFile(const std::string& path, uint64_t device, uint64_t inode,
                               const std::optional<std::string>& recorded) {
    settleAll(path, WrittenFile{device, inode, recorded}, false);
}

}  // namespace sv::platform

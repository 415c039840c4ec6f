#pragma once
// A change in place of a file that a kill cannot split, however many regions
// it changes and however far apart they lie: a rollback journal. Before the
// first byte of the file changes, the bytes a change overwrites (and those a
// cut takes off the end, and the length before it) go into a journal, sealed
// and synced, and the file records the journal as it records a copy in flight
// (platform/CopyBack: the extended attribute and the mark): its path, a token
// that its header holds too, and whether its changes may have reached the
// file. Only a journal that its file's record names so is ever used: one that
// it does not name changed nothing, whatever lies beside the file under such
// a name. The journal lies beside the file, or in the user's own state folder
// where the file's folder may not be written; on a disk that keeps no record
// (vfat, exFAT: one name per file) the journal beside the file is the record.
// Then the file is changed; at the end it is synced, the journal says it is
// done, the record says nothing is pending, and the journal, the record and
// the mark go. Whatever a kill leaves, the next touch of the file under any of
// its names (FinishInterruptedWrites) tells from the journal alone whether to
// put the old bytes back or to finish, and never puts them back over a file
// that someone else changed since.
//
// The journal: a header (its mark, the file's device and inode, its size,
// mode and modification time before the change, the token, how long the
// journal is up to its last change that may have reached the file, a hash of
// them; rewritten as each change is appended and synced), then one entry per
// change (its mark and length, the place and length of the new bytes, the
// file's length before and after, the old bytes they cover, the old bytes a
// cut takes off, a hash of each page-bounded piece of the new bytes, a hash
// of the whole entry), then at most a mark that says the change
// is done, or that its old bytes are being put back (with the file's length
// and a hash of each piece the put back writes, as the file held them when it
// began). An entry goes in whole and synced before the file's bytes change,
// so an entry that runs past the end of the journal, after the length the
// header gives, changed nothing and is passed over; any other part that does
// not check, or a journal shorter than its header says, is never used.
#include <sys/stat.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv::platform {

struct JournalEntry {
    uint64_t offset = 0;              // where the new bytes go
    uint64_t length = 0;              // how many
    uint64_t sizeBefore = 0;          // the file's length before the change
    uint64_t sizeAfter = 0;           // and after it
    std::string old;                  // the bytes [offset, min(offset + length, sizeBefore)) held
    std::string cut;                  // the bytes [sizeAfter, sizeBefore) held, when the change cut them off
    std::vector<uint64_t> newPieces;  // a hash of each piece of the new bytes, split at the file's pages
    // Where `old` and then `cut` lie in the journal: a change being written
    // keeps them there alone and reads them back only to put them back.
    uint64_t oldAt = 0;
};

struct Journal {
    enum class End { Open, Done, PuttingBack };
    // A random number the file's record holds too: a journal at the path the
    // record names is its journal only when both hold the same.
    uint64_t token = 0;
    // How long the journal is up to its last change that may have reached the
    // file: one cut shorter lacks a change that did.
    uint64_t committed = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;  // the file's length before the first change
    uint32_t mode = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    std::vector<JournalEntry> entries;
    End end = End::Open;
    // While putting back: the file's length and a hash of each piece the put
    // back writes, split at the file's pages and its old length, when it began.
    uint64_t sizeAtPutBack = 0;
    std::vector<uint64_t> piecesAtPutBack;
    // How many of the journal's bytes check: what follows runs past its end
    // (a kill cut it short while it was appended) and changed nothing.
    uint64_t length = 0;
};

// The length of a journal's header, which is read first and alone.
inline constexpr size_t kJournalHeaderSize = 80;

// The most bytes of a file one journaled change covers (the new bytes of its
// changes and what they cut off the end), so that no reader of a journal
// holds more; a larger change in place is written beside the file instead.
inline constexpr uint64_t kMaxJournaledBytes = 64 << 20;
// The cap in force: kMaxJournaledBytes, unless a test lowered it to show a
// change too large for a journal without filling the disk with one.
uint64_t maxJournaledBytes();
void setMaxJournaledBytesForTests(uint64_t bytes);

// The header of the journal `fd`, of `size` bytes, read alone: which file it
// is for and its token; nothing when the file is no journal.
std::optional<Journal> readJournalHeader(int fd, uint64_t size);

// The journal that `fd`, of `size` bytes, holds, read by its header first
// (its size checked against the length the header gives, and a cap) and then
// part by part, each length checked against the bytes present before anything
// is read for it; nothing when it does not check. A part that runs past the
// end of the journal, after the length the header gives, was cut short by a
// kill as it was appended and is passed over; one of its full length that
// does not check, or a journal cut shorter than its header says, does not
// check.
std::optional<Journal> readJournal(int fd, uint64_t size);

// Whether the file open as `file` is as the journal's changes left it, each
// page-bounded piece of each change holding its old bytes or its new ones and
// the file as long as one of the changes made it, or, once the journal says
// its old bytes are being put back, as that put back left it (each piece as
// it was when it began, or put back): only then are the old bytes put back.
bool heldAsTheJournalLeftIt(int file, const Journal& journal);

// Puts the journal's old bytes back into the file open for writing as `into`,
// each piece once, and gives it its length and modification time back,
// synced. So that a kill in the middle leaves what the next touch finishes,
// it first marks the journal open for writing as `journalFd` (where that is
// not -1) with what each piece holds, after the bytes that check. The
// failure in words, or empty.
std::string putBackFromJournal(int into, int journalFd, Journal& journal);

// One change in place of a file, made of any number of regions, journaled.
// Destroyed before finish(), it puts the old bytes back.
class JournaledChange {
  public:
    // The file `path`, open for reading and writing as `fd` (which it takes
    // over), as `state` describes it before the change.
    JournaledChange(std::string path, int fd, const struct stat& state);
    ~JournaledChange();
    JournaledChange(const JournaledChange&) = delete;
    JournaledChange& operator=(const JournaledChange&) = delete;

    int fd() const { return fd_; }
    // Whether the file's bytes changed, or may have: a put back is due.
    bool changed() const { return !journal_.entries.empty(); }
    // Whether the journal takes, beside the changes so far, one of `length`
    // new bytes that cuts `cut` bytes off the end (maxJournaledBytes()).
    bool takes(uint64_t length, uint64_t cut) const { return covered_ + length + cut <= maxJournaledBytes(); }

    // Makes the file hold `bytes` at `offset` and be `newSize` bytes long,
    // the old bytes journaled first. On a failure the old bytes of every
    // change so far are put back; throws FileError saying what is on disk.
    void change(uint64_t offset, std::string_view bytes, uint64_t newSize);
    // Syncs the file, and the journal and the record go. Throws FileError,
    // the old bytes put back where that could be done.
    void finish();
    // Puts the old bytes of every change so far back; the failure and what is
    // on disk in words, or empty. The journal stays where it could not.
    std::string putBack();

  private:
    [[noreturn]] void failAndPutBack(const std::string& failure);
    // The journal, its header and first entry written by `writeFirst`, synced
    // and named where the file's record names it, or beside the file.
    std::string createJournal(const std::function<std::string()>& writeFirst);
    std::string createJournalBeside(const std::function<std::string()>& writeFirst);
    // Appends `lead` (a header, or nothing) and `entry` to the journal, synced:
    // the old bytes and those it cuts off are read from the file a chunk at a
    // time and stay in the journal alone.
    std::string appendEntry(const std::string& lead, JournalEntry& entry);
    // The old bytes of the changes so far, read back from the journal.
    std::string readOldBytes();
    // The file records the journal `name` and whether its changes may have
    // reached it, and is marked; synced where `synced`.
    std::string record(const std::string& name, bool pending, bool synced = false);
    std::string removeJournal();
    // The record says nothing is pending, then the journal, the record and
    // the mark go.
    void release();

    std::string path_;
    int fd_ = -1;
    struct stat state_ {};
    Journal journal_;
    uint64_t size_ = 0;     // the file's length now
    uint64_t covered_ = 0;  // the new bytes of the changes so far and what they cut off
    int journalFd_ = -1;
    std::string journalName_;    // the name it has, or takes next
    bool named_ = false;         // the journal has its name
    bool keepsRecords_ = false;  // the file's record names the journal
    bool recorded_ = false;      // the file is marked (and records the journal)
    bool reserved_ = false;      // room was reserved, which may have changed the file's time
};

}  // namespace sv::platform

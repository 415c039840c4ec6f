#include "platform/FileJournal.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <utility>

#include "platform/ContentHash.h"
#include "platform/CopyBack.h"
#include "platform/FileError.h"
#include "platform/FileSteps.h"
#include "platform/NewFileNames.h"
#include "platform/Paths.h"

namespace sv::platform {
namespace {

constexpr char kHeaderMark[8] = {'S', 'V', 'J', 'R', 'N', 'L', '2', '\n'};
constexpr char kEntryMark[8] = {'S', 'V', 'J', 'E', 'N', 'T', 'R', '\n'};
constexpr char kDoneMark[8] = {'S', 'V', 'J', 'D', 'O', 'N', 'E', '\n'};
constexpr char kBackMark[8] = {'S', 'V', 'J', 'B', 'A', 'C', 'K', '\n'};
// The mark and eight numbers, then the hash of them.
constexpr size_t kHeaderSize = kJournalHeaderSize;
std::atomic<uint64_t> journaledBytesCap{kMaxJournaledBytes};
// Twice the bytes a change covers is more than its journal takes: the old
// bytes, the hashes of the new ones (an eighth of a page each) and the marks.
uint64_t maxJournalSize() {
    return 2 * maxJournaledBytes();
}
// The mark and the length that begin an entry or a putting-back mark.
constexpr size_t kLeadSize = 16;
constexpr int kNameAttempts = 16;
// The mark, its length, the place and length of the new bytes, the lengths
// before and after; the hash ends the entry.
constexpr size_t kEntryFixed = 48;
// The done mark and the hash that ties it to its journal.
constexpr size_t kDoneMarkSize = 16;
// The putting-back mark, its length, the file's length then; the piece hashes
// and the hash that ties it to its journal follow.
constexpr size_t kBackFixed = 24;

bool hasMark(std::string_view bytes, const char (&mark)[8]) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), mark, 8) == 0;
}

// The pieces of [offset, offset + length) that end on the file's pages: a
// write of them is stopped, or lands, between two of them.
template <class Piece>
void forEachPiece(uint64_t offset, uint64_t length, Piece&& piece) {
    for (uint64_t begin = offset, end = offset + length; begin < end;) {
        const uint64_t next = std::min(end, (begin / kStepBlock + 1) * kStepBlock);
        piece(begin, next);
        begin = next;
    }
}

uint64_t piecesIn(uint64_t offset, uint64_t length) {
    return length == 0 ? 0 : (offset + length - 1) / kStepBlock - offset / kStepBlock + 1;
}

uint64_t oldLengthOf(const JournalEntry& entry) {
    const uint64_t end = std::min(entry.offset + entry.length, entry.sizeBefore);
    return entry.offset < end ? end - entry.offset : 0;
}

uint64_t cutLengthOf(const JournalEntry& entry) {
    return entry.sizeAfter < entry.sizeBefore ? entry.sizeBefore - entry.sizeAfter : 0;
}

std::string encodeHeader(const Journal& journal) {
    std::string bytes(kHeaderMark, sizeof kHeaderMark);
    for (const uint64_t value :
         {journal.device, journal.inode, journal.size, uint64_t{journal.mode},
          static_cast<uint64_t>(journal.modifiedSeconds), static_cast<uint64_t>(journal.modifiedNanoseconds),
          journal.token, journal.committed})
        put64(bytes, value);
    put64(bytes, hashOf(bytes));
    return bytes;
}

uint64_t entrySizeOf(const JournalEntry& entry) {
    return kEntryFixed + oldLengthOf(entry) + cutLengthOf(entry) + 8 * entry.newPieces.size() + 8;
}

// The bytes an entry begins with, before its old bytes.
std::string entryLead(const JournalEntry& entry) {
    std::string bytes(kEntryMark, sizeof kEntryMark);
    put64(bytes, entrySizeOf(entry));
    for (const uint64_t value : {entry.offset, entry.length, entry.sizeBefore, entry.sizeAfter})
        put64(bytes, value);
    return bytes;
}

// Bytes appended to a journal from `at` on, held a chunk at most and written
// as they reach the end of a chunk of the journal: the writes are those the
// whole would have taken, and no more than a chunk is ever in memory.
class JournalAppend {
  public:
    JournalAppend(int fd, uint64_t at) : fd_(fd), at_(at) {}
    void add(std::string_view bytes) {
        while (!bytes.empty()) {
            const size_t room = kChunk - static_cast<size_t>(end() % kChunk);
            const size_t taken = std::min(room, bytes.size());
            held_.append(bytes.substr(0, taken));
            bytes.remove_prefix(taken);
            if (taken == room)
                write();
        }
    }
    // The system's error code of the first write that failed, or 0.
    int finish() {
        write();
        return error_;
    }
    uint64_t end() const { return at_ + held_.size(); }

  private:
    void write() {
        if (error_ == 0 && !held_.empty())
            error_ = writeAll(fd_, held_.data(), held_.size(), static_cast<off_t>(at_));
        at_ += held_.size();
        held_.clear();
    }

    int fd_;
    uint64_t at_;
    std::string held_;
    int error_ = 0;
};

std::string encodeDone(const Journal& journal) {
    std::string bytes(kDoneMark, 8);
    put64(bytes, hashOf(bytes + encodeHeader(journal)));
    return bytes;
}

std::string encodeBack(const Journal& journal) {
    std::string bytes(kBackMark, 8);
    put64(bytes, kBackFixed + 8 * journal.piecesAtPutBack.size() + 8);
    put64(bytes, journal.sizeAtPutBack);
    for (const uint64_t piece : journal.piecesAtPutBack) put64(bytes, piece);
    put64(bytes, hashOf(bytes + encodeHeader(journal)));
    return bytes;
}

// The entry that `bytes` hold whole, which `journal` so far leads to; false
// when it does not check.
bool readEntry(std::string_view bytes, const Journal& journal, JournalEntry& entry) {
    const size_t length = bytes.size();
    if (length < kEntryFixed + 8 || hashOf(bytes.substr(0, length - 8)) != get64(bytes.data() + length - 8))
        return false;
    entry.offset = get64(bytes.data() + 16);
    entry.length = get64(bytes.data() + 24);
    entry.sizeBefore = get64(bytes.data() + 32);
    entry.sizeAfter = get64(bytes.data() + 40);
    const uint64_t sizeBefore = journal.entries.empty() ? journal.size : journal.entries.back().sizeAfter;
    // A change writes within the length it leaves, from no further than the old end.
    if (entry.sizeBefore != sizeBefore || entry.offset > entry.sizeBefore ||
        entry.length > entry.sizeAfter - std::min(entry.sizeAfter, entry.offset))
        return false;
    const uint64_t oldLength = oldLengthOf(entry);
    const uint64_t cutLength = cutLengthOf(entry);
    const uint64_t pieces = piecesIn(entry.offset, entry.length);
    if (oldLength > length || cutLength > length || pieces > length ||
        length != kEntryFixed + oldLength + cutLength + 8 * pieces + 8)
        return false;
    entry.old.assign(bytes.substr(kEntryFixed, oldLength));
    entry.cut.assign(bytes.substr(kEntryFixed + oldLength, cutLength));
    const char* hashes = bytes.data() + kEntryFixed + oldLength + cutLength;
    entry.newPieces.resize(pieces);
    for (uint64_t i = 0; i < pieces; ++i) entry.newPieces[i] = get64(hashes + 8 * i);
    return true;
}

// The places of the file the journal's changes fall on, in order, merged.
std::vector<std::pair<uint64_t, uint64_t>> rangesOf(const Journal& journal) {
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    for (const JournalEntry& entry : journal.entries) {
        ranges.emplace_back(entry.offset, entry.offset + entry.length);
        ranges.emplace_back(entry.sizeAfter, entry.sizeAfter + cutLengthOf(entry));
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<uint64_t, uint64_t>> merged;
    for (const auto& [begin, end] : ranges) {
        if (begin >= end)
            continue;
        if (!merged.empty() && begin <= merged.back().second)
            merged.back().second = std::max(merged.back().second, end);
        else
            merged.emplace_back(begin, end);
    }
    return merged;
}

// The pieces a put back writes, or leaves, whole: the journal's places split
// at the file's pages and at its old length (`size`), in order.
template <class Piece>
void forEachPutBackPiece(const std::vector<std::pair<uint64_t, uint64_t>>& ranges, uint64_t size,
                         Piece&& piece) {
    for (const auto& [begin, end] : ranges) {
        if (begin < size && end > size) {
            forEachPiece(begin, size - begin, piece);
            forEachPiece(size, end - size, piece);
        } else {
            forEachPiece(begin, end - begin, piece);
        }
    }
}

size_t putBackPiecesOf(const Journal& journal) {
    size_t pieces = 0;
    forEachPutBackPiece(rangesOf(journal), journal.size, [&](uint64_t, uint64_t) { ++pieces; });
    return pieces;
}

// The bytes of the file where the journal's changes fall, as the file holds
// them, changed as the old bytes are put back one change after another.
class Image {
  public:
    Image(int file, uint64_t size, const Journal& journal) : ranges_(rangesOf(journal)) {
        for (const auto& [begin, end] : ranges_) {
            std::string bytes(static_cast<size_t>(end - begin), '\0');
            const uint64_t present = std::min<uint64_t>(bytes.size(), size > begin ? size - begin : 0);
            readable_ = readable_ && readAll(file, bytes.data(), present, begin);
            parts_.emplace_back(begin, std::move(bytes));
        }
    }
    bool readable() const { return readable_; }
    const std::vector<std::pair<uint64_t, uint64_t>>& ranges() const { return ranges_; }
    std::string_view view(uint64_t begin, uint64_t end) const {
        const auto& [at, bytes] = partOf(begin);
        return std::string_view(bytes).substr(begin - at, end - begin);
    }
    void put(uint64_t begin, std::string_view bytes) {
        if (!bytes.empty())
            std::copy(bytes.begin(), bytes.end(),
                      partOf(begin).second.begin() + (begin - partOf(begin).first));
    }
    // The old bytes of every change put back, last change first: what the
    // file held before the first.
    void putBackAll(const Journal& journal) {
        for (auto entry = journal.entries.rbegin(); entry != journal.entries.rend(); ++entry) {
            put(entry->offset, entry->old);
            put(entry->sizeAfter, entry->cut);
        }
    }

  private:
    const std::pair<uint64_t, std::string>& partOf(uint64_t offset) const {
        return *std::prev(std::upper_bound(parts_.begin(), parts_.end(), offset,
                                           [](uint64_t at, const auto& part) { return at < part.first; }));
    }
    std::pair<uint64_t, std::string>& partOf(uint64_t offset) {
        return const_cast<std::pair<uint64_t, std::string>&>(std::as_const(*this).partOf(offset));
    }

    std::vector<std::pair<uint64_t, uint64_t>> ranges_;
    std::vector<std::pair<uint64_t, std::string>> parts_;
    bool readable_ = true;
};

// The bytes of a piece a file of `size` bytes holds.
std::string_view presentIn(const Image& image, uint64_t size, uint64_t begin, uint64_t end) {
    return image.view(begin, std::max(begin, std::min(end, size)));
}

// Whether one change, the last not yet put back in `image` of a file now
// `size` bytes long, holds in each piece its old bytes or its new ones.
bool heldAsTheChangeLeftIt(const Image& image, uint64_t size, const JournalEntry& entry) {
    if (size < std::min(entry.sizeBefore, entry.sizeAfter) ||
        size > std::max(entry.sizeBefore, entry.sizeAfter))
        return false;
    const auto oldBytes = [&](uint64_t begin, uint64_t end) {
        return std::string_view(entry.old).substr(begin - entry.offset, end - begin);
    };
    bool held = true;
    size_t piece = 0;
    forEachPiece(entry.offset, entry.length, [&](uint64_t begin, uint64_t end) {
        const uint64_t index = piece++;
        if (!held || begin >= size)
            return;  // never written past the end, or cut off again
        if (end > size) {
            // A file grown a page at a time: the old end lies within this piece.
            held = size == entry.sizeBefore && image.view(begin, size) == oldBytes(begin, size);
            return;
        }
        const std::string_view now = image.view(begin, end);
        held =
            hashOf(now) == entry.newPieces[index] || (end <= entry.sizeBefore && now == oldBytes(begin, end));
    });
    if (held && !entry.cut.empty() && size > entry.sizeAfter)
        held = image.view(entry.sizeAfter, size) ==
               std::string_view(entry.cut).substr(0, size - entry.sizeAfter);
    return held;
}

std::string syncFolderOf(const std::string& path) {
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return systemError("cannot open the file's folder");
    const int error = syncFile(folder, false);
    ::close(folder);
    return error ? writeError(error) : std::string();
}

}  // namespace

uint64_t maxJournaledBytes() {
    return journaledBytesCap.load(std::memory_order_relaxed);
}

void setMaxJournaledBytesForTests(uint64_t bytes) {
    journaledBytesCap.store(bytes, std::memory_order_relaxed);
}

std::optional<Journal> readJournalHeader(int fd, uint64_t size) {
    char header[kHeaderSize];
    if (size < kHeaderSize || !readAll(fd, header, kHeaderSize, 0) ||
        !hasMark(std::string_view(header, kHeaderSize), kHeaderMark) ||
        hashOf(std::string_view(header, kHeaderSize - 8)) != get64(header + kHeaderSize - 8))
        return std::nullopt;
    Journal journal;
    journal.device = get64(header + 8);
    journal.inode = get64(header + 16);
    journal.size = get64(header + 24);
    journal.mode = static_cast<uint32_t>(get64(header + 32) & 07777);
    journal.modifiedSeconds = static_cast<int64_t>(get64(header + 40));
    journal.modifiedNanoseconds = static_cast<int64_t>(get64(header + 48));
    journal.token = get64(header + 56);
    journal.committed = get64(header + 64);
    journal.length = kHeaderSize;
    return journal;
}

std::optional<Journal> readJournal(int fd, uint64_t size) {
    std::optional<Journal> journal = readJournalHeader(fd, size);
    if (!journal || size > maxJournalSize() || size < journal->committed)
        return std::nullopt;
    uint64_t covered = 0;
    std::string bytes;
    // Each part begins with its mark and, but for the done mark, its length:
    // a part that runs past the end of the journal was cut short as it was
    // appended and ends it; one that does not check ends its use.
    uint64_t pos = kHeaderSize;
    const auto cutShort = [&] { return pos >= journal->committed; };
    while (pos < size) {
        char lead[kLeadSize];
        if (size - pos < kLeadSize) {
            if (!cutShort())
                return std::nullopt;
            break;
        }
        if (!readAll(fd, lead, kLeadSize, pos))
            return std::nullopt;
        const std::string_view mark(lead, kLeadSize);
        if (hasMark(mark, kDoneMark)) {
            if (journal->end != Journal::End::Open || mark != encodeDone(*journal))
                return std::nullopt;
            journal->end = Journal::End::Done;
            pos += kDoneMarkSize;
            continue;
        }
        const uint64_t length = get64(lead + 8);
        if (length > size - pos) {
            if (!cutShort())
                return std::nullopt;
            break;
        }
        if (journal->end != Journal::End::Open || length < kLeadSize)
            return std::nullopt;
        bytes.resize(static_cast<size_t>(length));
        if (!readAll(fd, bytes.data(), bytes.size(), pos))
            return std::nullopt;
        if (hasMark(mark, kBackMark)) {
            if (length < kBackFixed + 8 || (length - kBackFixed - 8) % 8 != 0 ||
                (length - kBackFixed - 8) / 8 != putBackPiecesOf(*journal))
                return std::nullopt;
            Journal putting = *journal;
            putting.end = Journal::End::PuttingBack;
            putting.sizeAtPutBack = get64(bytes.data() + 16);
            for (size_t at = kBackFixed; at + 8 < length; at += 8)
                putting.piecesAtPutBack.push_back(get64(bytes.data() + at));
            if (bytes != encodeBack(putting))
                return std::nullopt;
            *journal = std::move(putting);
        } else {
            JournalEntry entry;
            if (!hasMark(mark, kEntryMark) || !readEntry(bytes, *journal, entry))
                return std::nullopt;
            // What the changes cover is what a check of the file holds in memory.
            covered += entry.length + cutLengthOf(entry);
            if (covered > maxJournaledBytes())
                return std::nullopt;
            journal->entries.push_back(std::move(entry));
        }
        pos += length;
    }
    journal->length = pos;
    // The program names a journal only once it holds a change, whole.
    if (journal->entries.empty() || pos < journal->committed)
        return std::nullopt;
    return journal;
}

namespace {

// Whether a file of `size` bytes, which `image` shows, is as a put back of
// the journal's old bytes left it: each piece holds what it held when the put
// back began or its old bytes, the length between the two.
bool heldAsThePutBackLeftIt(const Image& image, uint64_t size, const Journal& journal) {
    if (size < std::min(journal.size, journal.sizeAtPutBack) ||
        size > std::max(journal.size, journal.sizeAtPutBack))
        return false;
    Image old = image;
    old.putBackAll(journal);
    size_t index = 0;
    bool held = true;
    forEachPutBackPiece(image.ranges(), journal.size, [&](uint64_t begin, uint64_t end) {
        const std::string_view now = presentIn(image, size, begin, end);
        const bool before =
            index < journal.piecesAtPutBack.size() && hashOf(now) == journal.piecesAtPutBack[index];
        ++index;
        // Past the old length a piece is cut off at the end, not written.
        const bool after = begin >= journal.size ? now.empty() : end <= size && now == old.view(begin, end);
        held = held && (before || after);
    });
    return held && index == journal.piecesAtPutBack.size();
}

}  // namespace

bool heldAsTheJournalLeftIt(int file, const Journal& journal) {
    struct stat st {};
    if (::fstat(file, &st) != 0)
        return false;
    uint64_t size = static_cast<uint64_t>(st.st_size);
    Image image(file, size, journal);
    if (!image.readable())
        return false;
    if (journal.end == Journal::End::PuttingBack)
        return heldAsThePutBackLeftIt(image, size, journal);
    for (auto entry = journal.entries.rbegin(); entry != journal.entries.rend(); ++entry) {
        if (!heldAsTheChangeLeftIt(image, size, *entry))
            return false;
        image.put(entry->offset, entry->old);
        image.put(entry->sizeAfter, entry->cut);
        size = entry->sizeBefore;
    }
    return size == journal.size;
}

std::string putBackFromJournal(int into, int journalFd, Journal& journal) {
    struct stat st {};
    if (::fstat(into, &st) != 0)
        return systemError("cannot read the file's state");
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    Image old(into, size, journal);
    if (!old.readable())
        return systemError("cannot read the file");
    if (journalFd >= 0 && journal.end != Journal::End::PuttingBack) {
        // What each piece holds now goes into the mark, so that the next
        // touch finishes the put back only over the file as it left it; it
        // takes the place of what a kill cut short after the bytes that
        // check. Without room for the mark the old bytes still go back: a
        // kill in the middle then leaves what the next touch may take for a
        // change.
        Journal putting = journal;
        putting.end = Journal::End::PuttingBack;
        putting.sizeAtPutBack = size;
        forEachPutBackPiece(old.ranges(), journal.size, [&](uint64_t begin, uint64_t end) {
            putting.piecesAtPutBack.push_back(hashOf(presentIn(old, size, begin, end)));
        });
        const std::string mark = encodeBack(putting);
        struct stat journalState {};
        const bool cut = ::fstat(journalFd, &journalState) == 0 &&
                         (static_cast<uint64_t>(journalState.st_size) <= journal.length ||
                          truncateFile(journalFd, journal.length) == 0);
        if (cut && writeAll(journalFd, mark.data(), mark.size(), static_cast<off_t>(journal.length)) == 0 &&
            syncFile(journalFd, false) == 0) {
            putting.length += mark.size();
            journal = std::move(putting);
        }
    }
    if (journal.size > size)
        if (std::string failure = reserveRoom(into, journal.size); !failure.empty())
            return failure;
    // Each piece is written once, with what it held before the first change,
    // from the first to the last, so that a kill leaves each piece as it was
    // or put back. Pieces that hold their old bytes already (a change stopped
    // before it reached them) are not written again.
    old.putBackAll(journal);
    std::string now;
    int error = 0;
    forEachPutBackPiece(old.ranges(), journal.size, [&](uint64_t begin, uint64_t end) {
        if (error || begin >= journal.size)
            return;
        const std::string_view bytes = old.view(begin, end);
        now.resize(bytes.size());
        if (!readAll(into, now.data(), now.size(), begin) || now != bytes)
            error = writeAll(into, bytes.data(), bytes.size(), static_cast<off_t>(begin));
    });
    if (!error && ::fstat(into, &st) != 0)
        error = errno;
    if (!error && static_cast<uint64_t>(st.st_size) != journal.size)
        error = truncateFile(into, journal.size);
    // Synced even when no byte was written here: an earlier put back may have
    // written them without reaching the disk, and the journal goes next.
    if (!error)
        error = syncFile(into, true);
    if (error)
        return writeError(error);
    // The file is the one that was read, to the byte and by its time.
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {journal.modifiedSeconds, journal.modifiedNanoseconds}};
    if (passStep() == 0)
        ::futimens(into, times);
    return {};
}

// ---- JournaledChange ----

namespace {

// The token a journal and its record hold: random, so that no journal made
// before it, for another file or by someone else, holds it.
uint64_t newToken() {
    uint64_t token = 0;
    if (::getrandom(&token, sizeof token, 0) != static_cast<ssize_t>(sizeof token))
        token = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                (static_cast<uint64_t>(::getpid()) << 32);
    return token | 1;  // never 0, which no record of a journal holds
}

// Where the journal of a file in `folder`, which keeps a record to name it
// by, lies: beside the file, or where this user may not write that folder, in
// the user's own state folder. Empty when neither can take it.
std::string journalFolderFor(const std::string& folder) {
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 || errno != EACCES)
        return folder;
    try {
        const std::string state = excludeTrailingPathDelimiter(programStateFolder());
        std::error_code ec;
        std::filesystem::create_directories(state, ec);
        return ec ? std::string() : state;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

JournaledChange::JournaledChange(std::string path, int fd, const struct stat& state)
    : path_(std::move(path)), fd_(fd), state_(state), size_(static_cast<uint64_t>(state.st_size)) {
    journal_.device = static_cast<uint64_t>(state.st_dev);
    journal_.inode = static_cast<uint64_t>(state.st_ino);
    journal_.size = size_;
    journal_.mode = state.st_mode & 07777;
    journal_.modifiedSeconds = state.st_mtim.tv_sec;
    journal_.modifiedNanoseconds = state.st_mtim.tv_nsec;
    journal_.token = newToken();
}

JournaledChange::~JournaledChange() {
    if (changed())
        (void)putBack();
    if (journalFd_ >= 0)
        ::close(journalFd_);
    if (fd_ >= 0)
        ::close(fd_);
}

void JournaledChange::failAndPutBack(const std::string& failure) {
    const std::string notPutBack = putBack();
    if (!notPutBack.empty()) {
        // What is left is the next touch's to put back, not this change's.
        journal_.entries.clear();
        recorded_ = false;
        reserved_ = false;
        named_ = false;
        ::close(std::exchange(journalFd_, -1));
    }
    throw FileError(
        path_, notPutBack.empty() ? failure + "; the file was left unchanged" : failure + "; " + notPutBack);
}

std::string JournaledChange::appendEntry(const std::string& lead, JournalEntry& entry) {
    JournalAppend out(journalFd_, journal_.length);
    out.add(lead);
    ContentHash hash;
    const auto add = [&](std::string_view bytes) {
        hash.add(bytes.data(), bytes.size());
        out.add(bytes);
    };
    add(entryLead(entry));
    entry.oldAt = out.end();
    std::string chunk;
    const auto copyFromFile = [&](uint64_t from, uint64_t length) {
        for (uint64_t done = 0; done < length; done += chunk.size()) {
            chunk.resize(static_cast<size_t>(std::min<uint64_t>(kChunk, length - done)));
            if (!readAll(fd_, chunk.data(), chunk.size(), from + done))
                return false;
            add(chunk);
        }
        return true;
    };
    if (!copyFromFile(entry.offset, oldLengthOf(entry)) || !copyFromFile(entry.sizeAfter, cutLengthOf(entry)))
        return "the file changed while it was read";
    std::string tail;
    for (const uint64_t piece : entry.newPieces) put64(tail, piece);
    add(tail);
    tail.clear();
    put64(tail, hash.value());
    out.add(tail);
    int error = out.finish();
    if (!error)
        error = syncFile(journalFd_, false);
    if (error)
        return writeError(error);
    journal_.length = out.end();
    return {};
}

std::string JournaledChange::readOldBytes() {
    for (JournalEntry& entry : journal_.entries) {
        entry.old.resize(static_cast<size_t>(oldLengthOf(entry)));
        entry.cut.resize(static_cast<size_t>(cutLengthOf(entry)));
        if (!readAll(journalFd_, entry.old.data(), entry.old.size(), entry.oldAt) ||
            !readAll(journalFd_, entry.cut.data(), entry.cut.size(), entry.oldAt + entry.old.size()))
            return systemError("cannot read the journal", EIO);
    }
    return {};
}

std::string JournaledChange::record(const std::string& name, bool pending, bool synced) {
    recorded_ = true;
    return recordCopy(fd_, state_, {name, journal_.token, pending}, false, synced);
}

std::string JournaledChange::createJournal(const std::function<std::string()>& writeFirst) {
    keepsRecords_ = keepsRecords(fd_);
    if (!keepsRecords_)
        return createJournalBeside(writeFirst);
    const std::string folder = journalFolderFor(folderOf(path_));
    if (folder.empty())
        return systemError("cannot create the journal of the change beside the file", EACCES);
    // Unnamed where the file system allows, so a kill leaves nothing of it
    // until it has the name that the record gives it first: whatever a kill
    // leaves from then on is found from every name of the file.
    journalFd_ = createUnnamedFile(folder);
    const bool unnamed = journalFd_ >= 0;
    if (unnamed)
        if (std::string failure = writeFirst(); !failure.empty())
            return failure;
    const std::string stem = newFileStem(folder + "/" + std::filesystem::path(path_).filename().string());
    for (int attempt = 0; attempt < kNameAttempts && !named_; ++attempt) {
        journalName_ = std::filesystem::absolute(uniqueNewFileName(stem, NewFileKind::Journal))
                           .lexically_normal()
                           .string();
        if (std::string failure = record(journalName_, false); !failure.empty())
            return failure;
        if (passStep() != 0)
            return writeError(EIO);
        if (unnamed)
            named_ = linkNewFile(journalFd_, journalName_);
        else if ((journalFd_ = createNamedFile(journalName_)) >= 0)
            named_ = true;
        if (!named_ && errno != EEXIST)
            break;
    }
    if (!named_)
        return systemError("cannot create the journal of the change");
    if (!unnamed)
        if (std::string failure = writeFirst(); !failure.empty())
            return failure;
    if (std::string failure = syncFolderOf(journalName_); !failure.empty())
        return failure;
    // From here on the file's bytes may change: that reaches the disk first.
    return record(journalName_, true, true);
}

// A disk that keeps no record: the journal lies beside the file's one name,
// where every touch of the file looks.
std::string JournaledChange::createJournalBeside(const std::function<std::string()>& writeFirst) {
    journalFd_ = createNewFileBeside(path_, journalName_);
    if (journalFd_ < 0)
        return systemError("cannot create the journal of the change beside the file");
    named_ = !journalName_.empty();
    if (std::string failure = writeFirst(); !failure.empty())
        return failure;
    // The file is marked before the journal has its name, so that a read finds
    // the journal from the moment it has one (a mark with nothing beside it
    // goes at the next touch).
    if (std::string failure = record({}, true); !failure.empty())
        return failure;
    // Named only now, whole and synced: a kill before leaves nothing of it.
    if (passStep() != 0 || !nameNewFile(journalFd_, path_, journalName_, NewFileKind::Journal))
        return systemError("cannot name the journal of the change");
    named_ = true;
    return syncFolderOf(journalName_);
}

std::string JournaledChange::removeJournal() {
    if (journalFd_ < 0)
        return {};
    if (named_ && (passStep() != 0 || (::unlink(journalName_.c_str()) != 0 && errno != ENOENT)))
        return systemError(("cannot remove the journal " + journalName_).c_str());
    named_ = false;
    ::close(std::exchange(journalFd_, -1));
    journal_.length = 0;
    journal_.end = Journal::End::Open;
    forgetFolderListing(journalName_);
    return {};
}

void JournaledChange::change(uint64_t offset, std::string_view bytes, uint64_t newSize) {
    JournalEntry entry;
    entry.offset = offset;
    entry.length = bytes.size();
    entry.sizeBefore = size_;
    entry.sizeAfter = newSize;
    forEachPiece(offset, bytes.size(), [&](uint64_t begin, uint64_t end) {
        entry.newPieces.push_back(hashOf(bytes.substr(begin - offset, end - begin)));
    });
    // A file that grows has its room before anything is journaled.
    if (newSize > size_) {
        reserved_ = true;
        if (const std::string failure = reserveRoom(fd_, newSize); !failure.empty())
            failAndPutBack(failure);
    }
    std::string failure;
    if (journalFd_ < 0) {
        journal_.committed = kHeaderSize + entrySizeOf(entry);
        failure = createJournal([&] { return appendEntry(encodeHeader(journal_), entry); });
    } else {
        failure = appendEntry({}, entry);
        // Then the header gives the journal's new length, so that one cut
        // short since (not by a kill as it was appended) is never used; it
        // lies within one page, written at once.
        const uint64_t committed = std::exchange(journal_.committed, journal_.length);
        const std::string header = encodeHeader(journal_);
        int error = failure.empty() ? writeAll(journalFd_, header.data(), header.size(), 0) : 0;
        if (error)
            journal_.committed = committed;
        else if (failure.empty())
            error = syncFile(journalFd_, false);
        if (error)
            failure = writeError(error);
    }
    if (!failure.empty())
        failAndPutBack(failure);
    covered_ += entry.length + cutLengthOf(entry);
    journal_.entries.push_back(std::move(entry));
    int error = writeAll(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (!error && std::max(size_, offset + bytes.size()) != newSize)
        error = truncateFile(fd_, newSize);
    if (error)
        failAndPutBack(writeError(error));
    size_ = newSize;
}

void JournaledChange::finish() {
    if (changed()) {
        int error = syncFile(fd_, true);
        const std::string done = encodeDone(journal_);
        if (!error)
            error = writeAll(journalFd_, done.data(), done.size(), static_cast<off_t>(journal_.length));
        if (!error)
            error = syncFile(journalFd_, false);
        if (error)
            failAndPutBack(writeError(error));
        journal_.length += done.size();
        journal_.end = Journal::End::Done;
        journal_.entries.clear();
        reserved_ = false;
    }
    // A journal that says it is done and stays is removed by the next touch.
    release();
}

void JournaledChange::release() {
    // Nothing is pending any more, and the record says so before the journal
    // goes: whatever a kill leaves from here on goes at the next touch of the
    // file under any of its names. The mark goes last: until then a read
    // finds what is left.
    if (journalFd_ >= 0 && recorded_ && keepsRecords_ && !record(journalName_, false).empty())
        return;
    if (removeJournal().empty() && recorded_) {
        forgetCopy(fd_, journal_.mode);
        recorded_ = false;
    }
}

std::string JournaledChange::putBack() {
    std::string failure;
    if (changed()) {
        failure = readOldBytes();
        if (failure.empty())
            failure = putBackFromJournal(fd_, journalFd_, journal_);
    } else if (reserved_) {
        // Nothing changed but perhaps the time, by a reservation of room.
        const struct timespec times[2] = {{0, UTIME_OMIT}, state_.st_mtim};
        ::futimens(fd_, times);
    }
    reserved_ = false;
    if (!failure.empty())
        return "putting its old bytes back failed (" + failure +
               "), so the file is half written; its old bytes are kept in " + journalName_ +
               " for the next read or write of the file to put back";
    journal_.entries.clear();
    size_ = journal_.size;
    covered_ = 0;
    release();
    return {};
}

}  // namespace sv::platform

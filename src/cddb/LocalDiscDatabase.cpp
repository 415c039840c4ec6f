/*
 * Keeps CD entries in a folder tree, one folder per category, and finds those that fit a disc. An
 * entry is a file named by its disc id or, with WindowsFormat, a section of a range file. Two
 * kinds of index in CDDBPath lead to them: cat.idx, whose line order gives the categories their
 * letters, and one file per track count, whose lines list discs by length. WriteCDData adds to
 * them, IndexDatabase rebuilds them from the folders, and FindMatches reads them and then compares
 * the tables of contents in the entries themselves.
 */
#include "cddb/LocalDiscDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "cddb/BlockFile.h"
#include "cddb/CddbText.h"
#include "platform/SafeFile.h"

namespace sv {

namespace fs = std::filesystem;

namespace {

// Starts the line that precedes an entry in a range file; the disc id follows it directly.
constexpr char kEntryMarker[] = "#FILENAME=";
constexpr char kCategoryIndex[] = "cat.idx";
constexpr char kLogName[] = "index.log";
// Takes the disc id, the reason and the seconds in this order, as tooLongToIndex passes them.
constexpr char kTooLongFormat[] =
    "ERROR assigning into info string: Couldn't add entry %s into the index. Error message: '%s'. Disc "
    "length = %d seconds\n";

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Does not check its input: the callers pass hexadecimal digits of either case. Setting bit 0x20
// makes a letter lower-case, so "C6" and "c6" both give 198.
int hexValue(std::string_view digits) {
    int value = 0;
    for (const char c : digits) value = value * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return value;
}

// Pads with zeros to the given width, so 198 with four digits is "00c6". The fixed width keeps
// index lines and rebuilt disc ids readable by position.
std::string hexText(int value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

// Takes the position in Categories, counted from 0: the first category is "a".
char letterFor(int category) {
    return static_cast<char>('a' + category);
}

// Half to the even neighbour, as the tolerances are rounded.
int64_t roundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is half to even by default: 20.5 gives 20
    // and 21.5 gives 22.
    return static_cast<int64_t>(std::nearbyint(value));
}

// A range file's name: two hexadecimal digits, "to", two more.
bool isRangeFileName(std::string_view name) {
    return name.size() == 6 && isHex(name[0]) && isHex(name[1]) && (name[2] | 0x20) == 't' &&
           (name[3] | 0x20) == 'o' && isHex(name[4]) && isHex(name[5]);
}

// A folder that cannot be read gives the names found up to then, perhaps none, and no error.
// Sorting makes the result independent of the order in which the file system lists them.
std::vector<std::string> sortedFileNames(const std::string& folder, bool (*keep)(std::string_view)) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (keep(name) && it->is_regular_file(ec))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Disc length in seconds and track count, from characters 3 to 6 and 7 to 8.
int discSeconds(const std::string& id) {
    // Only for ids that NormalisedDiscId accepts, since the positions are not checked: "0300c602"
    // has 00c6 = 198 seconds and 02 = 2 tracks.
    return hexValue(std::string_view(id).substr(2, 4));
}
int discTracks(const std::string& id) {
    return hexValue(std::string_view(id).substr(6, 2));
}

std::string joinEntry(const TEntryArray& entry) {
    std::string text;
    for (const auto& line : entry) {
        // The array has a fixed size and its unused lines are empty, so the first empty one ends
        // the entry.
        if (line.empty())
            break;
        text += line;
        text += '\n';
    }
    return text;
}

// Reads from the position up to `end`, over as many blocks as it takes.
std::string readUpTo(TSearchFile& file, int32_t end) {
    std::string text, part;
    // What is left is worked out from the file position after every read, so a read that brings
    // fewer bytes than asked is simply followed by another.
    for (int32_t left = end - file.GetFilePos(); left > 0; left = end - file.GetFilePos()) {
        file.Read(static_cast<uint16_t>(std::min<int32_t>(left, kSearchBlockSize)), part);
        // Nothing read means no progress; without this exit the loop would not end.
        if (part.empty())
            break;
        text += part;
    }
    return text;
}

// Finds the line "#FILENAME=" + id from the position on and gives its start,
// leaving the position after it; -1 when there is none.
int32_t findEntryLine(TSearchFile& file, const std::string& id) {
    const std::string marker = kEntryMarker + id;
    std::string line;
    while (file.FindNext(marker)) {
        const int32_t start = file.GetFilePos();
        file.ReadLn(line);
        // The search also stops where the marker is only the start of a longer line, so the whole
        // line is compared. Trimming lets a line that ended in CR LF match.
        if (TrimBlanks(line) == marker)
            return start;
    }
    return -1;
}

// The next "#FILENAME=" from the position, or the end of the file; the position stays.
int32_t nextEntryStart(TSearchFile& file) {
    const int32_t from = file.GetFilePos();
    const int32_t end = file.FindNext(kEntryMarker) ? file.GetFilePos() : file.FileSize();
    // Put back because the callers go on reading or deleting from where they were.
    file.SetFilePos(from);
    return end;
}

void splitEntryText(const std::string& text, TEntryArray& entry) {
    entry.fill({});
    const auto lines = StreamToLines(text);
    // Lines beyond the array's size are dropped.
    std::copy_n(lines.begin(), std::min(lines.size(), entry.size()), entry.begin());
}

// The lengths of the tracks in frames: entry 0 the first track's offset, then
// the distance of each track from the one before.
std::vector<int> TocToFrames(const TCdToc& toc) {
    // Track offsets 150 and 7500 give the entries 150 and 7350. The lead-out is not used, so the
    // last track's own length is not among them.
    std::vector<int> frames(toc.TrackCount);
    for (int i = 0; i < toc.TrackCount; ++i)
        frames[i] = FrameOffset(toc.Tracks[i]) - (i > 0 ? FrameOffset(toc.Tracks[i - 1]) : 0);
    return frames;
}

}  // namespace

// The track index being built: one key per entry, by track count and length.
class TLocalCDDB::TrackIndex {
  public:
    // The casts lose nothing: both numbers come from two and four hexadecimal digits of a disc id,
    // and IndexFile has refused track counts outside 1 to kMaxTracks.
    void add(int tracks, int seconds, std::string key) {
        keys_.push_back({static_cast<uint8_t>(tracks), static_cast<uint16_t>(seconds), std::move(key)});
    }
    // Lines of every length that has keys, ascending; keys in the order added.
    std::vector<std::string> fileTexts() {
        // The sort must be stable to keep keys of equal track count and length in the order added,
        // which is by category and then by name.
        std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
            return a.tracks != b.tracks ? a.tracks < b.tracks : a.seconds < b.seconds;
        });
        // Indexed by track count; slot 0 stays empty because no disc without tracks is added.
        std::vector<std::string> texts(kMaxTracks + 1);
        for (size_t i = 0; i < keys_.size(); ++i) {
            std::string& text = texts[keys_[i].tracks];
            // A new line starts where the length or the track count changes. For 2 tracks, the
            // keys 03a and 05b at 198 seconds and 04a at 200 give "L00c603a05b" and "L00c804a".
            if (i == 0 || keys_[i - 1].tracks != keys_[i].tracks ||
                keys_[i - 1].seconds != keys_[i].seconds) {
                if (!text.empty())
                    text += '\n';
                text += 'L';
                text += hexText(keys_[i].seconds, 4);
            }
            text += keys_[i].key;
        }
        for (std::string& text : texts)
            if (!text.empty())
                text += '\n';
        return texts;
    }

  private:
    struct Key {
        uint8_t tracks;
        uint16_t seconds;
        std::string key;
    };
    std::vector<Key> keys_;
};

void TIDList::Add(const TID& id) {
    // Keeps the list sorted and without duplicates, so an index line that repeats a key does not
    // make the same entry a candidate twice.
    const auto at = std::lower_bound(IDs.begin(), IDs.end(), id);
    if (at != IDs.end() && *at == id)
        return;
    IDs.insert(at, id);
}

void TIDList::Reset() {
    IDs.clear();
    IDs.shrink_to_fit();
    // Clearing and shrinking ask for the old storage to be given back before room for ten ids is
    // set aside.
    IDs.reserve(10);
}

// Accepts only names that stay a single folder below CDDBPath: no separators, no "." or "..", no
// control bytes. Bytes from 0x80 up are allowed, so names in UTF-8 pass. The length limit is the
// one FindCatNames cuts to, so an accepted name is read back from cat.idx unchanged.
bool IsPlainCategory(const std::string& category) {
    if (category.empty() || category.size() > kCategoryNameLength || category == "." || category == "..")
        return false;
    return std::none_of(category.begin(), category.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
    });
}

// The empty result stands for "no valid id", which the callers test for before they cut the id by
// position or use it as a file name.
std::string NormalisedDiscId(const std::string& id) {
    if (id.size() != 8 || !std::all_of(id.begin(), id.end(), isHex))
        return {};
    std::string lower = id;
    // Setting bit 0x20 turns "A" to "F" into lower case and leaves "a" to "f" alone; digits lie
    // below "A" and are not touched.
    for (char& c : lower) c = static_cast<char>(c | (c >= 'A' ? 0x20 : 0));
    return lower;
}

// The tolerances are percentages. The database starts in the current folder, where SetCDDBPath
// does not log a missing cat.idx.
TLocalCDDB::TLocalCDDB() : TrackTolerance(2.05), TotalTolerance(0.85), LengthTolerance(0.65) {
    std::error_code ec;
    SetCDDBPath(fs::current_path(ec).string());
    Version = "Sonvela";
}

TLocalCDDB::TLocalCDDB(const std::string& path) {
    SetCDDBPath(path);
}

void TLocalCDDB::SetCDDBPath(const std::string& path) {
    CDDBPath = path;
    // File and folder names are appended to CDDBPath directly, so it must end with a slash.
    if (CDDBPath.empty() || CDDBPath.back() != '/')
        CDDBPath += '/';
    CategoriesFound = FindCatNames();
    std::error_code ec;
    // The error code overload gives false when the paths cannot be compared, so a folder that does
    // not exist counts as a different one and the message is attempted.
    if (!CategoriesFound && !fs::equivalent(CDDBPath, fs::current_path(ec), ec))
        AppendIntoLog(CDDBPath + kLogName, "Error => Cannot find the file " + CDDBPath + "Cat.idx");
}

// All three are percentages: the first sets the window of disc lengths in FindInexactMatches, the
// other two limit the differences IsMatch accepts per track and over the disc.
void TLocalCDDB::SetTolerance(double lengthTolerance, double trackTolerance, double totalTolerance) {
    LengthTolerance = lengthTolerance;
    TrackTolerance = trackTolerance;
    TotalTolerance = totalTolerance;
}

// Reads cat.idx into Categories, where a name's line decides its letter: the first line is "a".
// When the file cannot be read, Categories keeps what it held, and SetCDDBPath records the false
// result in CategoriesFound, which makes FindMatches refuse to search.
bool TLocalCDDB::FindCatNames() {
    std::string text;
    try {
        text = platform::readWholeFile(CDDBPath + kCategoryIndex);
    } catch (const platform::FileError&) {
        return false;
    }
    Categories.fill({});
    const auto lines = StreamToLines(text);
    for (size_t i = 0; i < lines.size() && i < Categories.size(); ++i)
        Categories[i] = lines[i].substr(0, kCategoryNameLength);
    return true;
}

// Gives the position from 0, or -1 for a category without a letter. Unused slots are skipped, so
// an empty name does not match one of them.
int TLocalCDDB::letterOf(const std::string& category) const {
    for (int i = 0; i < kMaxCategories; ++i)
        if (!Categories[i].empty() && Categories[i] == category)
            return i;
    return -1;
}

std::string TLocalCDDB::trackIndexPath(int trackCount) const {
    char name[16];
    // Two digits at least, so a disc with 2 tracks is listed in "02.idx".
    std::snprintf(name, sizeof name, "%2.2d.idx", trackCount);
    return CDDBPath + name;
}

// Appends the text as it is, adding no line end. Failures go to OnError if one is set, and to the
// caller as false.
bool TLocalCDDB::AppendIntoLog(const std::string& fileName, const std::string& text) {
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (OnError)
            OnError("Error", "Couldn't create log file!\nError message was: '" + text + "'");
        return false;
    }
    // A partial write counts as a failure too.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written && OnError)
        OnError("Error", "Couldn't write into log file!\nError message was: '" + text + "'");
    return written;
}

// Gives the name, without its folder, of the first range file that covers the id's first two
// digits. Id 0300c602 has the value 3 and lies in "00to3f". The result is empty when the id or
// category is invalid or no range fits.
std::string TLocalCDDB::FindFileName(const TCDInfo& info) const {
    const std::string id = NormalisedDiscId(info.DiscID);
    if (id.empty() || !IsPlainCategory(info.Category))
        return {};
    const int value = hexValue(std::string_view(id).substr(0, 2));
    for (const auto& name : sortedFileNames(categoryFolder(info.Category), isRangeFileName))
        if (hexValue(std::string_view(name).substr(0, 2)) <= value &&
            value <= hexValue(std::string_view(name).substr(4, 2)))
            return name;
    return {};
}

// Returns the number of bytes written, or -1 for an invalid category or id, -2 when the category
// folder cannot be made, -3 when the target cannot be opened or created and -4 when writing fails.
// Trouble with the indexes afterwards is logged and does not change the result.
int TLocalCDDB::WriteCDData(const TCDInfo& info) {
    TEntryArray entry;
    CreateCDDBString(info, entry, Version);
    const std::string text = joinEntry(entry);
    const std::string id = NormalisedDiscId(info.DiscID);
    // Category and id become a folder and a file name: nothing else may reach a path.
    if (!IsPlainCategory(info.Category) || id.empty())
        return -1;
    const std::string folder = categoryFolder(info.Category);
    std::error_code ec;
    bool newFolder = false;
    if (!fs::is_directory(folder, ec)) {
        if (!fs::create_directory(folder, ec) || ec)
            return -2;
        newFolder = true;
    }

    bool existed = false;
    int result = 0;
    if (!WindowsFormat) {
        const std::string path = folder + id;
        existed = fs::exists(path, ec);
        // An entry this process may not write is refused here, before the writer is opened.
        if (existed && ::access(path.c_str(), W_OK) != 0)
            return -3;
        try {
            platform::AtomicFileWriter out(path);
            // The inner block separates the two failures: opening the writer gives -3, writing or
            // committing -4.
            try {
                out.write(text);
                out.commit();
            } catch (const platform::FileError&) {
                return -4;
            }
        } catch (const platform::FileError&) {
            return -3;
        }
        result = static_cast<int>(text.size());
    } else {
        std::string rangeName = FindFileName(info);
        if (rangeName.empty()) {
            // This range covers every possible first byte, so the new file takes any id of the
            // category.
            rangeName = "00toFF";
            try {
                platform::writeFileAtomically(folder + rangeName, "");
            } catch (const platform::FileError&) {
                return -3;
            }
        }
        TSearchFile file;
        file.SetFileName(folder + rangeName);
        if (!file.Open())
            return -3;
        try {
            const std::string data = kEntryMarker + id + "\n" + text;
            // An older entry with this id is removed first. The position is then just after its
            // marker line, so nextEntryStart gives the end of that entry and its neighbours stay.
            if (const int32_t start = findEntryLine(file, id); start >= 0) {
                existed = true;
                file.Delete(start, nextEntryStart(file));
            }
            // From the start of the file, nextEntryStart gives the first entry, so the new one
            // goes in front of it; in an empty file that is position 0.
            file.SetFilePos(0);
            file.Insert(nextEntryStart(file), data);
            // The marker line is counted here as well: 19 bytes more than the entry's text.
            result = static_cast<int>(data.size());
        } catch (const std::exception&) {
            return -4;
        }
    }

    // Without a category index there are no letters to build keys from, so the track indexes are
    // left alone until IndexDatabase has run.
    if (CategoriesFound) {
        if (newFolder) {
            try {
                std::string list;
                if (fs::exists(CDDBPath + kCategoryIndex, ec))
                    list = platform::readWholeFile(CDDBPath + kCategoryIndex);
                if (!list.empty() && list.back() != '\n')
                    list += '\n';
                // The new category goes at the end of the list. Inserting it in alphabetical order
                // would shift the letters of those after it, while the keys in the track indexes
                // still carry the old ones.
                platform::writeFileAtomically(CDDBPath + kCategoryIndex, list + info.Category + "\n");
            } catch (const platform::FileError&) {
                AppendIntoLog(CDDBPath + kLogName, "Error creating category index file");
            }
            // Read again so that letterOf below finds the new category.
            FindCatNames();
        }
        // A key is made of the id and the category letter alone, so replacing an entry leaves its
        // key valid and adding another would duplicate it.
        if (!existed) {
            const int letter = letterOf(info.Category);
            if (letter >= 0)
                InsertIntoIndex(folder, id, letterFor(letter));
            else
                AppendIntoLog(CDDBPath + kLogName,
                              "More than 26 categories: " + info.Category + " is not indexed\n");
        }
    }
    return result;
}

// Fills info from the entry its DiscID and Category name. Returns -1 when either is invalid, -2
// when no range file can be opened, and otherwise the result of InternalReadCDData. The caller's
// Toc is kept, as it describes the disc in hand.
int TLocalCDDB::ReadCDData(TCDInfo& info) {
    if (!IsPlainCategory(info.Category) || NormalisedDiscId(info.DiscID).empty())
        return -1;
    TSearchFile file;
    // One file per entry needs no open range file, so the object is then passed on unused.
    if (WindowsFormat) {
        const std::string rangeName = FindFileName(info);
        if (rangeName.empty())
            return -2;
        file.SetFileName(categoryFolder(info.Category) + rangeName);
        if (!file.Open())
            return -2;
    }
    return InternalReadCDData(info, true, file);
}

// Returns the parser's result, or -3 when the entry cannot be found or read. With WindowsFormat
// the range file must be open, and its position is left at the end of the entry for the next call
// to go on from.
int TLocalCDDB::InternalReadCDData(TCDInfo& info, bool keepToc, TSearchFile& rangeFile) {
    const std::string discId = info.DiscID;
    const std::string id = NormalisedDiscId(discId);
    if (id.empty() || !IsPlainCategory(info.Category))
        return -3;
    std::string text;
    try {
        if (!WindowsFormat) {
            text = platform::readWholeFile(categoryFolder(info.Category) + id);
        } else {
            // Entries are not sorted in a range file: the search goes on from
            // the previous entry and starts over once.
            const int32_t from = rangeFile.GetFilePos();
            if (findEntryLine(rangeFile, id) < 0) {
                rangeFile.SetFilePos(0);
                // A search that began at 0 has already seen the whole file, so it is not repeated.
                if (from == 0 || findEntryLine(rangeFile, id) < 0)
                    return -3;
            }
            // The position is just after the marker line, so the text runs from there to the next
            // marker or the end of the file.
            text = readUpTo(rangeFile, nextEntryStart(rangeFile));
        }
    } catch (const std::exception&) {
        return -3;
    }
    TEntryArray entry;
    splitEntryText(text, entry);
    const TCdToc toc = info.Toc;
    // The parser fills info, so the TOC is set aside before and put back on request. FilterIDs
    // does not ask for that, because it compares the entry's own TOC.
    const int result = ParseCDDBString(info, entry);
    if (keepToc)
        info.Toc = toc;
    // The id is put back as the caller wrote it, whatever the entry contains.
    info.DiscID = discId;
    return result;
}

std::vector<std::string> TLocalCDDB::ListCategoryFolders() {
    std::vector<std::string> folders;
    std::error_code ec;
    for (fs::directory_iterator it(CDDBPath, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Hidden folders and names that are no category are not part of the database.
        if (name.front() != '.' && IsPlainCategory(name) && !it->is_symlink(ec) && it->is_directory(ec))
            folders.push_back(name);
    }
    // The sorted position becomes the category's letter, both in cat.idx and in the keys
    // IndexDatabase writes, so the returned list and the file must have the same order.
    std::sort(folders.begin(), folders.end());
    if (folders.size() > static_cast<size_t>(kMaxCategories)) {
        std::string skipped;
        for (size_t i = kMaxCategories; i < folders.size(); ++i) skipped += " " + folders[i];
        AppendIntoLog(CDDBPath + kLogName, "More than 26 categories, not indexed:" + skipped + "\n");
        // Only as many folders as there are letters are kept; the log names the others.
        folders.resize(kMaxCategories);
    }
    std::string list;
    for (const auto& name : folders) list += name + "\n";
    try {
        platform::writeFileAtomically(CDDBPath + kCategoryIndex, list);
    } catch (const platform::FileError&) {
        AppendIntoLog(CDDBPath + kLogName, "Error creating category index file");
    }
    return folders;
}

// Collects all keys in memory first and then replaces the track index files one by one. Categories
// and CategoriesFound change only after every file has been written.
void TLocalCDDB::IndexDatabase() {
    const auto folders = ListCategoryFolders();
    TrackIndex index;
    for (size_t k = 0; k < folders.size(); ++k)
        IndexDirectory(categoryFolder(folders[k]), static_cast<int>(k) + 1, index);
    const auto texts = index.fileTexts();
    // Track counts without a disc get an empty file, which also clears the keys of an earlier run.
    for (int tracks = 1; tracks <= kMaxTracks; ++tracks) {
        try {
            platform::writeFileAtomically(trackIndexPath(tracks), texts[tracks]);
        } catch (const platform::FileError&) {
            AppendIntoLog(CDDBPath + kLogName, "Error creating track index file " +
                                                   fs::path(trackIndexPath(tracks)).filename().string());
            return;
        }
    }
    Categories.fill({});
    // Fits because ListCategoryFolders has cut the list to kMaxCategories.
    std::copy(folders.begin(), folders.end(), Categories.begin());
    CategoriesFound = true;
}

// The category counts from 1 here, hence the subtraction. With one file per entry the names
// themselves are the ids, and the files are not opened; otherwise the range files are searched for
// their markers.
void TLocalCDDB::IndexDirectory(const std::string& folder, int category, TrackIndex& index) {
    const char letter = letterFor(category - 1);
    if (!WindowsFormat) {
        for (const auto& name : sortedFileNames(
                 folder, [](std::string_view n) { return !NormalisedDiscId(std::string(n)).empty(); }))
            IndexFile(folder, name, letter, index);
        return;
    }
    for (const auto& name : sortedFileNames(folder, isRangeFileName))
        IndexWindowsFiles(folder, name, letter, index);
}

void TLocalCDDB::IndexWindowsFiles(const std::string& folder, const std::string& rangeFile, char letter,
                                   TrackIndex& index) {
    TSearchFile file;
    file.SetFileName(folder + rangeFile);
    if (!file.Open()) {
        char text[512];
        // A message that does not fit is cut to 511 characters.
        std::snprintf(text, sizeof text, "ERROR: couldn't open file %s.\n", rangeFile.c_str());
        AppendIntoLog(folder + kLogName, text);
        return;
    }
    std::string field;
    try {
        while (file.FindNext("FILENAME=")) {
            // Reads the nine characters of the mark and the eight of the id. This also moves the
            // position past the mark, so the next search finds the next entry.
            file.Read(17, field);
            // An id that is not eight hexadecimal digits is no entry to index.
            const std::string id = NormalisedDiscId(field.substr(std::min<size_t>(9, field.size())));
            if (!id.empty())
                IndexFile(folder, id, letter, index);
        }
    } catch (const std::exception&) {
        // Keys added before the failure stay in the index.
        AppendIntoLog(folder + kLogName, "ERROR: couldn't read file " + rangeFile + ".\n");
    }
}

// Logs a disc that is over the limit into the log of its category folder, not the one in CDDBPath.
bool TLocalCDDB::tooLongToIndex(const std::string& folder, const std::string& discId, int seconds) {
    if (seconds <= kLongestIndexedDisc)
        return false;
    char text[512];
    std::snprintf(text, sizeof text, kTooLongFormat, discId.c_str(),
                  "Disc too long to fit any CD specifications", seconds);
    AppendIntoLog(folder + kLogName, text);
    return true;
}

// Takes everything from the id, without reading the entry: 0300c602 in the first category is added
// under 2 tracks and 198 seconds with the key "03a".
void TLocalCDDB::IndexFile(const std::string& folder, const std::string& discId, char letter,
                           TrackIndex& index) {
    const int seconds = discSeconds(discId);
    const int tracks = discTracks(discId);
    if (tooLongToIndex(folder, discId, seconds) || tracks < 1 || tracks > kMaxTracks)
        return;
    index.add(tracks, seconds, discId.substr(0, 2) + letter);
}

// Adds one key to a track index on disk and keeps its lines ascending by length, which
// FindInexactMatches relies on to stop early. Three cases follow: a line of this length exists, a
// longer one comes first, or the end is reached.
void TLocalCDDB::InsertIntoIndex(const std::string& folder, const std::string& discId, char letter) {
    const int seconds = discSeconds(discId);
    const int tracks = discTracks(discId);
    if (tooLongToIndex(folder, discId, seconds) || tracks < 1 || tracks > kMaxTracks)
        return;
    const std::string key = discId.substr(0, 2) + letter;
    const std::string path = trackIndexPath(tracks);
    try {
        std::error_code ec;
        if (!fs::exists(path, ec))
            platform::writeFileAtomically(path, "");
        TSearchFile file;
        file.SetFileName(path);
        if (!file.Open())
            return;
        std::string line;
        while (!file.Eof()) {
            const int32_t start = file.GetFilePos();
            file.ReadLn(line);
            // Four digits must follow the "L", or there is no length to compare.
            if (line.size() < 5 || line[0] != 'L')
                continue;
            const int lineSeconds = hexValue(std::string_view(line).substr(1, 4));
            if (lineSeconds == seconds) {
                // The key goes before a CR at the end of the line: "L00c603a" becomes
                // "L00c603a05b", whichever line end follows.
                const size_t keysEnd = line.back() == '\r' ? line.size() - 1 : line.size();
                file.Insert(start + static_cast<int32_t>(keysEnd), key);
                return;
            }
            if (lineSeconds > seconds) {
                // The first longer line marks the place, so the new line goes directly before it.
                file.Insert(start, "L" + hexText(seconds, 4) + key + "\n");
                return;
            }
        }
        const int32_t end = file.FileSize();
        // Looks at the last byte: when the file does not end with a line feed, one is added first,
        // or the new line would run into the last one. An empty file reads as empty and needs
        // none.
        file.SetFilePos(end > 0 ? end - 1 : 0);
        std::string last;
        file.Read(1, last);
        file.Insert(end,
                    (last.empty() || last == "\n" ? "" : "\n") + ("L" + hexText(seconds, 4) + key + "\n"));
    } catch (const std::exception&) {
        AppendIntoLog(CDDBPath + kLogName,
                      "Error updating track index file " + fs::path(path).filename().string());
    }
}

// Gives 0 for no match, 1 for identical track starts and 2 for a match within the tolerances.
// These are measured against the disc, so exchanging the arguments can change the result.
int TLocalCDDB::IsMatch(const TCdToc& candidate, const TCdToc& disc) const {
    // A different number of tracks is another disc.
    if (candidate.TrackCount != disc.TrackCount || disc.TrackCount == 0)
        return 0;
    const auto c = TocToFrames(candidate);
    const auto d = TocToFrames(disc);
    int64_t differences = 0;
    int64_t frames = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        const int64_t diff = std::abs(static_cast<int64_t>(c[i]) - d[i]);
        // At 2.05 percent a track of 20000 frames may differ by 410. A track of 1000 would be
        // allowed only 20, so the lower limit of 40 frames applies instead.
        if (diff > std::max<int64_t>(40, roundHalfEven(d[i] * TrackTolerance / 100)))
            return 0;
        differences += diff;
        frames += d[i];
    }
    // The summed distances equal the offset of the last track. If that is 300000 frames, 0.85
    // percent allows 2550 over all tracks together, even when each track alone was within its
    // limit.
    if (differences > roundHalfEven(static_cast<double>(frames) * TotalTolerance / 100))
        return 0;
    return differences == 0 ? 1 : 2;
}

// Reads each listed entry and keeps those whose own TOC matches the disc, noting whether the match
// is exact. Returns the number of matches in the list, in the order of category letters and then
// ids.
int TLocalCDDB::FilterIDs(const TCDInfo& info, TIDLists& lists, TExtendedMatches& matches) {
    for (int letter = 0; letter < kMaxCategories; ++letter) {
        if (lists[letter].Count() == 0 || Categories[letter].empty())
            continue;
        // Shared by the ids of one category. They are sorted, so neighbours often lie in the same
        // range file, which is reopened only when the path changes.
        TSearchFile rangeFile;
        for (const auto& id : lists[letter].IDs) {
            // Fresh for each id, so nothing of the previous entry remains when this one is parsed.
            TCDInfo work;
            work.DiscID = id;
            work.Category = Categories[letter];
            if (WindowsFormat) {
                const std::string name = FindFileName(work);
                if (name.empty())
                    continue;
                const std::string path = categoryFolder(work.Category) + name;
                if (path != rangeFile.GetFileName() || !rangeFile.IsOpen()) {
                    rangeFile.SetFileName(path);
                    if (!rangeFile.Open())
                        continue;
                }
            }
            // An entry that cannot be read or is corrupt is no candidate.
            if (InternalReadCDData(work, false, rangeFile) != kEntryComplete)
                continue;
            // The entry's TOC is the candidate and the caller's the disc, which decides whose
            // lengths the percentages refer to.
            if (const int match = IsMatch(work.Toc, info.Toc))
                matches.push_back({{work.Category, id}, match == 1});
        }
    }
    return static_cast<int>(matches.size());
}

// Returns 0 for a single exact match, 1 when there are several or only similar discs, -1 when
// nothing was found or the search failed, and -2 without a category index. Slots of matches that
// are not filled keep their old contents.
int TLocalCDDB::FindMatches(const TCDInfo& info, TLocalMatchArray& matches) {
    if (!CategoriesFound)
        return -2;
    const std::string id = NormalisedDiscId(info.DiscID);
    const int tracks = info.Toc.TrackCount;
    if (id.empty() || tracks < 1 || tracks > kMaxTracks)
        return -1;
    TSearchFile indexFile;
    indexFile.SetFileName(trackIndexPath(tracks));
    if (!indexFile.Open())
        return -1;
    try {
        TIDLists lists;
        bool listed = false;
        // The index is grouped by length, so the id's four length digits lead to the one line that
        // can hold its key. Keys contain no capital "L", so the text is met only at a line's
        // start.
        if (indexFile.FindNext("L" + id.substr(2, 4))) {
            std::string line;
            indexFile.ReadLn(line);
            const std::string_view keys = TrimBlanks(std::string_view(line).substr(5));
            // Keys are three characters long, two digits and a category letter: "03a05b" holds
            // "03a" and "05b". An incomplete rest is ignored.
            for (size_t k = 0; k + 3 <= keys.size(); k += 3) {
                const int letter = keys[k + 2] - 'a';
                if (keys.substr(k, 2) != std::string_view(id).substr(0, 2) || letter < 0 ||
                    letter >= kMaxCategories)
                    continue;
                // A category given by the caller limits this first look-up to that category.
                if (!info.Category.empty() && Categories[letter] != info.Category)
                    continue;
                lists[letter].Add(id);
                listed = true;
            }
        }
        TExtendedMatches candidates;
        if (listed)
            FilterIDs(info, lists, candidates);
        size_t exact = 0;
        // Only exact matches count here. Similar ones are found again by the second pass, whose
        // window of lengths includes this one.
        for (const auto& candidate : candidates)
            if (candidate.Exact && exact < matches.size())
                matches[exact++] = candidate.Match;
        if (exact > 0)
            return exact == 1 ? 0 : 1;
        // The open index file is handed on and read from its beginning again.
        return FindInexactMatches(discSeconds(id), tracks, info, matches, indexFile);
    } catch (const std::exception&) {
        return -1;
    }
}

int TLocalCDDB::FindInexactMatches(int seconds, int trackCount, const TCDInfo& info,
                                   TLocalMatchArray& matches, TSearchFile& indexFile) {
    // At 0.65 percent a disc of 4000 seconds is compared with those from 3974 to 4026 seconds.
    const int64_t low = roundHalfEven((1 - LengthTolerance / 100) * seconds);
    const int64_t high = roundHalfEven((1 + LengthTolerance / 100) * seconds);
    // The lines are sorted by length: one pass from the first line in the window
    // to the first line past it.
    TIDLists lists;
    std::string line;
    indexFile.SetFilePos(0);
    while (!indexFile.Eof()) {
        indexFile.ReadLn(line);
        // The digits are checked first because hexValue accepts any character.
        if (line.size() < 5 || line[0] != 'L' || !std::all_of(line.begin() + 1, line.begin() + 5, isHex))
            continue;
        const int lineSeconds = hexValue(std::string_view(line).substr(1, 4));
        if (lineSeconds < low)
            continue;
        if (lineSeconds > high)
            break;
        const std::string_view keys = TrimBlanks(std::string_view(line).substr(5));
        for (size_t k = 0; k + 3 <= keys.size(); k += 3) {
            const int letter = keys[k + 2] - 'a';
            if (letter < 0 || letter >= kMaxCategories)
                continue;
            // The id is put together again from its three parts: key "03a" on line "L00c6" in the
            // index for 2 tracks gives 0300c602. A key with other characters gives an empty id and
            // is passed over.
            const std::string id =
                NormalisedDiscId(std::string(keys.substr(k, 2)) + line.substr(1, 4) + hexText(trackCount, 2));
            if (!id.empty())
                lists[letter].Add(id);
        }
    }
    TExtendedMatches candidates;
    if (FilterIDs(info, lists, candidates) == 0)
        return -1;
    // Candidates beyond the size of the array are dropped.
    for (size_t i = 0; i < candidates.size() && i < matches.size(); ++i) matches[i] = candidates[i].Match;
    // Even a single candidate gives 1, since 0 is reserved for an exact match.
    return 1;
}

}  // namespace sv

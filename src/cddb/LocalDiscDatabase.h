#pragma once
// The local CD database: xmcd entries in a folder tree, one folder per
// category, either one file per disc (UNIX layout) or range files holding many
// entries each (Windows layout), with a category list "cat.idx", one track
// index file per track count ("01.idx" to "99.idx") and a log "index.log".
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cddb/Xmcd.h"

namespace sv {

class TSearchFile;

constexpr int kMaxCategories = 26;
constexpr size_t kCategoryNameLength = 40;
constexpr int kLongestIndexedDisc = 5400;  // seconds

// One match found in the local database.
struct TMatch {
    std::string Category;
    std::string DiscID;
};
using TLocalMatchArray = std::array<TMatch, 100>;

struct TExtendedMatch {
    TMatch Match;
    bool Exact = false;
};
using TExtendedMatches = std::vector<TExtendedMatch>;

using TID = std::string;

// A sorted set of disc ids.
class TIDList {
  public:
    TIDList() { IDs.reserve(10); }
    void Add(const TID& id);
    void Reset();
    int32_t Count() const { return static_cast<int32_t>(IDs.size()); }

    std::vector<TID> IDs;
};
using TIDLists = std::array<TIDList, kMaxCategories>;

// A plain folder name: not empty, at most 40 characters, no separator or
// control character, neither "." nor "..".
bool IsPlainCategory(const std::string& category);
// Eight hexadecimal digits, lower-cased; empty when `id` is no disc id.
std::string NormalisedDiscId(const std::string& id);

class TLocalCDDB {
  public:
    // On the current folder with the default tolerances.
    TLocalCDDB();
    // Tolerances 0, no version text.
    explicit TLocalCDDB(const std::string& path);

    // Reads "cat.idx" of the folder at once.
    void SetCDDBPath(const std::string& path);
    void SetVersion(const std::string& version) { Version = version; }
    void SetTolerance(double lengthTolerance, double trackTolerance, double totalTolerance);

    // >= 0 bytes written; -1 no or a bad category or disc id; -2 the category
    // folder cannot be made; -3 the entry file cannot be made; -4 written short.
    int WriteCDData(const TCDInfo& info);
    // 0 or -4 from the parse; -1 no or a bad category or disc id; -2 the range
    // file cannot be opened; -3 the entry is missing or cannot be read. The
    // record's TOC is kept.
    int ReadCDData(TCDInfo& info);
    // Rewrites "cat.idx" and every track index file from the folder tree.
    void IndexDatabase();
    // Matches into `matches` (entries after the last one keep what they held):
    // 0 one exact match; 1 several exact, or inexact matches; -1 none; -2 no category list.
    int FindMatches(const TCDInfo& info, TLocalMatchArray& matches);

    bool FindCatNames();
    // The range file (name only) of the category folder covering the disc id; empty when none.
    std::string FindFileName(const TCDInfo& info) const;
    // 0 no match, 1 exact, 2 within the tolerances.
    int IsMatch(const TCdToc& candidate, const TCdToc& disc) const;
    // Reads each listed entry and keeps those whose TOC matches the disc's; their number.
    int FilterIDs(const TCDInfo& info, TIDLists& lists, TExtendedMatches& matches);
    // Appends the text unchanged; false (reported through OnError) when it cannot.
    bool AppendIntoLog(const std::string& fileName, const std::string& text);

    double TrackTolerance = 0;
    double TotalTolerance = 0;
    double LengthTolerance = 0;
    std::array<std::string, kMaxCategories> Categories;
    bool CategoriesFound = false;
    std::string CDDBPath;  // always with a trailing "/"
    bool WindowsFormat = false;
    std::string Version;
    // What the user must be told: a caption and a text.
    std::function<void(const std::string& caption, const std::string& text)> OnError;

  private:
    class TrackIndex;

    int InternalReadCDData(TCDInfo& info, bool keepToc, TSearchFile& rangeFile);
    int FindInexactMatches(int discSeconds, int trackCount, const TCDInfo& info, TLocalMatchArray& matches,
                           TSearchFile& indexFile);
    void IndexDirectory(const std::string& folder, int category, TrackIndex& index);
    void IndexFile(const std::string& folder, const std::string& discId, char letter, TrackIndex& index);
    void IndexWindowsFiles(const std::string& folder, const std::string& rangeFile, char letter,
                           TrackIndex& index);
    void InsertIntoIndex(const std::string& folder, const std::string& discId, char letter);
    // Logs a disc too long to index; true when it is.
    bool tooLongToIndex(const std::string& folder, const std::string& discId, int seconds);
    std::vector<std::string> ListCategoryFolders();
    std::string categoryFolder(const std::string& category) const { return CDDBPath + category + "/"; }
    std::string trackIndexPath(int trackCount) const;
    int letterOf(const std::string& category) const;
};

}  // namespace sv

#pragma once
// The text tools that edit selected cells of the tag editor and the two
// renaming windows: adding and deleting characters, trimming blanks, and the
// autoreplace list. Positions and counts are in characters, so no edit ever
// splits a multi-byte character.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

class SettingsStore;

// Which ends the trim-spaces tool trims; stored as the index.
enum class TrimFrom : int32_t { Beginning = 0, End = 1, Both = 2 };

struct TrimOptions {
    bool betweenWords = true;
    TrimFrom from = TrimFrom::Both;
};

// Trims characters up to the blank (control characters included) at the ends
// the options name; then, with betweenWords, collapses runs of blanks.
std::string TrimSpaces(std::string_view text, const TrimOptions& options);

enum class SymbolPlace { Beginning, Position, End };

// Inserts `symbols` so that they begin at character `position` (1 is the
// start; a position beyond the end appends them).
std::string AddSymbols(std::string_view text, std::string_view symbols, SymbolPlace place, int64_t position);
// Removes `count` characters at the beginning, the end, or from character
// `position` on as far as the text reaches (position 0 or beyond the end
// removes nothing).
std::string DeleteSymbols(std::string_view text, int64_t count, SymbolPlace place, int64_t position);

TrimOptions ReadTrimOptions(const SettingsStore& store);
void WriteTrimOptions(SettingsStore& store, const TrimOptions& options);

// The autoreplace list: pairs applied in order, each to the result of the one before.
struct ReplacePair {
    std::string find;
    std::string replace;
    friend bool operator==(const ReplacePair&, const ReplacePair&) = default;
};

struct ReplaceList {
    std::vector<ReplacePair> pairs;
    bool caseSensitive = false;
};

// "%20" and "_" both become a blank.
ReplaceList DefaultReplaceList();
std::string ApplyReplaceList(std::string_view text, const ReplaceList& list);
// What OK leaves of the list: with more than one pair, pairs whose two texts are
// empty go; an empty list gets one empty pair back.
void TidyReplaceList(std::vector<ReplacePair>& pairs);

// A stored count of 0 (or none) keeps the starting list.
ReplaceList ReadReplaceList(const SettingsStore& store);
void WriteReplaceList(SettingsStore& store, const ReplaceList& list);

}  // namespace sv

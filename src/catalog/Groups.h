#pragma once
// The groups panel without its widgets: the value list of a group kind, read
// from the master grid `sgtmp`, and the filtered view `sg` built from the
// master rows that match the chosen values.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

// The entries of the kind list, in their order.
enum GroupKind : int {
    gkAll = 0,
    gkArtist,
    gkComposer,
    gkTitleLetter,
    gkAlbum,
    gkYear,
    gkGenre,
    gkRating,
    gkFileType,
    gkFolder,
};
inline constexpr int GroupKindCount = gkFolder + 1;

// The kind of the value list last filled, and the value list item the search
// box found (-1: none).
inline int GroupKindIndex = gkAll;
inline int GroupSearchIndex = -1;

// Every value list item, drawn and searched in steps of this height.
inline constexpr int GroupItemHeight = 17;

// The distinct values of `kind` over the master rows, sorted without regard
// to letter case; values that differ only in case are listed once, in the
// form met first. Folders are paths and stay apart when their case differs.
// `sourceFolder` is the folder the catalog was scanned from (may be empty).
// Empty for gkAll and for the empty catalog.
std::vector<std::string> CollectGroupValues(const platform::StringGrid& sgtmp, GroupKind kind,
                                            std::string_view sourceFolder);

// The master rows that match any of `values`: the rows of the first value in
// master order, then those of the next value not listed yet, and so on, so
// that overlapping folder values list a row once.
std::vector<int> MatchGroupRows(const platform::StringGrid& sgtmp, GroupKind kind,
                                std::span<const std::string> values, std::string_view sourceFolder);

// The view becomes exactly the given master rows (catalog columns), each
// carrying its master row number in ccMasterRow.
void FillFilteredView(platform::StringGrid& sg, const platform::StringGrid& sgtmp,
                      std::span<const int> masterRows);

// The first item from `from` on whose upper-cased text contains the
// upper-cased `needle`; -1 when none does or the needle is empty.
int FindGroupValue(std::span<const std::string> items, std::string_view needle, int from = 0);

// The top item that shows `found` at the bottom of a list `listHeight`
// pixels high; may be negative.
inline int GroupListTopFor(int found, int listHeight) {
    return found - listHeight / GroupItemHeight + 1;
}

}  // namespace sv

/*
 * Looks up the column names through a table of text keys and writes them into the header rows of
 * grids. TitleColumns picks from the finished list by item number, so after a language change the
 * list must be read again before the grids are titled.
 */
#include "lang/ColumnHeaderTexts.h"

#include "lang/TextKeys.h"

namespace sv {

namespace {

// The position is the item number, so the order must match ColumnHeaderItem: ColumnTagsVersion
// stands at 23, as chTagsVersion does. A missing entry would compile as a null pointer, which
// ReadColumnHeaderTexts dereferences.
constexpr std::array<const TextKey*, ColumnHeaderTextCount> HeaderKeys = {
    &texts::ColumnArtist,      &texts::ColumnTitle,       &texts::ColumnAlbum,
    &texts::ColumnYear,        &texts::ColumnTrack,       &texts::ColumnGenre,
    &texts::ColumnComment,     &texts::ColumnComposer,    &texts::ColumnOrigArtist,
    &texts::ColumnCopyright,   &texts::ColumnURL,         &texts::ColumnEncodedBy,
    &texts::ColumnLyrics,      &texts::ColumnImage,       &texts::ColumnImageComment,
    &texts::ColumnUserField,   &texts::ColumnRating,      &texts::ColumnBitrate,
    &texts::ColumnFrequency,   &texts::ColumnDuration,    &texts::ColumnFileName,
    &texts::ColumnFilePath,    &texts::ColumnFileSize,    &texts::ColumnTagsVersion,
    &texts::ColumnNewFileName, &texts::ColumnOldFileName, &texts::ColumnStatus,
    &texts::ColumnFoundAt,
};

}  // namespace

ColumnHeaderTexts ReadColumnHeaderTexts() {
    ColumnHeaderTexts list;
    for (size_t i = 0; i < list.size(); ++i) list[i] = Text(*HeaderKeys[i]);
    return list;
}

void TitleColumns(platform::StringGrid& grid, std::span<const int> items, const ColumnHeaderTexts& texts) {
    // Stops at the shorter of the item list and the grid. Each item must be 0 to 27, as the index
    // into the texts is not checked.
    for (size_t col = 0; col < items.size() && static_cast<int>(col) < grid.colCount(); ++col)
        grid.setCell(static_cast<int>(col), 0, texts[static_cast<size_t>(items[col])]);
}

}  // namespace sv

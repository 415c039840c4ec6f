#pragma once
// One row per catalog column, in CatalogColumn order: which tag field a file
// read fills it from and a tag write takes from it, its name in a language,
// its titles before a language names it, whether a first run shows it, and
// since which catalog file layout it is stored.
#include <algorithm>
#include <array>

#include "catalog/CatalogColumn.h"
#include "formats/records/FileTags.h"
#include "lang/TextKeys.h"

namespace sv {

inline constexpr int NoTagField = -1;
// Stored by no catalog file.
inline constexpr int NotStored = 0;

struct CatalogColumnRow {
    CatalogColumn column;
    int tagField;                // a TagField, or NoTagField
    const TextKey* headerKey;    // section "ColumnsHeaders"; null for columns the user never sees
    const char* defaultHeader;   // the grid's title until a language names it
    const char* chooserCaption;  // the column chooser's entry
    bool shownByDefault;         // on a first run, before the chooser's choice was stored
    int sinceFileColumns;        // the column count of the first file layout holding it, or NotStored
};

inline constexpr CatalogColumnRow CatalogColumns[] = {
    {ccArtist, tfArtist, &texts::ColumnArtist, "Artist", "Artist", true, 24},
    {ccTitle, tfTitle, &texts::ColumnTitle, "Title", "Title", true, 24},
    {ccAlbum, tfAlbum, &texts::ColumnAlbum, "Album", "Album", true, 24},
    {ccYear, tfYear, &texts::ColumnYear, "Year", "Year", true, 24},
    {ccTrack, tfTrack, &texts::ColumnTrack, "Track", "Track", true, 24},
    {ccGenre, tfGenre, &texts::ColumnGenre, "Genre", "Genre", true, 24},
    {ccComment, tfComment, &texts::ColumnComment, "Comment", "Comment", false, 24},
    {ccComposer, tfComposer, &texts::ColumnComposer, "Composer", "Composer", false, 24},
    {ccOrigArtist, tfOrigArtist, &texts::ColumnOrigArtist, "Orig. Artist", "Original Artist", false, 24},
    {ccCopyright, tfCopyright, &texts::ColumnCopyright, "Copyright", "Copyright", false, 24},
    {ccURL, tfURL, &texts::ColumnURL, "URL", "URL", false, 24},
    {ccEncodedBy, tfEncodedBy, &texts::ColumnEncodedBy, "Encoded by", "Encoded by", false, 24},
    {ccLyrics, tfLyrics, &texts::ColumnLyrics, "Lyrics", "Lyrics", false, 24},
    {ccImage, tfPictures, &texts::ColumnImage, "Image", "Image", false, 24},
    {ccImageComment, tfPictureDescs, &texts::ColumnImageComment, "Image Comment", "Image Comment", false, 24},
    {ccUserField, NoTagField, &texts::ColumnUserField, "User Field", "User Field", false, 24},
    {ccRating, tfRating, &texts::ColumnRating, "Rating", "Rating", true, 25},
    {ccBitrate, NoTagField, &texts::ColumnBitrate, "Bitrate", "Bitrate", true, 24},
    {ccFrequency, NoTagField, &texts::ColumnFrequency, "Frequency", "Frequency", true, 24},
    {ccDuration, NoTagField, &texts::ColumnDuration, "Duration", "Duration", true, 24},
    {ccFileName, NoTagField, &texts::ColumnFileName, "File Name", "File Name", true, 24},
    {ccFilePath, NoTagField, &texts::ColumnFilePath, "File Path", "File Path", true, 24},
    {ccFileSize, NoTagField, &texts::ColumnFileSize, "File Size", "File Size", true, 24},
    {ccFileDate, NoTagField, nullptr, nullptr, nullptr, false, 24},
    {ccChanged, NoTagField, nullptr, nullptr, nullptr, false, 24},
    {ccMasterRow, NoTagField, nullptr, nullptr, nullptr, false, NotStored},
};

consteval bool CatalogColumnsFollowTheirOrder() {
    for (int i = 0; i < static_cast<int>(std::size(CatalogColumns)); ++i) {
        const CatalogColumnRow& row = CatalogColumns[i];
        const bool user = i < CatalogUserColumnCount;
        const bool stored = i < CatalogFileColumnCount;
        if (row.column != i || (row.defaultHeader != nullptr) != user ||
            (row.chooserCaption != nullptr) != user || (row.sinceFileColumns != NotStored) != stored)
            return false;
    }
    return std::size(CatalogColumns) == CatalogMasterColumnCount;
}
static_assert(CatalogColumnsFollowTheirOrder(),
              "one row per column in column order; the user columns titled, the file columns stored");

constexpr const CatalogColumnRow& CatalogColumnOf(int column) {
    return CatalogColumns[column];
}

// The oldest catalog file layout read: its column count.
inline constexpr int OldestCatalogFileColumns = [] {
    int oldest = CatalogFileColumnCount;
    for (const CatalogColumnRow& row : CatalogColumns)
        if (row.sinceFileColumns != NotStored)
            oldest = std::min(oldest, row.sinceFileColumns);
    return oldest;
}();

// Whether `columns` is the column count of a layout some file was written in:
// exactly the columns stored since that layout or before.
constexpr bool IsCatalogFileLayout(int columns) {
    int stored = 0;
    for (const CatalogColumnRow& row : CatalogColumns)
        if (row.sinceFileColumns != NotStored && row.sinceFileColumns <= columns)
            ++stored;
    return columns >= OldestCatalogFileColumns && stored == columns;
}

// The columns a file read fills from the tags and a tag write takes back, with their fields.
struct TagColumn {
    CatalogColumn column;
    TagField field;
};
inline constexpr auto CatalogTagColumns = [] {
    constexpr auto count = std::ranges::count_if(
        CatalogColumns, [](const CatalogColumnRow& row) { return row.tagField != NoTagField; });
    std::array<TagColumn, count> columns{};
    size_t i = 0;
    for (const CatalogColumnRow& row : CatalogColumns)
        if (row.tagField != NoTagField)
            columns[i++] = {row.column, static_cast<TagField>(row.tagField)};
    return columns;
}();

}  // namespace sv

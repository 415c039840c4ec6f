#pragma once
// Column indices of the catalog grids `sg` (view) and `sgtmp` (master); row 0
// is the header row. The header cells of the two hidden catalog-data columns
// hold catalog-wide values: the scanned folder and the sub-folder mark.
namespace sv {

enum CatalogColumn : int {
    ccArtist = 0,
    ccTitle,
    ccAlbum,
    ccYear,
    ccTrack,
    ccGenre,
    ccComment,
    ccComposer,
    ccOrigArtist,
    ccCopyright,
    ccURL,
    ccEncodedBy,
    ccLyrics,
    ccImage,
    ccImageComment,
    ccUserField,
    ccRating,
    ccBitrate,
    ccFrequency,
    ccDuration,
    ccFileName,
    ccFilePath,
    ccFileSize,
    ccFileDate,
    ccChanged,
    ccMasterRow,
};

// `sg` is made with the 23 user columns; a loaded catalog has 25 (the file
// date and changed mark stay hidden); `sgtmp` always has 26.
inline constexpr int CatalogUserColumnCount = ccFileSize + 1;
inline constexpr int CatalogFileColumnCount = ccChanged + 1;
inline constexpr int CatalogMasterColumnCount = ccMasterRow + 1;

// Header cells (column, row 0) of the catalog-wide data.
inline constexpr int CatalogSourceFolderColumn = ccFileDate;
inline constexpr int ScanSubfoldersColumn = ccChanged;

inline constexpr char ChangedMark[] = "+";

// Headers of the user columns before a language gives them their texts.
inline constexpr const char* CatalogDefaultHeaders[CatalogUserColumnCount] = {
    "Artist",    "Title",    "Album",         "Year",       "Track",    "Genre",
    "Comment",   "Composer", "Orig. Artist",  "Copyright",  "URL",      "Encoded by",
    "Lyrics",    "Image",    "Image Comment", "User Field", "Rating",   "Bitrate",
    "Frequency", "Duration", "File Name",     "File Path",  "File Size"};

}  // namespace sv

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

// `sg` is made with the user columns (ccArtist to ccFileSize); a loaded catalog
// has the file columns (the file date and changed mark stay hidden); `sgtmp`
// always has the master columns. What each column holds: catalog/CatalogColumnRows.
inline constexpr int CatalogUserColumnCount = ccFileSize + 1;
inline constexpr int CatalogFileColumnCount = ccChanged + 1;
inline constexpr int CatalogMasterColumnCount = ccMasterRow + 1;

// Header cells (column, row 0) of the catalog-wide data.
inline constexpr int CatalogSourceFolderColumn = ccFileDate;
inline constexpr int ScanSubfoldersColumn = ccChanged;

inline constexpr char ChangedMark[] = "+";

}  // namespace sv

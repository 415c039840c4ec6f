#pragma once
// The columns of the tag editor's two grids. Row r of one grid is the same file
// as row r of the other; row 0 is the header row.
namespace sv {

// The extended-tag grid `sg`: the fifteen tag texts in catalog column order,
// then the row's tag kind and where its file lies.
enum TagEditColumn : int {
    teArtist = 0,
    teTitle = 1,
    teAlbum = 2,
    teYear = 3,
    teTrack = 4,
    teGenre = 5,
    teComment = 6,
    teComposer = 7,
    teOrigArtist = 8,
    teCopyright = 9,
    teURL = 10,
    teEncodedBy = 11,
    teLyrics = 12,
    teImage = 13,
    teImageComment = 14,
    teTagsVersion = 15,
    teFileName = 16,
    teFilePath = 17,
};
inline constexpr int TagEditColumnCount = 18;
inline constexpr int TagEditTagTextCount = 15;

// The ID3v1 grid `sgid3v1`; `v1CatalogRow` is hidden.
enum TagEditV1Column : int {
    v1Artist = 0,
    v1Title = 1,
    v1Album = 2,
    v1Year = 3,
    v1Track = 4,
    v1Genre = 5,
    v1Comment = 6,
    v1TagsVersion = 7,
    v1FileName = 8,
    v1FilePath = 9,
    v1CatalogRow = 10,
};
inline constexpr int TagEditV1ColumnCount = 11;
inline constexpr int TagEditV1TextCount = 7;

}  // namespace sv

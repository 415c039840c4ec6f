#pragma once
// The columns of the tag editor's two grids. Row r of one grid is the same file
// as row r of the other; row 0 is the header row.
#include "formats/records/FileTags.h"

namespace sv {

// The extended-tag grid `sg`: the tag texts up to the pictures' descriptions,
// one column per field in TagField order, then the row's tag kind and where its
// file lies.
enum TagEditColumn : int {
    teArtist = tfArtist,
    teTitle = tfTitle,
    teAlbum = tfAlbum,
    teYear = tfYear,
    teTrack = tfTrack,
    teGenre = tfGenre,
    teComment = tfComment,
    teComposer = tfComposer,
    teOrigArtist = tfOrigArtist,
    teCopyright = tfCopyright,
    teURL = tfURL,
    teEncodedBy = tfEncodedBy,
    teLyrics = tfLyrics,
    teImage = tfPictures,
    teImageComment = tfPictureDescs,
    teTagsVersion,
    teFileName,
    teFilePath,
};
inline constexpr int TagEditColumnCount = teFilePath + 1;
inline constexpr int TagEditTagTextCount = teTagsVersion;

// The ID3v1 grid `sgid3v1`; `v1CatalogRow` is hidden.
enum TagEditV1Column : int {
    v1Artist = tfArtist,
    v1Title = tfTitle,
    v1Album = tfAlbum,
    v1Year = tfYear,
    v1Track = tfTrack,
    v1Genre = tfGenre,
    v1Comment = tfComment,
    v1TagsVersion,
    v1FileName,
    v1FilePath,
    v1CatalogRow,
};
inline constexpr int TagEditV1ColumnCount = v1CatalogRow + 1;
inline constexpr int TagEditV1TextCount = v1TagsVersion;

// The column of a field in each grid: the extended grid holds Artist to
// PictureDescs, the ID3v1 grid Artist to Comment.
constexpr TagEditColumn TagEditColumnOf(TagField field) {
    return static_cast<TagEditColumn>(field);
}
constexpr TagEditV1Column TagEditV1ColumnOf(TagField field) {
    return static_cast<TagEditV1Column>(field);
}

}  // namespace sv

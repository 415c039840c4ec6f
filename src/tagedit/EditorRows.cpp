#include "tagedit/EditorRows.h"

#include <algorithm>

#include "formats/dispatch/FileDispatch.h"
#include "platform/Paths.h"
#include "tagedit/TagKinds.h"

namespace sv {

namespace {

using platform::StringGrid;

std::array<std::string, TagEditTagTextCount> ExtendedTexts(const StructTags& t) {
    return {t.Artist,     t.Title,     t.Album, t.Year,      t.Track,  t.Genre,    t.Comment,     t.Composer,
            t.OrigArtist, t.Copyright, t.URL,   t.EncodedBy, t.Lyrics, t.Pictures, t.PictureDescs};
}

std::array<std::string, TagEditV1TextCount> ID3v1Texts(const StructTags& t) {
    return {t.Artist, t.Title, t.Album, t.Year, t.Track, t.Genre, t.Comment};
}

// A reader's failure keeps what it put into the record so far.
void ReadInto(StructTags& tags, const std::string& path, const std::string& extension, ID3ReadMode mode,
              std::string_view pictureSizeWord) {
    ResetTags(tags);
    try {
        ReadFileTags(path, extension, mode, tags, pictureSizeWord);
    } catch (...) {
    }
}

}  // namespace

EditorRowTags ReadEditorRowTags(const std::string& path, std::string_view pictureSizeWord) {
    EditorRowTags row;
    const std::string extension = LowerCaseExtension(path);
    StructTags tags;
    tags.TagKind = TagKind::NoTags;
    ReadInto(tags, path, extension, irmID3v2, pictureSizeWord);
    const bool hasTag2 = tags.HasTag;
    if (hasTag2) {
        if (tags.TagKind != TagKind::ID3v1)
            row.extended = ExtendedTexts(tags);
        else
            row.id3v1 = ID3v1Texts(tags);
    }
    if (tags.TagKind == TagKind::ID3v2 || tags.TagKind == TagKind::NoTags) {
        ReadInto(tags, path, extension, irmID3v1, pictureSizeWord);
        if (tags.HasTag) {
            row.id3v1 = ID3v1Texts(tags);
            row.kind = hasTag2 ? TagKind::ID3v1v2 : TagKind::ID3v1;
        } else {
            row.kind = hasTag2 ? std::string(TagKind::ID3v2) : tags.TagKind;
        }
    } else {
        row.kind = hasTag2 ? tags.TagKind : std::string(TagKind::NoTags);
    }
    if (row.kind.empty())
        row.kind = TagKind::NoTags;
    return row;
}

int FirstFreeEditorRow(const StringGrid& sg) {
    const int rows = sg.rowCount();
    return rows == 2 && sg.cellView(teFileName, 1).empty() ? 1 : rows;
}

void WriteEditorRow(StringGrid& sg, StringGrid& sgid3v1, int row, const std::string& path,
                    const EditorRowTags& tags) {
    const std::string catalogRow = sgid3v1.cell(v1CatalogRow, row);
    const std::string name = platform::extractFileName(path);
    const std::string folder = platform::extractFilePath(path);
    std::array<std::string_view, TagEditColumnCount> cells{};
    std::copy(tags.extended.begin(), tags.extended.end(), cells.begin());
    cells[teTagsVersion] = tags.kind;
    cells[teFileName] = name;
    cells[teFilePath] = folder;
    sg.setRowCells(row, cells);
    std::array<std::string_view, TagEditV1ColumnCount> v1{};
    std::copy(tags.id3v1.begin(), tags.id3v1.end(), v1.begin());
    v1[v1TagsVersion] = tags.kind;
    v1[v1FileName] = name;
    v1[v1FilePath] = folder;
    v1[v1CatalogRow] = catalogRow;
    sgid3v1.setRowCells(row, v1);
}

void CutUnfilledEditorRows(StringGrid& sg, StringGrid& sgid3v1) {
    int end = 1;
    while (end < sgid3v1.rowCount() && !sgid3v1.cellView(v1TagsVersion, end).empty()) ++end;
    sg.setRowCount(end);
    sgid3v1.setRowCount(end);
    if (sg.rowCount() <= 2) {
        sg.setRowCount(2);
        sgid3v1.setRowCount(2);
    }
}

std::string EditorRowPath(const StringGrid& sg, int row) {
    return sg.cell(teFilePath, row) + sg.cell(teFileName, row);
}

}  // namespace sv

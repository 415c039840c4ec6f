/*
 * Builds a row from the catalog or from the file's own tags, puts it into both grids and tracks
 * which cells are edited afterwards. Putting a row also keeps a baseline of its cells and its
 * file. Later steps compare against that baseline to find the cells to trim or write and to notice
 * a file that has changed. After a successful write the baseline must be renewed, or the row would
 * still count as changed.
 */
#include "rename/FileNameToTagRows.h"

#include <sys/stat.h>

#include "catalog/CatalogColumn.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/SeparateTags.h"
#include "formats/dispatch/WritableTags.h"
#include "platform/SafeFile.h"

namespace sv {

namespace {

constexpr RowBaselineLayout V1Baseline{FNameTagV1ColumnCount, ftV1Last};
constexpr RowBaselineLayout V2Baseline{FNameTagV2ColumnCount, FNameTagV2ColumnCount - 1};

// Bit c of the cells counted from `first`: the record's field c.
ChangedCells FromColumn(const ChangedCells& changed, int first) {
    // Shifting drops the folder and name bits: a change in sg1 column 4 is bit 4 before the shift
    // by 2 and bit 2, field 2, after it.
    return changed >> static_cast<size_t>(first);
}

template <size_t Count, size_t From>
std::array<std::string, Count> FirstTexts(const std::array<std::string, From>& texts) {
    // The ID3v1 fields are the leading ones in field order, so a plain prefix copy keeps each text
    // at its own index.
    static_assert(Count <= From);
    std::array<std::string, Count> first;
    std::copy_n(texts.begin(), Count, first.begin());
    return first;
}

}  // namespace

FNameTagRow FNameTagRowFromCatalog(const platform::StringGrid& view, int catalogRow) {
    FNameTagRow file;
    file.folder = view.cell(ccFilePath, catalogRow);
    file.name = view.cell(ccFileName, catalogRow);
    // Kept as text because it goes into a grid cell, from which the job later finds the catalog
    // row again.
    file.catalogRow = std::to_string(catalogRow);
    std::array<std::string, FNameTagV2FieldCount> texts;
    for (int field = 0; field < FNameTagV2FieldCount; ++field)
        texts[static_cast<size_t>(field)] = view.cell(ccArtist + field, catalogRow);
    file.id3v2 = texts;
    file.id3v1 = FirstTexts<FNameTagV1FieldCount>(texts);
    // Folder and name are joined without a separator, so the folder must end with its delimiter.
    file.file = platform::identityOfFile(file.folder + file.name);
    return file;
}

bool ReadFNameTagTags(const std::string& path, TagReadOptions options, FNameTagRow& row) {
    struct stat info {};
    // A folder or other non-regular file counts as missing too, and the row is then left
    // untouched.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Each tag on its own, as the tag editor reads them: a file's ID3v1 row
    // holds its own ID3v1 tag or nothing, never the texts of another tag.
    const EditorRowTags tags = ReadEditorRowTags(path, EnglishPictureSizeWord);
    row.file = tags.file;
    // With only an ID3v1 tag or none at all, id3v2 stays unset and its cells come out empty.
    const bool extended = tags.kind != TagKind::ID3v1 && tags.kind != TagKind::NoTags;
    if (options.id3v2 && extended)
        row.id3v2 = FirstTexts<FNameTagV2FieldCount>(tags.extended);
    if (options.id3v1 && KindAdmitsID3v1(tags.kind))
        row.id3v1 = tags.id3v1;
    else if (options.id3v1 && WritableTagsOf(LowerCaseExtension(path)).id3v1)
        row.id3v1 = ReadOwnID3v1(path);  // beside an APE tag
    return true;
}

void PutFNameTagRow(platform::StringGrid& sg1, platform::StringGrid& sg2, int row, const FNameTagRow& file) {
    // These views point into the row passed in, and whatever is not assigned stays an empty text.
    std::array<std::string_view, FNameTagV1ColumnCount> first{};
    first[ftPath] = file.folder;
    first[ftName] = file.name;
    first[ftCatalogRow] = file.catalogRow;
    if (file.id3v1)
        for (size_t i = 0; i < file.id3v1->size(); ++i) first[ftV1First + i] = (*file.id3v1)[i];
    sg1.setRowCells(row, first);
    std::array<std::string_view, FNameTagV2ColumnCount> second{};
    second[0] = file.name;
    if (file.id3v2)
        for (size_t i = 0; i < file.id3v2->size(); ++i) second[1 + i] = (*file.id3v2)[i];
    sg2.setRowCells(row, second);
    // Must follow the cell writes: the baseline is taken from the cells now in the grid, so a row
    // just put counts as unchanged.
    KeepRowBaseline(sg1, row, V1Baseline, file.file);
    KeepRowBaseline(sg2, row, V2Baseline, file.file);
}

ChangedCells ChangedFNameTagV1Cells(const platform::StringGrid& sg1, int row) {
    return FromColumn(ChangedCellsOf(sg1, row, V1Baseline), ftV1First);
}

ChangedCells ChangedFNameTagV2Cells(const platform::StringGrid& sg2, int row) {
    return FromColumn(ChangedCellsOf(sg2, row, V2Baseline), 1);
}

void TrimChangedFNameTagCells(platform::StringGrid& sg1, platform::StringGrid& sg2,
                              const TrimOptions& options) {
    const auto trim = [&options](platform::StringGrid& grid, int first, int count,
                                 const ChangedCells& changed, int row) {
        for (int field = 0; field < count; ++field) {
            if (!changed[static_cast<size_t>(field)])
                continue;
            const std::string text = TrimSpaces(grid.cellView(first + field, row), options);
            // Writes only when trimming altered the text.
            if (text != grid.cellView(first + field, row))
                grid.setCell(first + field, row, text);
        }
    };
    platform::GridUpdate update1(sg1);
    platform::GridUpdate update2(sg2);
    // Starts below the header and stops at the shorter grid, as the two are read row for row.
    for (int row = 1; row < std::min(sg1.rowCount(), sg2.rowCount()); ++row) {
        trim(sg1, ftV1First, FNameTagV1FieldCount, ChangedFNameTagV1Cells(sg1, row), row);
        trim(sg2, 1, FNameTagV2FieldCount, ChangedFNameTagV2Cells(sg2, row), row);
    }
}

bool IsFNameTagFileAsTaken(const platform::StringGrid& sg1, int row, const std::string& path) {
    // Asking sg1 is enough, since both grids are given the same file identity with each baseline.
    return IsFileAsTaken(sg1, row, V1Baseline, path);
}

void KeepFNameTagRowWritten(platform::StringGrid& sg1, platform::StringGrid& sg2, int row,
                            const std::string& path) {
    // Looked up after the write, which itself changes the file; with the old identity the next
    // save would refuse the row as changed since it was read.
    const std::optional<platform::FileIdentity> file = platform::identityOfFile(path);
    KeepRowBaseline(sg1, row, V1Baseline, file);
    KeepRowBaseline(sg2, row, V2Baseline, file);
}

std::vector<std::string> ListedFNameTagPaths(const platform::StringGrid& sg1) {
    return ListedPaths(sg1, ftPath, ftName);
}

}  // namespace sv

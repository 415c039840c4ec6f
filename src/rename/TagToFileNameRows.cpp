/*
 * Fills and empties the two grids of Tag to File Name, where one row number stands for the same
 * file in both. A TagFNameRow carries a file's texts: TagFNameRowFromCatalog builds one from
 * catalog cells, ReadTagFNameFields fills the fields from disk, and PutTagFNameRow writes it to
 * both grids. EmptyTagFNameGrids leaves one blank row, which FirstNewTagFNameRow recognises and
 * hands out again before the grid has to grow.
 */
#include "rename/TagToFileNameRows.h"

#include <sys/stat.h>

#include "catalog/CatalogColumn.h"
#include "catalog/CellTexts.h"
#include "formats/dispatch/FileDispatch.h"
#include "rename/RenameStatus.h"

namespace sv {

namespace {

constexpr const char* NameHeaders[RenameColumnCount] = {"File Path", "New File Name", "Old File Name",
                                                        "Status", ""};
// After the tag fields' captions.
constexpr const char* TechnicalHeaders[PatternFieldCount - PatternTagFieldCount] = {"Duration", "File Size",
                                                                                    "Bitrate", "Frequency"};
constexpr int NameWidths[RenameColumnCount] = {145, 225, 185, 117, 0};

// The size field holds megabytes without the catalog cell's unit, the same
// whether it came from a catalog row or from the file.
std::string SizeWithoutUnit(std::string_view sizeCell) {
    constexpr std::string_view unit = " MB";
    // "4.52 MB" becomes "4.52"; a text without the unit passes unchanged.
    if (sizeCell.ends_with(unit))
        sizeCell.remove_suffix(unit.size());
    return std::string(sizeCell);
}

bool FileExists(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a file counts, while a folder or a broken link does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void SetupTagFNameGrids(platform::StringGrid& names, platform::StringGrid& tags) {
    names.setColCount(RenameColumnCount);
    tags.setColCount(PatternFieldCount);
    for (int col = 0; col < RenameColumnCount; ++col) {
        names.setCell(col, 0, NameHeaders[col]);
        names.setColumnWidth(col, NameWidths[col]);
    }
    names.hideColumn(rcCatalogRow);
    for (int col = 0; col < PatternTagFieldCount; ++col) tags.setCell(col, 0, kTagFields[col].caption);
    for (int col = PatternTagFieldCount; col < PatternFieldCount; ++col)
        tags.setCell(col, 0, TechnicalHeaders[col - PatternTagFieldCount]);
    // Comes after the column counts are set, since it clears up to the last column.
    EmptyTagFNameGrids(names, tags);
}

TagFNameRow TagFNameRowFromCatalog(const platform::StringGrid& view, int catalogRow) {
    TagFNameRow file;
    file.folder = view.cell(ccFilePath, catalogRow);
    file.name = view.cell(ccFileName, catalogRow);
    file.catalogRow = std::to_string(catalogRow);
    // Relies on the catalog's tag columns following ccArtist in the order of the pattern fields:
    // field 3 is read from column ccArtist + 3.
    for (int field = 0; field < PatternTagFieldCount; ++field)
        file.fields[static_cast<size_t>(field)] = view.cell(ccArtist + field, catalogRow);
    file.fields[patDuration] = view.cell(ccDuration, catalogRow);
    file.fields[patFileSize] = SizeWithoutUnit(view.cell(ccFileSize, catalogRow));
    file.fields[patBitrate] = view.cell(ccBitrate, catalogRow);
    file.fields[patFrequency] = view.cell(ccFrequency, catalogRow);
    return file;
}

bool ReadTagFNameFields(const std::string& path, TagReadOptions options, TagFNameRow& row,
                        const CellFormat& format) {
    if (!FileExists(path))
        return false;
    StructTags tags;
    StructHeaderInfo info;
    ResetTags(tags);
    int tagFields = PatternTagFieldCount;
    // True when exactly one version is chosen; with both or neither the tags are read merged.
    const bool oneVersion = options.id3v1 != options.id3v2;
    ReadFileInfo(path, tags, info, EnglishPictureSizeWord,
                 oneVersion ? (options.id3v1 ? irmID3v1 : irmID3v2) : irmMerged);
    // Fields after the comment are not written in an ID3v1 read, so a row that already held
    // catalog values keeps them there.
    if (oneVersion && options.id3v1)
        tagFields = tfComment + 1;
    for (int field = 0; field < tagFields; ++field)
        row.fields[static_cast<size_t>(field)] = TagFieldText(tags, field);
    row.fields[patDuration] = info.Duration;
    row.fields[patFileSize] = SizeWithoutUnit(FileSizeText(info.SizeMB, format));
    row.fields[patBitrate] = info.BitRate;
    row.fields[patFrequency] = info.SampleRate;
    return true;
}

void PutTagFNameRow(platform::StringGrid& names, platform::StringGrid& tags, int row,
                    const TagFNameRow& file) {
    // Listed in column order: folder, new name, old name, status, catalog row. The new name starts
    // empty until a preview fills it.
    const std::string_view nameCells[RenameColumnCount] = {file.folder, "", file.name, "", file.catalogRow};
    names.setRowCells(row, nameCells);
    // A reused row may still carry the code and colour of its previous file. The reset must
    // precede the missing check, which sets a code of its own.
    names.setObject(rcStatus, row, platform::kNoGridObject);
    names.clearRowColor(row);
    if (file.missing)
        SetRenameStatus(names, row, RenameStatus::FileNotFound);
    std::array<std::string_view, PatternFieldCount> tagCells;
    for (size_t i = 0; i < tagCells.size(); ++i) tagCells[i] = file.fields[i];
    tags.setRowCells(row, tagCells);
}

std::vector<std::string> ListedPaths(const platform::StringGrid& grid, int folderColumn, int nameColumn) {
    std::vector<std::string> paths;
    for (int row = 1; row < grid.rowCount(); ++row) {
        std::string path = grid.cell(folderColumn, row) + grid.cell(nameColumn, row);
        // Blank rows are skipped, so an index in the result is not a row number: with row 1 blank,
        // row 2's path is at index 0.
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<std::string> ListedTagFNamePaths(const platform::StringGrid& names) {
    return ListedPaths(names, rcFilePath, rcOldName);
}

int FirstNewTagFNameRow(const platform::StringGrid& names) {
    // Two rows are the header and one data row, which is free if it has neither name nor folder.
    // With three files listed the row count is 4, and so is the next row.
    if (names.rowCount() == 2 && names.cellView(rcOldName, 1).empty() &&
        names.cellView(rcFilePath, 1).empty())
        return 1;
    return names.rowCount();
}

void EmptyTagFNameGrids(platform::StringGrid& names, platform::StringGrid& tags) {
    for (platform::StringGrid* grid : {&names, &tags}) {
        platform::GridUpdate update(*grid);
        // Keeps the header and one data row. That row can outlast the resize, so its texts,
        // attached objects and colour are each cleared; a leftover object would still be read as a
        // status.
        grid->setRowCount(2);
        grid->clearCells({0, 1, grid->colCount() - 1, 1});
        grid->clearObjects({0, 1, grid->colCount() - 1, 1});
        grid->clearRowColor(1);
    }
}

}  // namespace sv

#include "catalog/CatalogGrid.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogColumnRows.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/io/OpenedFile.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"

namespace sv {

namespace {

// The cells FillCatalogRow writes, ccArtist to ccChanged; ccUserField stays empty.
using CatalogRowTexts = std::array<std::string_view, CatalogFileColumnCount>;

void PutTagTexts(const StructTags& tags, CatalogRowTexts& cells) {
    for (const TagColumn& tagColumn : CatalogTagColumns)
        cells[tagColumn.column] = TagFieldText(tags, tagColumn.field);
}

}  // namespace

std::vector<std::string> CatalogRowFiles(const StringGrid& sg, const std::vector<int>& rows) {
    std::vector<std::string> files;
    files.reserve(rows.size());
    for (const int row : rows) files.push_back(sg.cell(ccFilePath, row) + sg.cell(ccFileName, row));
    return files;
}

bool IsCatalogEmpty(const StringGrid& sg) {
    return sg.rowCount() <= 1 || (sg.rowCount() == 2 && sg.cellView(ccFilePath, 1).empty());
}

int CatalogItemCount(const StringGrid& sg) {
    return IsCatalogEmpty(sg) ? 0 : sg.rowCount() - 1;
}

void FillCatalogRow(StringGrid& sg, const std::string& path, bool atRow, int& counter, int& cursor,
                    const CellFormat& format, StructTags& tags, StructHeaderInfo& info) {
    int row = 0;
    if (atRow) {
        row = cursor++;
    } else {
        const bool emptyCatalog = sg.rowCount() == 2 && sg.cellView(ccFilePath, 1).empty();
        if (!emptyCatalog)
            ++counter;
        row = counter - 1;
    }

    // A file the reader cannot read must not show the previous file's data.
    ResetTags(tags);
    info = StructHeaderInfo{};
    // One look at the file system gives size and date: a scan of many files
    // must not ask twice, and a scan that holds the file open already has them.
    // The size comes from there, so even a file no reader understands shows it.
    bool found = false;
    uint64_t size = 0;
    time_t written = 0;
    if (const std::shared_ptr<OpenedFile> opened = SharedFileRead::current(path);
        opened && opened->isOpen()) {
        found = true;
        size = opened->size();
        written = static_cast<time_t>(opened->identity().modifiedSeconds);
    } else if (struct stat file{}; ::stat(path.c_str(), &file) == 0) {
        found = true;
        size = static_cast<uint64_t>(file.st_size);
        written = file.st_mtime;
    }
    info.SizeMB = found ? SizeInMB(size) : 0;
    ReadFileInfo(path, tags, info, Text(texts::Bytes));

    CatalogRowTexts cells{};
    PutTagTexts(tags, cells);
    const size_t nameStart = platform::fileNameStart(path);
    const std::string fileSize = FileSizeText(info.SizeMB, format);
    const std::string fileDate = found ? FileDateTextAt(written, format) : std::string();
    cells[ccBitrate] = info.BitRate;
    cells[ccFrequency] = info.SampleRate;
    cells[ccDuration] = info.Duration;
    cells[ccFileName] = std::string_view(path).substr(nameStart);
    cells[ccFilePath] = std::string_view(path).substr(0, nameStart);
    cells[ccFileSize] = fileSize;
    cells[ccFileDate] = fileDate;
    if (row >= sg.rowCount()) {
        // A new row is written at once: written cell by cell, it would be moved
        // and packed again as it grows, and a scan writes one per file.
        sg.setRowCells(row, cells);
        return;
    }
    // The user field of a row read again stays as the user wrote it.
    for (int col = ccArtist; col <= ccChanged; ++col)
        if (col != ccUserField)
            sg.setCell(col, row, cells[static_cast<size_t>(col)]);
}

void ShowFileSizeAndDate(StringGrid& sg, int row, const std::string& path, const CellFormat& format) {
    struct stat file {};
    if (::stat(path.c_str(), &file) == 0)
        ShowFileSizeAndDate(sg, row, static_cast<uint64_t>(file.st_size), file.st_mtime, format);
}

void ShowFileSizeAndDate(StringGrid& sg, int row, uint64_t size, time_t modified, const CellFormat& format) {
    sg.setCell(ccFileSize, row, FileSizeText(SizeInMB(size), format));
    sg.setCell(ccFileDate, row, FileDateTextAt(modified, format));
}

void CopyCatalogToMaster(const StringGrid& sg, StringGrid& sgtmp) {
    platform::GridUpdate update(sgtmp);
    sgtmp.copyColumnsFrom(sg, ccArtist, ccChanged, platform::GridCopy::TextsAndObjects);
    // The rating pictures belong to the view; the master keeps the rating texts only.
    sgtmp.clearObjects({ccRating, 0, ccRating, sgtmp.rowCount() - 1});
}

void RestoreCatalogFromMaster(StringGrid& sg, const StringGrid& sgtmp) {
    // A view restored only in part must not pass for the whole catalog (a
    // save of it would lose rows): a failure goes to the caller.
    platform::GridUpdate update(sg);
    sg.copyColumnsFrom(sgtmp, ccArtist, ccChanged, platform::GridCopy::TextsAndObjects);
    // Links of an earlier filtered view must not outlive it.
    sg.clearCells({ccMasterRow, 0, ccMasterRow, sg.rowCount() - 1});
}

platform::KeptSelection KeepCatalogSelection(const StringGrid& sg) {
    return platform::KeptSelection(sg, {ccFilePath, ccFileName});
}

void EnsureEmptyCatalogRow(StringGrid& sg) {
    if (sg.rowCount() > 1)
        return;
    sg.setRowCount(2);
    sg.clearCells({0, 1, CatalogMasterColumnCount - 1, 1});
}

void ClearCatalogGrid(StringGrid& sg) {
    platform::GridUpdate update(sg);
    std::vector<std::string> headers;
    for (int col = 0; col < CatalogUserColumnCount; ++col) headers.push_back(sg.cell(col, 0));
    sg.clearCells({ccArtist, 0, ccChanged, sg.rowCount() - 1});
    for (int col = 0; col < CatalogUserColumnCount; ++col)
        sg.setCell(col, 0, headers[static_cast<size_t>(col)]);
}

void PrepareImportRows(const StringGrid& sg, StringGrid& rows) {
    rows.setColCount(sg.colCount());
    for (int col = 0; col < sg.colCount(); ++col) rows.setColumnWidth(col, sg.columnWidth(col));
    rows.setRowCount(2);
    for (int col = 0; col < CatalogUserColumnCount; ++col) rows.setCell(col, 0, sg.cellView(col, 0));
}

StringGrid::SelectionState UnhideCatalogColumns(StringGrid& sg) {
    StringGrid::SelectionState saved = sg.selectionState();
    sg.unhideAllColumns();
    sg.setColCount(CatalogFileColumnCount);
    sg.hideColumn(ccFileDate);
    sg.hideColumn(ccChanged);
    return saved;
}

void RehideCatalogColumns(StringGrid& sg, const std::function<bool(int column)>& shown,
                          const StringGrid::SelectionState& saved) {
    for (int col = 0; col < CatalogUserColumnCount && col < sg.colCount(); ++col)
        sg.setColumnHidden(col, !shown(col));
    sg.restoreSelection(saved);
}

bool CanEditTags(const std::string& path) {
    return IsTaggableFile(path);
}

}  // namespace sv

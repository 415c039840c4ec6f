#include "tagedit/EditorRows.h"

#include <algorithm>

#include "platform/Paths.h"

namespace sv {

using platform::StringGrid;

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
    MarkEditorRowSaved(sg, row);
    MarkEditorRowSaved(sgid3v1, row);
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

void RemoveEditorRows(StringGrid& sg, StringGrid& sgid3v1, std::vector<int> rows) {
    std::erase_if(rows, [&](int row) { return row < 1 || row >= sg.rowCount(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return;
    const platform::GridUpdate holdSg(sg);
    const platform::GridUpdate holdV1(sgid3v1);
    const int dataRows = sg.rowCount() - 1;
    if (dataRows == 1 || static_cast<int>(rows.size()) == dataRows) {
        for (StringGrid* grid : {&sg, &sgid3v1}) {
            grid->setRowCount(2);
            grid->clearCells({0, 1, grid->colCount() - 1, 1});
            grid->clearObjects({0, 1, grid->colCount() - 1, 1});
            grid->clearRowColor(1);
        }
        return;
    }
    // From the bottom up, one call per run of adjacent rows.
    size_t end = rows.size();
    while (end > 0) {
        size_t begin = end - 1;
        while (begin > 0 && rows[begin - 1] == rows[begin] - 1) --begin;
        const int count = static_cast<int>(end - begin);
        sg.removeRows(rows[begin], count);
        sgid3v1.removeRows(rows[begin], count);
        end = begin;
    }
}

namespace {

// The grids differ in width: the extended grid holds teTagsVersion, the ID3v1
// grid v1TagsVersion as the last text that reaches the file.
int LastSavedColumn(const StringGrid& grid) {
    return grid.colCount() == TagEditColumnCount ? int{teTagsVersion} : int{v1TagsVersion};
}

int FileNameColumn(const StringGrid& grid) {
    return grid.colCount() == TagEditColumnCount ? int{teFileName} : int{v1FileName};
}

uint64_t RowFingerprint(const StringGrid& grid, int row) {
    uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (int col = 0; col <= LastSavedColumn(grid); ++col) {
        for (const char c : grid.cellView(col, row)) add(static_cast<unsigned char>(c));
        add(0);  // "ab","c" and "a","bc" differ
    }
    return hash;
}

// Two objects of the row hold the 64 bits; object 0 means "none", so each
// half is stored with its top bit set.
constexpr int FingerprintColumnLow = 0;
constexpr int FingerprintColumnHigh = 1;
constexpr uint32_t StoredMark = 0x80000000u;

platform::GridObjectId StoredHalf(uint64_t half) {
    return static_cast<platform::GridObjectId>(static_cast<uint32_t>(half >> 1) | StoredMark);
}

}  // namespace

void MarkEditorRowSaved(StringGrid& grid, int row) {
    const uint64_t hash = RowFingerprint(grid, row);
    grid.setObject(FingerprintColumnLow, row, StoredHalf(hash & 0xFFFFFFFFu));
    grid.setObject(FingerprintColumnHigh, row, StoredHalf(hash >> 32));
}

bool IsEditorRowUnsaved(const StringGrid& grid, int row) {
    if (grid.cellView(FileNameColumn(grid), row).empty())
        return false;
    const uint64_t hash = RowFingerprint(grid, row);
    return grid.object(FingerprintColumnLow, row) != StoredHalf(hash & 0xFFFFFFFFu) ||
           grid.object(FingerprintColumnHigh, row) != StoredHalf(hash >> 32);
}

bool HasUnsavedEditorRows(const StringGrid& grid) {
    for (int row = 1; row < grid.rowCount(); ++row)
        if (IsEditorRowUnsaved(grid, row))
            return true;
    return false;
}

std::string EditorRowPath(const StringGrid& sg, int row) {
    return sg.cell(teFilePath, row) + sg.cell(teFileName, row);
}

}  // namespace sv

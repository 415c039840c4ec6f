/*
 * Keeps the tag editor's two grids in step, row for row, and tracks which rows hold edits their
 * files lack. WriteEditorRow fills a row and takes its baseline; later the change queries compare
 * the row with that baseline, and a save or a program write renews it. The grids share row
 * numbers, so whatever adds, cuts or removes rows must do so in both.
 */
#include "tagedit/EditorRows.h"

#include <algorithm>

#include "platform/Paths.h"
#include "platform/SafeFile.h"

namespace sv {

using platform::StringGrid;

int FirstFreeEditorRow(const StringGrid& sg) {
    const int rows = sg.rowCount();
    // Two rows are the header and one data row. With five rows the result is 5, one past the last
    // row.
    return rows == 2 && sg.cellView(teFileName, 1).empty() ? 1 : rows;
}

void WriteEditorRow(StringGrid& sg, StringGrid& sgid3v1, int row, const std::string& path,
                    const EditorRowTags& tags) {
    // Copied out first because setRowCells replaces the whole row further down, which would lose
    // the link. The name and folder are locals for a similar reason: the cell arrays hold views
    // into them until both grids are written.
    const std::string catalogRow = sgid3v1.cell(v1CatalogRow, row);
    const std::string name = platform::extractFileName(path);
    const std::string folder = platform::extractFilePath(path);
    std::array<std::string_view, TagEditColumnCount> cells{};
    std::copy(tags.extended.begin(), tags.extended.end(), cells.begin());
    cells[teTagsVersion] = TagKindText(tags.kind);
    cells[teFileName] = name;
    cells[teFilePath] = folder;
    sg.setRowCells(row, cells);
    std::array<std::string_view, TagEditV1ColumnCount> v1{};
    std::copy(tags.id3v1.begin(), tags.id3v1.end(), v1.begin());
    v1[v1TagsVersion] = TagKindText(tags.kind);
    v1[v1FileName] = name;
    v1[v1FilePath] = folder;
    v1[v1CatalogRow] = catalogRow;
    sgid3v1.setRowCells(row, v1);
    // The baselines come last, when both rows hold their final texts; taken earlier, a freshly
    // read row would count as edited.
    MarkEditorRowSaved(sg, row, tags.file);
    MarkEditorRowSaved(sgid3v1, row, tags.file);
}

TagKind KindOfCell(std::string_view cell) {
    return TagKindOfText(cell).value_or(TagKind::None);
}

TagKind EditorRowKind(const StringGrid& sg, int row) {
    return KindOfCell(sg.cellView(teTagsVersion, row));
}

void SetEditorRowKind(StringGrid& sg, StringGrid& sgid3v1, int row, TagKind kind) {
    sg.setCell(teTagsVersion, row, TagKindText(kind));
    sgid3v1.setCell(v1TagsVersion, row, TagKindText(kind));
}

void CutUnfilledEditorRows(StringGrid& sg, StringGrid& sgid3v1) {
    // Stops at the first gap: with rows 1 to 3 filled, end is 4 and both grids keep four rows,
    // header included. With row 1 unfilled, end is 1, which drops the data rows before the blank
    // one is put back.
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
    // Drops the header and numbers past the end. The sorting and the removal of duplicates matter
    // below: the size is compared with the number of data rows, and runs are found by neighbours
    // differing by one.
    std::erase_if(rows, [&](int row) { return row < 1 || row >= sg.rowCount(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return;
    const platform::GridUpdate holdSg(sg);
    const platform::GridUpdate holdV1(sgid3v1);
    const int dataRows = sg.rowCount() - 1;
    // The grids cannot go below one data row, so row 1 stays and is emptied of texts, objects and
    // colour instead of being removed.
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
    // Rows {2, 3, 4, 7} go as one row at 7, then three rows from 2. Working upwards keeps the
    // numbers still to be handled valid.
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
// grid v1TagsVersion as the last text that reaches the file; the baseline lies
// past the last column.
RowBaselineLayout BaselineOf(const StringGrid& grid) {
    // The column count alone tells the grids apart, so any grid of another width is taken for the
    // ID3v1 one.
    return grid.colCount() == TagEditColumnCount ? RowBaselineLayout{TagEditColumnCount, teTagsVersion}
                                                 : RowBaselineLayout{TagEditV1ColumnCount, v1TagsVersion};
}

int FileNameColumn(const StringGrid& grid) {
    return grid.colCount() == TagEditColumnCount ? int{teFileName} : int{v1FileName};
}

}  // namespace

void MarkEditorRowSaved(StringGrid& grid, int row, const std::optional<platform::FileIdentity>& file) {
    KeepRowBaseline(grid, row, BaselineOf(grid), file);
}

bool IsEditorRowUnsaved(const StringGrid& grid, int row) {
    if (grid.cellView(FileNameColumn(grid), row).empty())
        return false;
    return ChangedEditorCells(grid, row).any();
}

bool HasUnsavedEditorRows(const StringGrid& grid) {
    for (int row = 1; row < grid.rowCount(); ++row)
        if (IsEditorRowUnsaved(grid, row))
            return true;
    return false;
}

int CountUnsavedEditorRows(const StringGrid& sg, const StringGrid& sgid3v1) {
    int count = 0;
    // A row edited in both grids counts once.
    for (int row = 1; row < sg.rowCount(); ++row)
        if (IsEditorRowUnsaved(sg, row) || (row < sgid3v1.rowCount() && IsEditorRowUnsaved(sgid3v1, row)))
            ++count;
    return count;
}

ChangedCells ChangedEditorCells(const StringGrid& grid, int row) {
    return ChangedCellsOf(grid, row, BaselineOf(grid));
}

EditorRowChanges ChangesOfEditorRow(const StringGrid& sg, const StringGrid& sgid3v1, int row) {
    EditorRowChanges changes{ChangedEditorCells(sg, row), ChangedEditorCells(sgid3v1, row)};
    // The extended grid alone answers for the kind, since SetEditorRowKind writes the same text to
    // both.
    changes.kind = changes.extended[teTagsVersion];
    changes.fileAsRead = !changes.any() || IsEditorFileAsRead(sg, row);
    return changes;
}

std::optional<platform::FileIdentity> MarkEditorRowWritten(StringGrid& sg, StringGrid& sgid3v1, int row,
                                                           bool extended, bool id3v1) {
    if (!extended && !id3v1)
        return std::nullopt;
    // Asked once, so both grids store the same identity even if the file changes between the two
    // marks.
    const std::optional<platform::FileIdentity> now = platform::identityOfFile(EditorRowPath(sg, row));
    if (extended)
        MarkEditorRowSaved(sg, row, now);
    if (id3v1)
        MarkEditorRowSaved(sgid3v1, row, now);
    return now;
}

void KeepEditorFile(StringGrid& grid, int row, std::initializer_list<int> cols) {
    const RowBaselineLayout layout = BaselineOf(grid);
    // Cells outside `cols` keep their old baseline, so the user's pending edits there still count
    // as unsaved.
    for (const int col : cols) KeepCellBaseline(grid, row, layout, col);
    const StringGrid& named = grid;
    // EditorRowPath reads the extended grid's columns, so the ID3v1 grid needs its path put
    // together from its own.
    const std::string path = grid.colCount() == TagEditColumnCount
                                 ? EditorRowPath(grid, row)
                                 : named.cell(v1FilePath, row) + named.cell(v1FileName, row);
    KeepFileIdentity(grid, row, layout, platform::identityOfFile(path));
}

bool IsEditorFileAsRead(const StringGrid& sg, int row) {
    return IsFileAsTaken(sg, row, BaselineOf(sg), EditorRowPath(sg, row));
}

std::string EditorRowPath(const StringGrid& sg, int row) {
    // No separator is added, so the folder cell must end with one.
    return sg.cell(teFilePath, row) + sg.cell(teFileName, row);
}

}  // namespace sv

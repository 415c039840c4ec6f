/*
 * Exports a grid in one form, words the note about names shown with replacement characters, and
 * builds the grid of selected rows. The form's table row decides whether the cells are scanned
 * first, and whether the rows found stop the export or are only counted. That count is the
 * export's result and the kind of number the note takes.
 */
#include "exchange/ExportGrid.h"

#include <array>
#include <stdexcept>

#include "catalog/CatalogColumn.h"
#include "exchange/ExportFile.h"
#include "platform/Encoding.h"

namespace sv {

namespace {

// The rows holding a text whose bytes are not UTF-8 in a cell the form
// writes: every column of a book, the shown ones of the others.
std::vector<int> RowsNotUtf8(const platform::StringGrid& grid, bool everyColumn) {
    std::vector<int> rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            if ((everyColumn || !grid.isColumnHidden(col)) &&
                !platform::isValidUtf8(grid.cellView(col, row))) {
                rows.push_back(row);
                // One such cell settles the row, so each row is listed once and the list's size is
                // a count of rows.
                break;
            }
    return rows;
}

}  // namespace

int ExportGridToFile(ExchangeFormat format, const std::string& path, const platform::StringGrid& grid) {
    const ExportFileRow& form = ExportFormOf(format);
    std::vector<int> rows;
    // Forms that keep the bytes skip the scan and so return 0 whatever the grid holds.
    if (form.notUtf8Cells != NotUtf8Cells::Kept)
        rows = RowsNotUtf8(grid, form.notUtf8Cells == NotUtf8Cells::Refused);
    // This has to come before the write: a refused table leaves a file already at the path as it
    // was.
    if (form.notUtf8Cells == NotUtf8Cells::Refused && !rows.empty())
        throw std::runtime_error(
            "An Excel book holds Unicode text only, and the names in " + NamedRows(rows) +
            " have bytes that are not UTF-8: read back, they would name other files. Nothing was "
            "written; the CSV and binary forms keep such names.");
    form.write(path, grid);
    return static_cast<int>(rows.size());
}

std::string ReplacedNamesNote(ExchangeFormat format, int rows) {
    const bool one = rows == 1;
    std::string note = "The file was written. " + std::to_string(rows) + (one ? " row holds" : " rows hold") +
                       " a name whose bytes are not UTF-8: " + (one ? "it is" : "they are") +
                       " shown with replacement characters (\uFFFD).";
    if (format == ExchangeFormat::Html)
        note += one ? " Its link still opens the file." : " Their links still open the files.";
    return note;
}

void BuildSelectedRowsGrid(const platform::StringGrid& view, const std::vector<int>& rows,
                           platform::StringGrid& scratch) {
    platform::GridUpdate update(scratch);
    // Cutting back to the header drops the rows of an earlier fill. `scratch` must therefore be
    // another grid than `view`, whose rows are still to be read.
    scratch.setRowCount(1);
    scratch.setColCount(CatalogMasterColumnCount);
    scratch.setRowCount(static_cast<int>(rows.size()) + 1);
    std::array<std::string_view, CatalogUserColumnCount> cells;
    const auto copyRow = [&](int from, int to) {
        for (int col = 0; col < CatalogUserColumnCount; ++col) cells[col] = view.cellView(col, from);
        scratch.setRowCells(to, cells);
    };
    copyRow(0, 0);
    // Row 0 is taken by the header, so rows {5, 2} put view row 5 in row 1 and view row 2 in row
    // 2.
    for (std::size_t i = 0; i < rows.size(); ++i) copyRow(rows[i], static_cast<int>(i) + 1);
    for (int col = 0; col < CatalogMasterColumnCount; ++col) {
        // The view may have fewer columns than the full catalog layout, so its hidden state and
        // widths are asked for only where it has the column.
        const bool inView = col < view.colCount();
        scratch.setColumnHidden(col, col >= CatalogUserColumnCount || (inView && view.isColumnHidden(col)));
        if (inView)
            scratch.setColumnWidth(col, view.columnWidth(col));
    }
}

}  // namespace sv

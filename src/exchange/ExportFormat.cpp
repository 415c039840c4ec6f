#include "exchange/ExportFormat.h"

#include <array>
#include <stdexcept>

#include "catalog/CatalogColumn.h"
#include "exchange/ExportFile.h"
#include "platform/Encoding.h"

namespace sv {

namespace {

// In a form that holds Unicode text only, a file or folder name whose bytes
// are not UTF-8 would come out as other characters, naming another file. Such
// a table is refused before anything is written, with its rows named. Only the
// cells the form writes count: every column of a book, the shown ones of the
// others.
void RefuseTextsNotUnicode(ExchangeFormat format, const platform::StringGrid& grid) {
    const UnicodeCells cells = ExportFormOf(format).unicodeCells;
    if (cells == UnicodeCells::None)
        return;
    std::vector<int> rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            if ((cells == UnicodeCells::Every || !grid.isColumnHidden(col)) &&
                !platform::isValidUtf8(grid.cellView(col, row))) {
                rows.push_back(row);
                break;
            }
    if (!rows.empty())
        throw std::runtime_error(
            "This form holds Unicode text only, and the names in " + NamedRows(rows) +
            " have bytes that are not UTF-8: they would come out as other characters and no "
            "longer name their files. Nothing was written; the CSV, binary and playlist "
            "forms keep such names.");
}

}  // namespace

void ExportGridToFile(ExchangeFormat format, const std::string& path, const platform::StringGrid& grid) {
    RefuseTextsNotUnicode(format, grid);
    ExportFormOf(format).write(path, grid);
}

void BuildSelectedRowsGrid(const platform::StringGrid& view, const std::vector<int>& rows,
                           platform::StringGrid& scratch) {
    platform::GridUpdate update(scratch);
    scratch.setRowCount(1);
    scratch.setColCount(CatalogMasterColumnCount);
    scratch.setRowCount(static_cast<int>(rows.size()) + 1);
    std::array<std::string_view, CatalogUserColumnCount> cells;
    const auto copyRow = [&](int from, int to) {
        for (int col = 0; col < CatalogUserColumnCount; ++col) cells[col] = view.cellView(col, from);
        scratch.setRowCells(to, cells);
    };
    copyRow(0, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) copyRow(rows[i], static_cast<int>(i) + 1);
    for (int col = 0; col < CatalogMasterColumnCount; ++col) {
        const bool inView = col < view.colCount();
        scratch.setColumnHidden(col, col >= CatalogUserColumnCount || (inView && view.isColumnHidden(col)));
        if (inView)
            scratch.setColumnWidth(col, view.columnWidth(col));
    }
}

}  // namespace sv

#pragma once
// What a screen reader finds in a GridView: Qt's own table of cells and
// headers, and after them the search footer the view holds, which Qt's table
// leaves out (it knows cells only), so that the footer's box and buttons are
// in the tree and a screen reader reaches them from the window. The rows
// picked are the grid's, and the reader hears of the changed names of the
// cells it read.
class QModelIndex;

namespace sv::platform {

class GridView;

// Makes every GridView answer so; once per program, before the first view is asked.
void InstallGridAccessibility();

// The number of the table's children in a row: the row's header and its
// cells, as QTableView numbers a cell to a screen reader.
int ChildColumns(const GridView& view);

// Tells a screen reader that the names of the cells it read between these
// corners changed.
void TellNamesChanged(GridView& view, const QModelIndex& topLeft, const QModelIndex& bottomRight);

}  // namespace sv::platform

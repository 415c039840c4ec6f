// What an assistive client is told of the grids: the rows picked in every
// grid, as its commands take them, and the cell the focus is on.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

#include <string>
#include <vector>

#include "GridPopupClick.h"
#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "platform/gui/GridView.h"

namespace sv {
namespace {

class GridsHeard : public test::ProgramTest {};

QAccessibleTableInterface* TableOf(platform::GridView* view) {
    return QAccessible::queryAccessibleInterface(view)->tableInterface();
}

// The rows a screen reader is told are picked, as grid rows.
std::vector<int> RowsTold(platform::GridView* view) {
    std::vector<int> rows;
    for (const int row : TableOf(view)->selectedRows())
        rows.push_back(platform::GridTableModel::gridRow(row));
    return rows;
}

// The grid row of the cell a screen reader finds the focus on; 0 for none.
int RowOfFocusTold(platform::GridView* view) {
    QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(view)->focusChild();
    QAccessibleTableCellInterface* cell = focus ? focus->tableCellInterface() : nullptr;
    return cell ? platform::GridTableModel::gridRow(cell->rowIndex()) : 0;
}

}  // namespace

// Rows picked apart (Ctrl+click) in every grid are the rows a screen reader
// is told of, the cell clicked last has the focus, and Ctrl+Space taking that
// row out again is told too.
TEST_F(GridsHeard, EveryGridTellsTheRowsPickedAndTheCellWithTheFocus) {
    test::SetCatalogRows(5);
    if (!frmMain->Item("mPlaylistEditor")->isChecked()) {
        ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mPlaylistEditor")));
    }
    struct Grid {
        const char* item;  // opens the window; the main window when null
        const char* window;
        const char* view;
    };
    const Grid grids[] = {
        {nullptr, "frmMain", "sg"},           {nullptr, "frmMain", "sgPlaylist"},
        {"mID3Edit", "frmTagEdit", "sg"},     {"mTagFName", "frmTagFName", "sg"},
        {"mFNameTag", "frmFNameTag", "sg1"},  {"mFind", "frmFind", "sg"},
        {"mDupFinder", "frmDupFinder", "sg"},
    };
    for (const Grid& grid : grids) {
        SCOPED_TRACE(std::string(grid.window) + " " + grid.view);
        QWidget* window =
            grid.item ? test::OpenThroughMenu(frmMain->Item(grid.item), frmMain, grid.window) : frmMain;
        ASSERT_NE(window, nullptr);
        auto* view = test::Child<platform::GridView>(window, grid.view);
        platform::StringGrid& cells = view->grid();
        if (cells.rowCount() < 5)
            cells.setRowCount(5);
        int col = 0;
        while (cells.isColumnHidden(col)) ++col;
        ASSERT_TRUE(test::PickRowsThroughWindow(view, col, {1, 3}));
        EXPECT_EQ(RowsTold(view), (std::vector<int>{1, 3}));
        EXPECT_TRUE(TableOf(view)->isRowSelected(0));
        EXPECT_FALSE(TableOf(view)->isRowSelected(1));
        EXPECT_EQ(RowOfFocusTold(view), 3);

        ASSERT_TRUE(test::KeyThroughWindow(view, Qt::Key_Space, Qt::ControlModifier));
        EXPECT_EQ(RowsTold(view), std::vector<int>{1});
        EXPECT_FALSE(TableOf(view)->isRowSelected(2));
        EXPECT_EQ(RowOfFocusTold(view), 3);
        if (window != frmMain)
            window->hide();
    }
}

}  // namespace sv

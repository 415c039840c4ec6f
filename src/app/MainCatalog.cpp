// The main window's work on its catalog grids, the states of the grid
// commands that follow the catalog, and the groups panel's commands.
#include <QAction>
#include <QLineEdit>
#include <QTimer>

#include "app/ExplorerPane.h"
#include "app/GroupsPanel.h"
#include "app/Main.h"
#include "app/MainEditCommands.h"
#include "catalog/CatalogColumnRows.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/RowRemoval.h"
#include "catalog/gui/ColumnChooser.h"
#include "lang/TextKeys.h"
#include "platform/TextFormat.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"
#include "player/Ratings.h"

namespace sv {

namespace {

// Shows one action of a pair and hides the other, so exactly one of the two is visible. The
// enabled state is left alone: ConnectEditCommands enables mUndo and mRedo once, and from then on
// visibility tells whether the command is available.
void ShowOneOfTwins(QAction* item, QAction* disabledTwin, bool itemShown) {
    item->setVisible(itemShown);
    disabledTwin->setVisible(!itemShown);
}

}  // namespace

void TfrmMain::SetupCatalogGrids() {
    // The master holds the header too: restoring the view from it must not
    // blank the column titles before any catalog was copied there.
    for (int col = 0; col < CatalogUserColumnCount; ++col) {
        sg.setCell(col, 0, CatalogColumnOf(col).defaultHeader);
        sgtmp.setCell(col, 0, CatalogColumnOf(col).defaultHeader);
    }
    sgtmp.setDefaultColumnWidth(40);
}

void TfrmMain::RefreshCatalogStatus() {
    const std::string format = Text(texts::DatabaseCount);
    SetStatusPanelText(0, platform::toQString(platform::formatLocalized(format, "Items in database: %d",
                                                                        {CatalogItemCount(sg)})));
    UpdateEditCommands();
    // Status panel 1 speaks of the page on show: the grid's selection, or the
    // explorer's items once the rebuilt pane has settled.
    if (!ExplorerPageShowing()) {
        sgSelectionChanged();
    } else if (ExplorerOutdated) {
        // While the grid page shows, an outdated explorer is left as it is. Switching pages runs
        // this method again through AdvOfficePagerChange, and the rebuild happens then.
        RefreshExplorerView();
        explorer_->SelectionChanged();
    }
}

void TfrmMain::RefreshRatingColumn() {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // grid.
    sv::RefreshRatingColumn(sg);
}

void TfrmMain::ResetUndoHistory() {
    sg.resetUndoHistory();
}

void TfrmMain::UpdateUndoButtons() {
    // Two rows are the header and one data row; with no path in that row the catalog holds
    // nothing, so its history is dropped before canUndo and canRedo are read below.
    if (sg.rowCount() == 2 && sg.cellView(ccFilePath, 1).empty())
        ResetUndoHistory();
    Item("atbSGUndo")->setEnabled(sg.canUndo());
    ShowOneOfTwins(mUndo, mUndoDiz, sg.canUndo());
    Item("atbSGRedo")->setEnabled(sg.canRedo());
    ShowOneOfTwins(mRedo, mRedoDiz, sg.canRedo());
}

void TfrmMain::UpdateEditCommands() {
    const bool rows = !IsCatalogEmpty(sg);
    for (const EditCommand& command : editCommands) {
        Item(command.item)->setEnabled(rows);
        // Select All and Replace have no tool bar twin, so their button is null.
        if (command.button)
            Item(command.button)->setEnabled(rows);
    }
    Item("mRowsDel")->setEnabled(rows);
    Item("atbSGRemove")->setEnabled(rows);
}

// While RemovingRows is set, sgCellsChanged returns at once, so cells touched by the removal are
// not marked as user edits. The flag must drop on a throw too, or later edits would go unmarked.
// The master, the saved state and the status bar are left to the caller.
void TfrmMain::RemoveCatalogRows(int first, int count) {
    RemovingRows = true;
    try {
        sg.removeRows(first, count);
    } catch (...) {
        RemovingRows = false;
        throw;
    }
    RemovingRows = false;
}

void TfrmMain::RemoveCatalogViewRows(const std::vector<int>& rows) {
    if (rows.empty())
        return;
    RemovingRows = true;
    try {
        sv::RemoveCatalogViewRows(sg, sgtmp, Filtered, rows);
    } catch (...) {
        RemovingRows = false;
        throw;
    }
    RemovingRows = false;
    CatalogSaved = false;
    // Must be set before RefreshCatalogStatus, which rebuilds a showing explorer page only when
    // this flag is up.
    ExplorerOutdated = true;
    RefreshCatalogStatus();
    UpdateUndoButtons();
}

void TfrmMain::UnhideCatalogColumns() {
    // The selection kept here is handed back by RehideCatalogColumns, so the two calls belong in
    // pairs, as WriteCatalogFile makes them around a save, even a failed one.
    SavedCatalogSelection = sv::UnhideCatalogColumns(sg);
}

void TfrmMain::RehideCatalogColumns() {
    sv::RehideCatalogColumns(
        sg, [](int column) { return frmColumns->IsColumnChecked(column); }, SavedCatalogSelection);
}

void TfrmMain::mGroupsClick() {
    groups_->Toggle();
}

void TfrmMain::ListBoxGrClick() {
    groups_->KindChosen();
}

void TfrmMain::ListBoxClick() {
    groups_->ValuesChosen();
}

void TfrmMain::EditChange() {
    groups_->SearchChanged();
}

void TfrmMain::btnNextClick() {
    groups_->FindNext();
}

void TfrmMain::EditKeyPress(int key) {
    groups_->SearchKey(key);
}

// Callers use this to leave a group before the whole catalog is saved, replaced or added to.
void TfrmMain::ShowAllCatalogRows() {
    groups_->ShowAll();
}

// LoadCatalog calls this only after the master copy is in place.
void TfrmMain::RefreshGroupValues() {
    groups_->RefreshValues();
}

void TfrmMain::FillGroupKindList() {
    groups_->FillKindList();
}

}  // namespace sv

// The main window's editing of the catalog view: which cells may be edited
// and with which editor, the Edit menu's commands with their tool bar and
// context menu twins, and sorting by a column.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <tuple>
#include <vector>

#include "app/Main.h"
#include "app/MainEditCommands.h"
#include "app/PlayerPart.h"
#include "catalog/CatalogEditing.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogSort.h"
#include "catalog/CatalogState.h"
#include "catalog/ChangedMark.h"
#include "exchange/gui/Find.h"
#include "lang/TextKeys.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "player/PlaylistColumn.h"
#include "player/gui/Player.h"
#include "player/gui/PlaylistPane.h"
#include "texttools/gui/AutoreplaceList.h"

namespace sv {

namespace {

// The blocks of cells an undo or redo wrote, so that they take the path of an edit.
class ChangedCells : public platform::StringGridObserver {
  public:
    explicit ChangedCells(platform::StringGrid& grid) : grid_(grid) { grid_.addObserver(this); }
    ~ChangedCells() override { grid_.removeObserver(this); }
    void cellsChanged(const platform::GridRect& rect) override { blocks.push_back(rect); }

    std::vector<platform::GridRect> blocks;

  private:
    platform::StringGrid& grid_;
};

}  // namespace

void TfrmMain::ConnectEditCommands() {
    sg.setCanEditCell([](int col, int) { return !SuppressCellEdit && IsCatalogColumnEditable(col); });
    sgView->setEditorKindProvider([](int col, int) {
        return IsNumericEditColumn(col) ? platform::CellEditorKind::Numeric : platform::CellEditorKind::Text;
    });
    const auto connectItem = [this](QAction* item, void (TfrmMain::*click)()) {
        connect(item, &QAction::triggered, this, click);
    };
    for (const EditCommand& command : editCommands) {
        connectItem(Item(command.item), command.click);
        if (command.button)
            connectItem(Item(command.button), command.click);
    }
    for (const char* name : {"mUndo", "atbSGUndo"}) connectItem(Item(name), &TfrmMain::mUndoClick);
    for (const char* name : {"mRedo", "atbSGRedo"}) connectItem(Item(name), &TfrmMain::mRedoClick);

    mUndo->setEnabled(true);
    mRedo->setEnabled(true);
    // The grid handles its own clipboard keys; the menu shows them.
    for (const char* name : {"mCut", "mCopy", "mPaste"}) Item(name)->setShortcutContext(Qt::WidgetShortcut);

    AdvPopupMenuSG = new QMenu(sgView);
    AdvPopupMenuSG->setObjectName(QStringLiteral("AdvPopupMenuSG"));
    for (const char* name : {"mCut", "mCopy", "mPaste"}) AdvPopupMenuSG->addAction(Item(name));
    AdvPopupMenuSG->addSeparator();
    AdvPopupMenuSG->addAction(Item("mEditCell"));
    AdvPopupMenuSG->addAction(Item("mClearSel"));
    AdvPopupMenuSG->addSeparator();
    QAction* pRefreshGrid = AdvPopupMenuSG->addAction(QStringLiteral("Repaint Grid"));
    pRefreshGrid->setObjectName(QStringLiteral("pRefreshGrid"));
    connectItem(pRefreshGrid, &TfrmMain::pRefreshGridClick);

    connect(sgView, &platform::GridView::beforeClipboardCut, this, &TfrmMain::sgClipboardCut);
    connect(sgView, &platform::GridView::columnResized, this, &TfrmMain::sgUpdateColumnSize);
    // A click on a header sorts by its column; the pop-up's items sort by the
    // current cell's, so that the keyboard sorts as the mouse does.
    sgView->setSortHandler([this](int column, platform::SortOrder order) { sgClickSort(column, order); });
    AdvPopupMenuSG->addSeparator();
    for (const auto& [name, text, order] :
         {std::tuple{"pSortAscending", texts::Main_pSortAscending, platform::SortOrder::Ascending},
          std::tuple{"pSortDescending", texts::Main_pSortDescending, platform::SortOrder::Descending}}) {
        QAction* item = AdvPopupMenuSG->addAction(platform::toQString(Text(text)));
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, [this, order] { sgView->sortByCurrentColumn(order); });
    }
    AdvPopupMenuSG->addAction(sgView->fitColumnsCommand());
    UpdateEditCommands();
}

void TfrmMain::mUndoClick() {
    ChangedCells undone(sg);
    sg.undo();
    // An undone edit is a change like the edit: the master and the file must follow.
    for (const platform::GridRect& block : undone.blocks) sgCellsChanged(block);
    UpdateUndoButtons();
}

void TfrmMain::mRedoClick() {
    ChangedCells redone(sg);
    sg.redo();
    for (const platform::GridRect& block : redone.blocks) sgCellsChanged(block);
    UpdateUndoButtons();
}

void TfrmMain::mCutClick() {
    sgView->cutToClipboard();
}

void TfrmMain::mCopyClick() {
    sgView->copyToClipboard();
}

void TfrmMain::mPasteClick() {
    sgView->pasteFromClipboard();
}

void TfrmMain::mSelAllClick() {
    if (frmFind && frmFind->isActiveWindow())
        return;
    if (player_->SelectAllInFocusedPlaylist())
        return;
    if (AdvOfficePager->currentIndex() == 1) {
        if (auto* explorer = findChild<QAbstractItemView*>(QStringLiteral("lvExplorer")))
            explorer->selectAll();
        return;
    }
    sg.setSelection({0, 1, sg.colCount() - 1, sg.rowCount() - 1});
    sgSelectionChanged();
}

void TfrmMain::mEditCellClick() {
    sgView->setFocus();
    sgView->editCurrentCell();
}

void TfrmMain::mClearSelClick() {
    ClearSelectedCatalogCells(sg);
}

void TfrmMain::pRefreshGridClick() {
    sg.beginUpdate();
    sg.endUpdate();
    sgView->viewport()->update();
}

void TfrmMain::mReplaceClick() {
    const std::vector<int> rows = ReplaceInSelectedCells(sg, CurrentReplaceList());
    // The files' tags are not touched, so no changed mark; the catalog is.
    for (const int row : rows) CopyViewRowsToMaster(sg, sgtmp, row, row, Filtered);
    if (!rows.empty())
        CatalogSaved = false;
    ResetDragFlags();
}

void TfrmMain::sgClipboardCut() {
    CatalogSaved = false;
}

void TfrmMain::sgUpdateColumnSize() {
    // The widths are saved with the catalog.
    CatalogSaved = false;
}

void TfrmMain::sgClickSort(int column, platform::SortOrder order) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sg.reorderRows(CatalogSortOrder(sg, column, order));
    sgSelectionChanged();
    // An unfiltered master keeps the view's order; a filtered view's rows
    // still find theirs through their master-row links.
    if (!Filtered)
        CopyCatalogToMaster(sg, sgtmp);
    QApplication::restoreOverrideCursor();
}

}  // namespace sv

// The window's side of the explorer page: switching pages, the rows its
// commands show and remove, and the page's handlers, handed on to the pane.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>

#include "app/ExplorerPane.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/Explorer.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"

namespace sv {

void TfrmMain::ConnectExplorerCommands() {
    for (auto [name, command] : {std::pair{"mGridBrowser", &TfrmMain::mGridBrowserClick},
                                 std::pair{"mCatExplorer", &TfrmMain::mCatExplorerClick}}) {
        QAction* action = Item(name);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command);
    }
    Item("mGridBrowser")->setEnabled(false);
    connect(AdvOfficePager, &QTabWidget::currentChanged, this, [this] { AdvOfficePagerChange(); });
}

void TfrmMain::AdvOfficePagerChange() {
    const bool explorer = ExplorerPageShowing();
    RefreshCatalogStatus();
    if (explorer && explorer_->AddressEmpty())
        aopExplorerShow();
    for (const char* name : {"mEditCell", "mReplace"})
        if (QAction* item = Item(name))
            item->setEnabled(!explorer);
    for (const char* name : {"mSep5", "mCut", "mCopy", "mPaste", "mClearSel"})
        if (QAction* item = Item(name))
            item->setVisible(!explorer);
    if (explorer)
        SetStatusPanelText(1, explorer_->StatusText());
}

// The keys go straight to the page's own control (the grid, the list): Qt's
// page stack would first hand them to the first control of the page shown
// (Previous), a button disabled meanwhile on to the next (Address:), each
// announced by a screen reader before the control meant.
void TfrmMain::ShowPage(int page, QWidget* control) {
    if (QWidget* focus = QApplication::focusWidget();
        focus && AdvOfficePager->currentWidget()->isAncestorOf(focus))
        focus->clearFocus();
    AdvOfficePager->setCurrentIndex(page);
    if (control->isVisible())
        control->setFocus(Qt::OtherFocusReason);
}

// The page items and their Ctrl+Tab follow the page shown (mViewClick).
void TfrmMain::mGridBrowserClick() {
    ShowPage(0, sgView);
}

void TfrmMain::mCatExplorerClick() {
    ShowPage(1, explorer_->List());
}

std::vector<std::string> TfrmMain::ExplorerSelection(bool rowForm) {
    return ExplorerSelectionEntries(sg, Filtered, explorer_->Address(), explorer_->SelectedItems(), rowForm);
}

// A row chosen in another window: the catalog grid goes to it, and the
// explorer page, when showing, to its file.
void TfrmMain::SelectCatalogRow(int row, bool showInExplorer, bool columnFromFind) {
    if (!SelectCatalogGridRow(row, columnFromFind))
        return;
    if (showInExplorer && ExplorerPageShowing()) {
        FillExplorerView(sg.cell(ccFilePath, row), sg.cell(ccFileName, row));
        Item("atbExpUp")->setEnabled(true);
    }
}

void TfrmMain::pExpShowCatalogClick() {
    const std::vector<ExplorerItem> items = explorer_->SelectedItems();
    if (items.empty())
        return;
    const std::string address = explorer_->Address();
    int row = -1;
    if (items.front().kind == ExplorerItemKind::File) {
        const std::vector<int> rows = ExplorerItemRows(sg, address, items.front());
        row = rows.empty() ? -1 : rows.front();
    } else {
        // The first row lying directly in the folder.
        const std::string folder = ExplorerItemFolder(address, items.front());
        for (int r = 1; r < sg.rowCount() && row < 0; ++r)
            if (sg.cellView(ccFilePath, r) == folder)
                row = r;
    }
    if (row < 0)
        return;
    SelectCatalogGridRow(row, false);
    ShowPage(0, sgView);
}

void TfrmMain::atbExpDeleteClick() {
    RemovingRows = true;
    int removed = 0;
    try {
        removed =
            RemoveExplorerItemRows(sg, sgtmp, Filtered, explorer_->Address(), explorer_->SelectedItems());
    } catch (...) {
        // The rows stay as far as they went; the pane is rebuilt from them.
        RemovingRows = false;
        CatalogSaved = false;
        ExplorerOutdated = true;
        RefreshCatalogStatus();
        throw;
    }
    explorer_->DropSelectedItems();
    if (removed > 0) {
        CatalogSaved = false;
        explorer_->Relayout();
        EnsureEmptyCatalogRow(sg);
        RefreshCatalogStatus();
    } else {
        platform::ShowWarning(nullptr, platform::toQString(ProductTitle),
                              Translated(texts::SelectedItemNotInCatalog));
    }
    RemovingRows = false;
}

bool TfrmMain::ExplorerPageShowing() const {
    return AdvOfficePager->currentIndex() == 1;
}

void TfrmMain::FillExplorerView(const std::string& address, const std::string& select) {
    explorer_->Fill(address, select);
}

void TfrmMain::RefreshExplorerView() {
    explorer_->Refresh();
}

void TfrmMain::UpdateExplorerUpButton() {
    explorer_->UpdateUpButton();
}

void TfrmMain::aopExplorerShow() {
    explorer_->ShowRoot();
}

void TfrmMain::lvExplorerDblClick() {
    explorer_->Open();
}

void TfrmMain::atbExpBackClick() {
    explorer_->Back();
}

void TfrmMain::atbExpForwClick() {
    explorer_->Forward();
}

void TfrmMain::atbExpUpClick() {
    explorer_->Up();
}

void TfrmMain::cbAddressExit() {
    explorer_->AddressLeft();
}

void TfrmMain::cbAddressKeyPress() {
    explorer_->AddressConfirmed();
}

void TfrmMain::pExpViewMarksClick() {
    explorer_->ShowMarks();
}

void TfrmMain::pExpViewListClick() {
    explorer_->ShowList();
}

void TfrmMain::atbExpViewClick() {
    explorer_->ToggleView();
}

void TfrmMain::atbExpRefreshClick() {
    explorer_->Relayout();
}

void TfrmMain::TimerExplorerSelTimer() {
    explorer_->SelectionSettled();
}

void TfrmMain::AdvPopupExplorerPopup(const QPoint& globalPos) {
    explorer_->PopupAt(globalPos);
}

}  // namespace sv

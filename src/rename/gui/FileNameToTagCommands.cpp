// File Name to Tag: the commands that change or use the cells of the active grid.
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>

#include "platform/gui/GridView.h"
#include "rename/FileNameToTagGrids.h"
#include "rename/FileNameToTagRows.h"
#include "rename/gui/FileNameToTag.h"
#include "texttools/TextToolCells.h"
#include "texttools/TextTools.h"
#include "texttools/gui/AddSymbols.h"
#include "texttools/gui/DeleteSymbols.h"

#include "platform/gui/GridPlayInput.h"
#include "texttools/gui/AutoreplaceList.h"
#include "texttools/gui/TrackNumberingWindow.h"
#include "texttools/gui/TrimSpaces.h"

namespace sv {

// `kind` and the returned grid must come from the same tab, because the tools pick the columns
// they may change by the kind. The grid stays a member of this window, so the caller must not
// delete it.
platform::StringGrid* TfrmFNameTag::ActiveToolGrid(TextToolGrid& kind) {
    kind = ActiveTab() == 0 ? TextToolGrid::FNameTagID3v1 : TextToolGrid::FNameTagID3v2;
    return &ActiveGrid();
}

platform::StringGrid* TfrmFNameTag::TrackNumberGrid(int& trackColumn) {
    // The two grids keep the track number in different columns, so the index has to be chosen by
    // the same tab as the grid returned.
    trackColumn = ActiveTab() == 0 ? 6 : 5;
    return &ActiveGrid();
}

// The view decides the grid, and any view but sg1View is taken for the ID3v2 one. Clearing, case
// changes and replacing all borrow the cell choice of the AddSymbols tool, so a change to that
// choice reaches them as well.
std::vector<platform::GridCell> TfrmFNameTag::SelectedTagCells(const platform::GridView* view) const {
    const bool id3v1 = view == sg1View;
    return TextToolCells(id3v1 ? sg1 : sg2, id3v1 ? TextToolGrid::FNameTagID3v1 : TextToolGrid::FNameTagID3v2,
                         TextTool::AddSymbols);
}

void TfrmFNameTag::mSelectAllClick() {
    platform::StringGrid& grid = ActiveGrid();
    // Starts at row 1 to leave out the header. This is the very rectangle that the edit check from
    // BuildGrids compares with, so with more than two rows no cell can be edited until the
    // selection changes.
    grid.setSelection({0, 1, grid.colCount() - 1, grid.rowCount() - 1});
    UpdateStatusBar();
}

// The folder and name cells stay: a row without them would lose its file.
void TfrmFNameTag::mClearClick() {
    ApplyTextTool(ActiveGrid(), SelectedTagCells(ActiveView()),
                  [](std::string_view) { return std::string(); });
}

void TfrmFNameTag::DeleteKey() {
    mClearClick();
}

void TfrmFNameTag::mEditCellClick() {
    // The command may come from a menu or while another field has the focus, so the view gets it
    // before its editor opens.
    ActiveView()->setFocus();
    ActiveView()->editCurrentCell();
}

void TfrmFNameTag::ConvertSelectedCase(platform::GridView* view, CaseCommand command) {
    ApplyTextTool(view->grid(), SelectedTagCells(view),
                  [&](std::string_view text) { return ConvertCase(text, command); });
}

void TfrmFNameTag::mReplaceClick() {
    // Fetched once before the cells are visited, so one run applies the same list to all of them.
    const ReplaceList list = CurrentReplaceList();
    ApplyTextTool(ActiveGrid(), SelectedTagCells(ActiveView()),
                  [&](std::string_view text) { return ApplyReplaceList(text, list); });
}

void TfrmFNameTag::mAddSymbolsClick() {
    // ttFNameTag is the identity this window gave its base class in the constructor. The tool
    // window must already exist, as with the two commands below.
    frmSymbAdd->ShowFor(ttFNameTag);
}

void TfrmFNameTag::mDelSymbolsClick() {
    frmSymbDel->ShowFor(ttFNameTag);
}

void TfrmFNameTag::mDelSpacesClick() {
    frmDelSpaces->ShowFor(ttFNameTag);
}

void TfrmFNameTag::mCounterClick() {
    frmTagTrackNum->ShowForFNameTag();
}

void TfrmFNameTag::pViewID3v1Click() {
    // The grids have different columns, so the selection is converted and not copied. It is set
    // before the tab changes, because the change updates the status bar. Focus comes last, when
    // the view's page is already showing.
    sg1.restoreSelection(ID3v1SelectionOf(sg2.selectionState()));
    AdvTabSet->setCurrentIndex(0);
    sg1View->setFocus();
}

void TfrmFNameTag::pViewID3v2Click() {
    sg2.restoreSelection(ID3v2SelectionOf(sg1.selectionState()));
    AdvTabSet->setCurrentIndex(1);
    sg2View->setFocus();
}

bool TfrmFNameTag::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == sg1View || watched == sg2View)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the bare key clears cells; Shift+Delete, often used for Cut, passes on. Returning
        // true keeps the view from handling the key a second time.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            DeleteKey();
            return true;
        }
        if (key->matches(QKeySequence::SelectAll)) {
            mSelectAllClick();
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

// Returns callbacks and not file names, so it can be called while the window is being built; tab
// and selection are read when a player command runs. The callbacks hold `this` and must not be
// used after the window is gone.
GridFiles TfrmFNameTag::PlayerFiles() {
    // Both tabs list the same files row for row; the one shown gives the rows.
    auto path = [this](int row) { return sg1.cell(ftPath, row) + sg1.cell(ftName, row); };
    // Only row numbers come from this grid. The paths come from sg1, hence the limit by its row
    // count: with 4 rows, 1 to 3 are accepted and the header is skipped.
    auto grid = [this]() -> platform::StringGrid& { return AdvTabSet->currentIndex() == 1 ? sg2 : sg1; };
    return {.selected =
                [this, path, grid] {
                    std::vector<std::string> files;
                    for (const int row : grid().selectedRows())
                        if (row >= 1 && row < sg1.rowCount())
                            files.push_back(path(row));
                    return files;
                },
            .current =
                [this, path, grid] {
                    const int row = grid().currentCell().row;
                    return row >= 1 && row < sg1.rowCount() ? path(row) : std::string();
                }};
}

void TfrmFNameTag::FillGridPopup(QMenu& popup, platform::GridView* view) {
    AddPopupItem(popup, "pCut", "Cut", [this] { mCutClick(); });
    AddPopupItem(popup, "pCopy", "Copy", [this] { mCopyClick(); });
    AddPopupItem(popup, "pPaste", "Paste", [this] { mPasteClick(); });
    AddPopupItem(popup, "pSelectAll", "Select All", [this] { mSelectAllClick(); });
    AddPopupItem(popup, "pClear", "Clear Selected", [this] { mClearClick(); });
    AddPopupItem(popup, "pEditCell", "Edit", [this] { mEditCellClick(); });
    AddPopupItem(popup, "pDeleteRow", "Remove Items", [this] { mDelRowClick(); });
    popup.addSeparator();
    AddPopupItem(popup, "pTrackNum", "Track Numbering...", [this] { mCounterClick(); });
    AddCasePopupMenu(popup, view, "Characters Case");
    popup.addSeparator();
    // Each popup offers the way to the other tab. Only the shown page can be clicked, so `view` is
    // also the active grid that the commands above work on.
    if (view == sg2View)
        AddPopupItem(popup, "pViewID3v1", "Show ID3v1 Tags", [this] { pViewID3v1Click(); });
    else
        AddPopupItem(popup, "pViewID3v2", "Show ID3v2 Tags", [this] { pViewID3v2Click(); });
    popup.addSeparator();
    AddPlayerMenus(&popup, this, PlayerFiles());
}

}  // namespace sv

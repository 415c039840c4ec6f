// Tag to File Name: the commands that change or use the cells of its grids.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "platform/gui/GridView.h"
#include "rename/gui/TagToFileName.h"
#include "texttools/TextToolCells.h"
#include "texttools/TextTools.h"
#include "texttools/gui/AddSymbols.h"
#include "texttools/gui/AutoreplaceList.h"
#include "texttools/gui/DeleteSymbols.h"
#include "texttools/gui/TrimSpaces.h"

#include "platform/gui/GridPlayInput.h"
#include "texttools/gui/TrackNumberingWindow.h"

namespace sv {

namespace {

// The New File Name cells of these rows.
std::vector<platform::GridCell> NewNameCells(const std::vector<int>& rows) {
    std::vector<platform::GridCell> cells;
    for (const int row : rows) cells.push_back({rcNewName, row});
    return cells;
}

// The selected cells of the tag grid within columns [first, last].
std::vector<platform::GridCell> SelectedTagCells(const platform::StringGrid& grid, int first, int last) {
    std::vector<platform::GridCell> cells;
    // The selected columns are cut to the range allowed: a selection over columns 2 to 9 with
    // limits 0 and 6 gives columns 2 to 6. A selection wholly outside the limits gives no cells.
    const platform::GridRect selection = grid.selection();
    for (const int row : grid.selectedRows())
        for (int col = std::max(selection.left, first); col <= std::min(selection.right, last); ++col)
            cells.push_back({col, row});
    return cells;
}

}  // namespace

// True only while the view itself has the focus. An open cell editor, a button or a dialog that
// takes the focus makes it false, so commands must ask before they open anything.
bool TfrmTagFName::NamesGridFocused() const {
    return sgView->hasFocus();
}

// The menu commands act on the file-name grid when it has the focus, else on the tag grid.
platform::GridView* TfrmTagFName::CommandView() const {
    return NamesGridFocused() ? sgView : sgTmpView;
}

// Falls back to the names when neither grid has the focus, the opposite of CommandView, which
// falls back to the tags.
platform::GridView* TfrmTagFName::FooterView() const {
    return sgTmpView->hasFocus() ? sgTmpView : sgView;
}

// Returns null when neither grid has the focus; Select All and Edit then do nothing.
platform::GridView* TfrmTagFName::FocusedView() const {
    if (sgView->hasFocus())
        return sgView;
    if (sgTmpView->hasFocus())
        return sgTmpView;
    return nullptr;
}

// Drops header row 0 and rows past the end, and keeps the order of selectedRows(). Callers that
// use front() and back() as a range, or remove rows from the end, need that order to be ascending.
std::vector<int> TfrmTagFName::SelectedDataRows(const platform::StringGrid& grid) const {
    std::vector<int> rows;
    for (const int row : grid.selectedRows())
        if (row >= 1 && row < grid.rowCount())
            rows.push_back(row);
    return rows;
}

void TfrmTagFName::mSelectAllClick() {
    platform::GridView* view = FocusedView();
    if (!view)
        return;
    platform::StringGrid& grid = view->grid();
    // Starts at row 1 to leave out the header: 4 columns and 5 rows give {0, 1, 3, 4}.
    grid.setSelection({0, 1, grid.colCount() - 1, grid.rowCount() - 1});
    UpdateStatusBar();
}

void TfrmTagFName::mClearSelectedClick() {
    if (NamesGridFocused())
        ClearNewNamesOfSelectedRows();
    else if (sgTmpView->hasFocus())
        sgTmp.editClearSelection();
}

// Only the New File Names of the selected rows are emptied, whatever columns are selected.
void TfrmTagFName::ClearNewNamesOfSelectedRows() {
    const std::vector<int> rows = SelectedDataRows(sg);
    if (rows.empty())
        return;
    // holdChecks stays as the caller set it. The Delete key holds the checks and runs its own,
    // while the menu command leaves them to NamesCellsEdited.
    ApplyTextTool(sg, NewNameCells(rows), [](std::string_view) { return std::string(); });
}

void TfrmTagFName::mEditCellClick() {
    if (platform::GridView* view = FocusedView())
        view->editCurrentCell();
}

// On the file-name grid the New File Names of the selected rows, by name part and
// extension; on the tag grid the selected tag cells. Every command, "lower case"
// included, chooses the grid the same way.
void TfrmTagFName::ConvertSelectedCase(platform::GridView* view, CaseCommand command) {
    // The view passed in decides, not the focus.
    if (view == sgView) {
        const bool extension = Item("mApplyToExt")->isChecked();
        // Without the hold, a cell change made by the tool could start a check of the whole list;
        // one check after the last change is enough.
        holdChecks = true;
        ApplyTextTool(sg, NewNameCells(SelectedDataRows(sg)),
                      [&](std::string_view name) { return ConvertFileNameCase(name, command, extension); });
        holdChecks = false;
        ValidateAllNames();
        return;
    }
    // Stops at the last tag field, while mReplaceClick goes on to the last column of the grid.
    ApplyTextTool(sgTmp, SelectedTagCells(sgTmp, 0, PatternTagFieldCount - 1),
                  [&](std::string_view text) { return ConvertCase(text, command); });
}

void TfrmTagFName::mReplaceClick() {
    // Fetched once, so every cell of this run is changed by the same list.
    const ReplaceList list = CurrentReplaceList();
    const auto replace = [&](std::string_view text) { return ApplyReplaceList(text, list); };
    if (NamesGridFocused()) {
        holdChecks = true;
        ApplyTextTool(sg, NewNameCells(SelectedDataRows(sg)), replace);
        holdChecks = false;
        ValidateAllNames();
        EnableRenameCommand();
        return;
    }
    ApplyTextTool(sgTmp, SelectedTagCells(sgTmp, 0, PatternFieldCount - 1), replace);
}

// The target is chosen before the dialog opens, because the dialog takes the focus from the grid.
// Both sgTag and holdChecks are reset right after ShowFor, so the tool has to apply its edits
// before that call returns. TextToolApplied can still check the names meanwhile, as it calls
// ValidateNewNames directly.
void TfrmTagFName::ShowSymbolsDialog(TextToolDialog& dialog) {
    if (NamesGridFocused())
        sgTag = 1;
    holdChecks = true;
    dialog.ShowFor(ttTagFName);
    holdChecks = false;
    sgTag = 0;
    EnableRenameCommand();
}

void TfrmTagFName::mAddSymbolsClick() {
    ShowSymbolsDialog(*frmSymbAdd);
}

void TfrmTagFName::mDelSymbolsClick() {
    ShowSymbolsDialog(*frmSymbDel);
}

void TfrmTagFName::mDelSpacesClick() {
    holdChecks = true;
    frmDelSpaces->ShowFor(ttTagFName);
    holdChecks = false;
    // TextToolApplied skips TrimSpaces, so the names are checked here, all of them and once.
    ValidateAllNames();
    EnableRenameCommand();
}

void TfrmTagFName::mCounterClick() {
    frmTagTrackNum->ShowForTagFName();
}

platform::StringGrid* TfrmTagFName::ActiveToolGrid(TextToolGrid& kind) {
    // The kind and the returned grid rest on the same test and must keep naming the same grid.
    kind = sgTag == 1 ? TextToolGrid::TagFNameNames : TextToolGrid::TagFNameTags;
    return sgTag == 1 ? &sg : &sgTmp;
}

// The tool's edits are checked here, not as pasted cells.
void TfrmTagFName::TextToolApplied(TextTool tool) {
    if (sgTag != 1 || tool == TextTool::TrimSpaces)
        return;
    const std::vector<int> rows = SelectedDataRows(sg);
    // The end is exclusive and the range has no gaps: selected rows 3, 4 and 7 give 3 to 8, so
    // rows 5 and 6 are checked too.
    if (!rows.empty())
        ValidateNewNames(rows.front(), rows.back() + 1);
}

QLineEdit* TfrmTagFName::CounterTemplateEdit() {
    return Edit->lineEdit();
}

void TfrmTagFName::pShowTagsClick() {
    // Comes first because a hidden widget cannot take the focus; checking the box shows the grid
    // through ShowTagGrid.
    cbShowTags->setChecked(true);
    const int row = sg.currentCell().row;
    sgTmp.setSelection({0, row, 0, row});
    sgTmpView->scrollTo(sgTmpView->indexOfCell(0, row));
    sgTmpView->setFocus();
}

void TfrmTagFName::pShowFileClick() {
    const int row = sgTmp.currentCell().row;
    sg.setSelection({rcNewName, row, rcNewName, row});
    sgView->setFocus();
}

// Delete in the file-name grid empties New File Names only, then checks the selected rows.
void TfrmTagFName::NamesDeleteKey() {
    const platform::GridRect selection = sg.selection();
    const std::vector<int> rows = SelectedDataRows(sg);
    if (rows.empty())
        return;
    // A selection within the New File Name column is cleared as it is. One that reaches other
    // columns empties the new names only if it covers several rows; with a single row, say on its
    // old name, nothing is emptied and the row is just checked.
    if (selection.left == rcNewName && selection.right == rcNewName)
        sg.editClearSelection();
    else if (rows.size() > 1)
        ClearNewNamesOfSelectedRows();
    ValidateNewNames(rows.front(), rows.back() + 1);
}

bool TfrmTagFName::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // With a modifier, as in Shift+Delete, the key goes on to the view as usual.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            if (watched == sgView) {
                holdChecks = true;
                NamesDeleteKey();
                holdChecks = false;
                EnableRenameCommand();
                // Ends the event here, so the view does not act on the same key a second time.
                return true;
            }
            if (watched == sgTmpView) {
                sgTmp.editClearSelection();
                return true;
            }
        }
    }
    return TForm::eventFilter(watched, event);
}

void TfrmTagFName::FillGridPopup(QMenu& popup, platform::GridView* view) {
    const bool names = view == sgView;
    AddPopupItem(popup, names ? "pCut" : "pID3Cut", "Cut", [view] { view->cutToClipboard(); });
    AddPopupItem(popup, names ? "pCopy" : "pID3Copy", "Copy", [view] { view->copyToClipboard(); });
    AddPopupItem(popup, names ? "pPaste" : "pID3Paste", "Paste", [view] { view->pasteFromClipboard(); });
    AddPopupItem(popup, names ? "pSg1SelAll" : "pSg2SelAll", "Select All", [this, view] {
        // mSelectAllClick works on the focused grid and does nothing without one, so the view must
        // get the focus first.
        view->setFocus();
        mSelectAllClick();
    });
    AddPopupItem(popup, names ? "pClear" : "pClearID3", "Clear Selected", [this, names] {
        if (names)
            ClearNewNamesOfSelectedRows();
        else
            sgTmp.editClearSelection();
    });
    AddPopupItem(popup, names ? "pEdit" : "pEditID3", "Edit", [this, names, view] {
        if (names) {
            // The selection moves to the New File Name of the current row, as no other column of
            // this grid can be edited.
            const int row = sg.currentCell().row;
            sg.setSelection({rcNewName, row, rcNewName, row});
        }
        view->editCurrentCell();
    });
    AddPopupItem(popup, names ? "pDelRow" : "pDelRowID3", "Remove Items",
                 [this, names] { names ? mDelRowClick() : pDelRowID3Click(); });
    popup.addSeparator();
    AddCasePopupMenu(popup, view, "Character Case", names ? "" : "Tag");
    if (names)
        AddPopupItem(popup, "pShowTags", "Show Tags", [this] { pShowTagsClick(); });
    else
        AddPopupItem(popup, "pShowFile", "Show File", [this] { pShowFileClick(); });
    popup.addSeparator();
    AddPlayerMenus(&popup, this, PlayerFiles(names), names ? "" : "2");
}

}  // namespace sv

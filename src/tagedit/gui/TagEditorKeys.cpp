// The tag editor under the keyboard and the mouse outside its fields: edit
// permissions, Enter and double click, Delete, the grids' clipboard, the
// switch between the grids, the memos' menus and paste keys, the search
// footer and the send-to-player commands.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/PlayerHandOff.h"
#include "platform/gui/SearchFooter.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"
#include "settings/SettingsStore.h"
#include "tagedit/ServiceCommands.h"
#include "tagedit/gui/TagEditor.h"

namespace sv {

namespace {

// Without an open settings store, Enter and double click fall back to doing nothing.
int StoredGridAction(Setting setting) {
    return RegIni ? readSettingInteger(*RegIni, setting) : gaNothing;
}

// Shows the command item or its greyed twin.
void ShowPair(QMenu* menu, const QString& name, bool active) {
    // Goes through the whole menu because the command and its twin are separate items, told apart
    // by object name: "pCommentCut" and "pCommentCutDiz". A name that matches neither changes
    // nothing.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name)
            action->setVisible(active);
        else if (action->objectName() == name + QStringLiteral("Diz"))
            action->setVisible(!active);
    }
}

// The keypad flag is masked out, so the keypad's Enter counts as a plain key. The comparison is
// exact: Ctrl+Shift does not pass as Ctrl.
bool OnlyModifier(const QKeyEvent& key, Qt::KeyboardModifier modifier) {
    return (key.modifiers() & ~Qt::KeypadModifier) == modifier;
}

}  // namespace

// ---- Edit permissions and editors

bool TfrmTagEdit::sgCanEditCell(int col, int) const {
    // While an Enter or double click action is pending, no cell may open its editor, or the same
    // key or click would both run the action and start an edit. The first argument tells the
    // column rule which grid is meant.
    return !GridActionPending && TagEditCellEditable(false, col);
}

bool TfrmTagEdit::sgid3v1CanEditCell(int col, int) const {
    return !GridActionPending && TagEditCellEditable(true, col);
}

platform::CellEditorKind TfrmTagEdit::sgid3v1GetEditorType(int col) {
    return col == teYear ? platform::CellEditorKind::Numeric : platform::CellEditorKind::Text;
}

// ---- Keys and mouse

bool TfrmTagEdit::ServiceEvent(QObject* watched, QEvent* event) {
    // Stays null for other watched objects, the grids' viewports included; mouse presses are
    // matched against those separately below.
    platform::GridView* view = watched == sgView ? sgView : watched == sgid3v1View ? sgid3v1View : nullptr;
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto& key = *static_cast<QKeyEvent*>(event);
            // While a cell editor is open the keys belong to it, so Enter, Delete and the
            // clipboard keys are not taken here.
            if (view)
                return !view->isEditing() && sgKeyDown(*view, key);
            if (watched == memComment || watched == memSongText)
                return memCommentKeyDown(static_cast<QPlainTextEdit*>(watched), key);
            return false;
        }
        case QEvent::KeyRelease:
            // Releases produced by auto-repeat are skipped; otherwise holding Enter down could
            // clear GridActionPending while the key is still pressed.
            if (view && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
                sgKeyUp(*view, *static_cast<QKeyEvent*>(event));
            return false;
        case QEvent::MouseButtonPress: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            if (mouse.button() != Qt::RightButton)
                return false;
            // Mouse presses reach a scrolling view through its viewport, so the comparison is with
            // that and not with the view itself.
            for (platform::GridView* grid : {sgView, sgid3v1View}) {
                if (watched == grid->viewport()) {
                    sgid3v1MouseDown(*grid, mouse.position().toPoint());
                    // The pop-up follows; the press must not move the selection.
                    return true;
                }
            }
            return false;
        }
        case QEvent::MouseButtonDblClick:
            // The year and track edits: the whole text at once.
            for (QLineEdit* edit : {edYear1, edTrack1, edYear2, edTrack2}) {
                if (watched == edit) {
                    // Returning true keeps the edit from handling the double click and replacing
                    // this with its own word selection.
                    edit->selectAll();
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}

// Returns true when the key is used up here. False passes it on to the grid, which is how a paste
// gets there after its flag is reset.
bool TfrmTagEdit::sgKeyDown(platform::GridView& view, const QKeyEvent& key) {
    const bool plain = OnlyModifier(key, Qt::NoModifier);
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && plain) {
        // Raised before the action runs, so that sgCanEditCell refuses an edit meanwhile. sgKeyUp
        // lowers it, and RunGridAction does so itself when the action is to edit.
        GridActionPending = true;
        RunGridAction(view, StoredGridAction(Setting::GridsEnterKeyPress), true);
        return true;
    }
    if (key.key() == Qt::Key_Delete && plain) {
        if (&view == sgView)
            pClearClick();
        else
            pClearV1Click();
        return true;
    }
    // A paste is the user's command, whatever an earlier Enter or double click left pending.
    if (key.matches(QKeySequence::Paste)) {
        GridActionPending = false;
        return false;
    }
    // The grid's own cut would also empty the file and kind cells.
    if (key.matches(QKeySequence::Cut)) {
        if (&view == sgView)
            pCutClick();
        else
            pCutSg1Click();
        return true;
    }
    return false;
}

// The release of any key ends the pending state, not just that of Enter.
void TfrmTagEdit::sgKeyUp(platform::GridView& view, const QKeyEvent& key) {
    GridActionPending = false;
    // The grid selected all its cells: the fields follow.
    if (key.key() == Qt::Key_A && key.modifiers() == Qt::ControlModifier) {
        if (&view == sgView)
            sgSelectionChanged();
        else
            sgid3v1SelectionChanged();
    }
}

void TfrmTagEdit::sgid3v1DblClickCell(int, int row) {
    // Row 0 is the header, and a double click there starts nothing.
    if (row < 1)
        return;
    GridActionPending = true;
    // The handler is given no view, so the focus decides which grid was meant, with sg as the
    // fallback.
    RunGridAction(sgid3v1View->hasFocus() ? *sgid3v1View : *sgView, StoredGridAction(Setting::GridsDblClick),
                  false);
}

// Enter and a double click take the rows of the grid they came from and the
// files from `sg`. Enter with the built-in player's actions plays or queues as
// the double click does.
void TfrmTagEdit::RunGridAction(platform::GridView& view, int action, bool enterKey) {
    if (action == gaEditCell) {
        // Has to come before the editor is opened, because sgCanEditCell refuses while the flag is
        // up.
        GridActionPending = false;
        // A double click opens the editor by itself where the cell may be edited.
        if (enterKey) {
            view.setFocus();
            view.editCurrentCell();
        }
        return;
    }
    // Row numbers from either grid are looked up in sg, so the two grids must keep their rows in
    // step.
    const PlayerSendRequest request = GridActionRequest(action, sg, view.grid().selectedRows());
    HandFilesToPlayer(request.action, request.files, this);
}

// Prepares the selection for the pop-up that follows. A click outside the cells leaves it as it
// is.
void TfrmTagEdit::sgid3v1MouseDown(platform::GridView& view, const QPoint& pos) {
    const std::optional<platform::GridCell> cell = view.cellOfIndex(view.indexAt(pos));
    if (!cell)
        return;
    platform::StringGrid& grid = view.grid();
    // A click inside the selection keeps it, so the menu can act on several cells. With rows 2 to
    // 5 selected, a click on row 3 changes nothing, while one on row 8 selects just that cell.
    if (!grid.isCellSelected(cell->col, cell->row))
        grid.setSelection({cell->col, cell->row, cell->col, cell->row});
}

// ---- Clipboard of the grids

void TfrmTagEdit::pCutClick() {
    // The copy must come first, since clearing empties the very cells that are to be copied.
    sgView->copyToClipboard();
    pClearClick();
}

void TfrmTagEdit::pCopyClick() {
    sgView->copyToClipboard();
}

// A paste is the user's command, whatever Enter or a double click left pending.
void TfrmTagEdit::pPasteClick() {
    GridActionPending = false;
    sgView->pasteFromClipboard();
}

void TfrmTagEdit::pCutSg1Click() {
    sgid3v1View->copyToClipboard();
    pClearV1Click();
}

void TfrmTagEdit::pCopySg1Click() {
    sgid3v1View->copyToClipboard();
}

void TfrmTagEdit::pPasteSg1Click() {
    GridActionPending = false;
    sgid3v1View->pasteFromClipboard();
}

// ---- Switching grids

void TfrmTagEdit::pShowID3v1Click() {
    grids_.ShowOther(true);
}

void TfrmTagEdit::pShowID3v2Click() {
    grids_.ShowOther(false);
}

// ---- Comment and lyrics memos

QMenu* TfrmTagEdit::BuildMemoPopup(QPlainTextEdit* memo, const char* prefix, bool lyrics) {
    // The window owns the menu, so it is destroyed with the window.
    auto* popup = new QMenu(this);
    popup->setObjectName(QString::fromLatin1(lyrics ? "AdvPMLyrics" : "AdvPMComment"));
    const QString base = QString::fromLatin1(prefix);
    // The object name is the prefix plus the short name, and SetMemoItemStates finds the items by
    // it: "pComment" and "Cut" give "pCommentCut". An item with a twin gets a second, permanently
    // disabled entry named with "Diz" at the end. Renaming one side alone leaves the item's state
    // unchanged.
    const auto item = [&](const char* name, const char* caption, bool twin, auto handler) {
        QAction* action = popup->addAction(QString::fromLatin1(caption));
        action->setObjectName(base + QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        if (twin) {
            QAction* greyed = popup->addAction(QString::fromLatin1(caption));
            greyed->setObjectName(action->objectName() + QStringLiteral("Diz"));
            greyed->setEnabled(false);
        }
    };
    item("Undo", "Undo", true, [memo] { memo->undo(); });
    popup->addSeparator();
    item("Cut", "Cut", true, [memo] { memo->cut(); });
    item("Copy", "Copy", true, [memo] { memo->copy(); });
    // The same insertion as in memCommentKeyDown, so menu and keyboard paste alike.
    item("Paste", "Paste", true, [memo] { memo->insertPlainText(QApplication::clipboard()->text()); });
    item("Delete", "Delete", true, [memo] { memo->textCursor().removeSelectedText(); });
    popup->addSeparator();
    item("SelAll", "Select All", false, [memo] { memo->selectAll(); });
    popup->addSeparator();
    item("LoadFile", "Load From File", false,
         lyrics ? &TfrmTagEdit::mOpenTextClick : &TfrmTagEdit::pCommentLoadFileClick);
    item("SaveFile", "Save To File", false,
         lyrics ? &TfrmTagEdit::mSaveTextClick : &TfrmTagEdit::pCommentSaveFileClick);
    // The states are worked out each time the menu is about to open, because selection, undo
    // history and clipboard may have changed since the last time.
    connect(popup, &QMenu::aboutToShow, this,
            lyrics ? &TfrmTagEdit::AdvPMLyricsPopup : &TfrmTagEdit::AdvPMCommentPopup);
    // This policy replaces the memo's standard context menu with a signal, which opens the pop-up
    // instead.
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo, &QWidget::customContextMenuRequested, this,
            [memo, popup](const QPoint& at) { popup->popup(memo->mapToGlobal(at)); });
    return popup;
}

namespace {

// The prefix must be the one given to BuildMemoPopup for this menu. Cut, Copy and Delete depend on
// a selection, Undo on the document's history.
void SetMemoItemStates(QMenu* menu, const char* prefix, const QPlainTextEdit* memo) {
    const QString base = QString::fromLatin1(prefix);
    const bool selected = memo->textCursor().hasSelection();
    ShowPair(menu, base + QStringLiteral("Undo"), memo->document()->isUndoAvailable());
    for (const char* name : {"Cut", "Copy", "Delete"})
        ShowPair(menu, base + QString::fromLatin1(name), selected);
    // Only text counts: a clipboard holding just an image shows the greyed Paste.
    ShowPair(menu, base + QStringLiteral("Paste"), !QApplication::clipboard()->text().isEmpty());
    // Select All was built without a twin, so the item itself is enabled or greyed.
    if (QAction* all = menu->findChild<QAction*>(base + QStringLiteral("SelAll")))
        all->setEnabled(!memo->document()->isEmpty());
}

}  // namespace

void TfrmTagEdit::AdvPMCommentPopup() {
    SetMemoItemStates(AdvPMComment, "pComment", memComment);
}

void TfrmTagEdit::AdvPMLyricsPopup() {
    SetMemoItemStates(AdvPMLyrics, "pLyrics", memSongText);
}

// Takes Ctrl+V and Shift+Insert and reports them as used, so the memo does not paste a second
// time. Other keys go on to the memo.
bool TfrmTagEdit::memCommentKeyDown(QPlainTextEdit* memo, const QKeyEvent& key) {
    const bool paste = (key.key() == Qt::Key_V && OnlyModifier(key, Qt::ControlModifier)) ||
                       (key.key() == Qt::Key_Insert && OnlyModifier(key, Qt::ShiftModifier));
    if (!paste)
        return false;
    memo->insertPlainText(QApplication::clipboard()->text());
    return true;
}

void TfrmTagEdit::ConnectEditPopups() {
    AdvPMComment = BuildMemoPopup(memComment, "pComment", false);
    AdvPMLyrics = BuildMemoPopup(memSongText, "pLyrics", true);
    // Right after building, each command and its greyed twin are both visible. This first pass
    // hides one of each pair.
    AdvPMCommentPopup();
    AdvPMLyricsPopup();
    // The edits and the extended genre box share the main window's edit menu;
    // the box's own edit receives the click.
    const auto shareEditMenu = [this](QWidget* control, QWidget* clicked) {
        clicked->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(clicked, &QWidget::customContextMenuRequested, this, [control, clicked](const QPoint& at) {
            // Asked at the moment of the click, not when connecting, so the services may be set up
            // later. Without them the click opens nothing.
            if (HasMainWindowServices())
                MainWindow().PopupEditMenu(control, clicked->mapToGlobal(at));
        });
    };
    for (QWidget* edit : std::initializer_list<QWidget*>{
             edName1, edArtist1, edAlbum1, edYear1, edTrack1, edComment, edName2, edArtist2, edAlbum2,
             edYear2, edTrack2, edComposer, edOriginalArtist, edCopyright, edURL, edCodedBy, edPicComment})
        shareEditMenu(edit, edit);
    // The box must be editable by now, because a combo box that is not has no line edit. The menu
    // is told to act on the box, while the click arrives at its edit.
    shareEditMenu(cbGenre2, cbGenre2->lineEdit());
    // The same four edits are listed in ServiceEvent for the double click; a field added to one
    // list needs adding to the other.
    for (QLineEdit* edit : {edYear1, edTrack1, edYear2, edTrack2}) edit->installEventFilter(this);
}

// ---- Search footer

void TfrmTagEdit::mFindClick() {
    // A checkable action flips its mark before it reports the click, so the mark already holds the
    // wanted state.
    platform::ShowSearchFooter(&ActiveGridView(), mFind->isChecked());
}

void TfrmTagEdit::mServiceClick() {
    // Takes the mark from the footer of the active grid, since each grid view has its own.
    // isHidden asks about the footer's own state; isVisible would also be false when a parent
    // window is not shown.
    mFind->setChecked(!ActiveGridView().searchFooter()->isHidden());
}

// ---- Send to player

void TfrmTagEdit::SendSelectionToPlayer(GridPlayAction action, bool all) {
    const platform::StringGrid& grid = ActiveGrid();
    // The active grid is recognised by its address, and the path and file name columns are chosen
    // to match, as the two grids number them differently.
    const bool id3v1 = &grid == &sgid3v1;
    // Either the whole selection or, for the commands that play a single file, just the row of the
    // current cell.
    const std::vector<int> rows = all ? grid.selectedRows() : std::vector<int>{grid.currentCell().row};
    HandFilesToPlayer(action,
                      EditorFileList(grid, rows, id3v1 ? int{v1FilePath} : int{teFilePath},
                                     id3v1 ? int{v1FileName} : int{teFileName}),
                      this);
}

// Winamp's play command sends the whole selection, as the three enqueue commands do. Play in Media
// Player and in the built-in player sends the current row alone.
void TfrmTagEdit::pPlayWinampSg1Click() {
    SendSelectionToPlayer(gaWinampPlay, true);
}

void TfrmTagEdit::pAddWinampSg1Click() {
    SendSelectionToPlayer(gaWinampEnqueue, true);
}

void TfrmTagEdit::pPlayWMPSg1Click() {
    SendSelectionToPlayer(gaMediaPlayerPlay, false);
}

void TfrmTagEdit::pAddWMPSg1Click() {
    SendSelectionToPlayer(gaMediaPlayerEnqueue, true);
}

void TfrmTagEdit::pPlayIntSg1Click() {
    SendSelectionToPlayer(gaBuiltInPlay, false);
}

void TfrmTagEdit::pAddIntSg1Click() {
    SendSelectionToPlayer(gaBuiltInEnqueue, true);
}

}  // namespace sv

// The tag editor's service commands: letter case, the autoreplace list,
// copying between the ID3v1 and the extended tag, clearing, the cell editor
// and the text tools; with the Service menu and the grids' pop-up menus.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTimer>

#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "tagedit/ServiceCommands.h"
#include "tagedit/gui/TagEditor.h"
#include "texttools/gui/AddSymbols.h"
#include "texttools/gui/AutoreplaceList.h"
#include "texttools/gui/DeleteSymbols.h"
#include "texttools/gui/TrimSpaces.h"

namespace sv {

namespace {

// Connects no handler, so a plain check item such as mDelSpacesAuto can use it directly; the
// callers that need a handler connect it themselves.
QAction* AddItem(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

// mService has to be created first, because the item helper adds to it at the time of each call.
// The object names repeat the member names, so an action can be found by either.
void TfrmTagEdit::BuildServiceMenu() {
    mService = MainMenu->addMenu(QStringLiteral("Service"));
    mService->setObjectName(QStringLiteral("mService"));
    // Taking the menu as a parameter lets the same helper serve the submenu and the Service menu.
    // With keys left out, an empty sequence is set and the item has no shortcut.
    const auto menuItem = [this](QMenu* menu, const char* name, const char* caption,
                                 void (TfrmTagEdit::*handler)(), const QKeySequence& keys = {}) {
        QAction* action = AddItem(menu, name, caption);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const auto item = [this, &menuItem](const char* name, const char* caption, void (TfrmTagEdit::*handler)(),
                                        const QKeySequence& keys = {}) {
        return menuItem(mService, name, caption, handler, keys);
    };
    mSymbReg = mService->addMenu(QStringLiteral("Characters Case"));
    mSymbReg->menuAction()->setObjectName(QStringLiteral("mSymbReg"));
    mSRDown = menuItem(mSymbReg, "mSRDown", "lower case", &TfrmTagEdit::mSRDownClick);
    mSRUp = menuItem(mSymbReg, "mSRUp", "UPPER CASE", &TfrmTagEdit::mSRUpClick);
    mSREvFirstBig =
        menuItem(mSymbReg, "mSREvFirstBig", "Capitalize Every Word", &TfrmTagEdit::mSREvFirstBigClick);
    mSRFirstWordBig =
        menuItem(mSymbReg, "mSRFirstWordBig", "Capitalize first word", &TfrmTagEdit::mSRFirstWordBigClick);
    mService->addSeparator();
    mAutorepace = item("mAutorepace", "Replace Character Combinations", &TfrmTagEdit::mAutorepaceClick,
                       QKeySequence(Qt::CTRL | Qt::Key_R));
    mAutorepList = item("mAutorepList", "Character Combinations List...", &TfrmTagEdit::mAutorepListClick,
                        QKeySequence(Qt::ALT | Qt::Key_R));
    mService->addSeparator();
    mAddSymbols = item("mAddSymbols", "Add Symbols...", &TfrmTagEdit::mAddSymbolsClick,
                       QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
    mDelSymbols = item("mDelSymbols", "Delete Symbols...", &TfrmTagEdit::mDelSymbolsClick,
                       QKeySequence(Qt::CTRL | Qt::Key_BracketRight));
    mDelSpaces = item("mDelSpaces", "Trim spaces...", &TfrmTagEdit::mDelSpacesClick,
                      QKeySequence(Qt::CTRL | Qt::Key_E));
    // Saving trims first while this is checked.
    mDelSpacesAuto = AddItem(mService, "mDelSpacesAuto", "Trim spaces automatically");
    mDelSpacesAuto->setCheckable(true);
    mDelSpacesAuto->setChecked(true);
    mService->addSeparator();
    // Being checkable, the action has already flipped its check mark when triggered runs
    // mFindClick, so the handler sees the new state.
    mFind = item("mFind", "Search Footer", &TfrmTagEdit::mFindClick, QKeySequence(Qt::CTRL | Qt::Key_F));
    mFind->setCheckable(true);
    // aboutToShow fires before each opening, which gives mServiceClick the chance to act before
    // the items are seen.
    connect(mService, &QMenu::aboutToShow, this, &TfrmTagEdit::mServiceClick);
}

// Builds the pop-up menu of one grid and hooks it to that grid's view. Editing and the case
// commands share their handlers between both menus because these look up the active grid when they
// run; clearing, cutting, copying and pasting have a handler per grid, chosen here. The menu is
// owned by the editor window.
QMenu* TfrmTagEdit::BuildGridPopup(bool id3v1Grid) {
    auto* popup = new QMenu(this);
    popup->setObjectName(id3v1Grid ? QStringLiteral("AdvPopupMenuSgV1") : QStringLiteral("AdvPopupMenuSg"));
    // The name is a std::string so that callers can append sg1 to it; AddItem copies it into a
    // QString, so the temporary need not outlive the call.
    const auto item = [this](QMenu* menu, std::string name, const char* caption, auto handler) {
        QAction* action = AddItem(menu, name.c_str(), caption);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // The items of the ID3v1 grid's menu carry "Sg1" in their names.
    const std::string sg1 = id3v1Grid ? "Sg1" : "";
    // Names that do not follow the plain suffix rule are spelled out for both grids, such as
    // pClear and pClearV1 or pDelRow and pDelRowsSg1. Appending sg1 to them would give other
    // object names.
    item(popup, id3v1Grid ? "pEditSg1" : "pEditSg", "Edit", &TfrmTagEdit::mEditSgClick);
    item(popup, id3v1Grid ? "pClearV1" : "pClear", "Clear Selected",
         id3v1Grid ? &TfrmTagEdit::pClearV1Click : &TfrmTagEdit::pClearClick);
    popup->addSeparator();
    item(popup, "pCut" + sg1, "Cut", id3v1Grid ? &TfrmTagEdit::pCutSg1Click : &TfrmTagEdit::pCutClick);
    item(popup, "pCopy" + sg1, "Copy", id3v1Grid ? &TfrmTagEdit::pCopySg1Click : &TfrmTagEdit::pCopyClick);
    item(popup, "pPaste" + sg1, "Paste",
         id3v1Grid ? &TfrmTagEdit::pPasteSg1Click : &TfrmTagEdit::pPasteClick);
    item(popup, "pSelAll" + sg1, "Select All", &TfrmTagEdit::mSelAllClick);
    popup->addSeparator();
    item(popup, id3v1Grid ? "pDelRowsSg1" : "pDelRow", "Remove Items", &TfrmTagEdit::mDelRowClick);
    popup->addSeparator();
    QMenu* cases = popup->addMenu(QStringLiteral("Characters Case"));
    cases->menuAction()->setObjectName(QString::fromLatin1(id3v1Grid ? "pSymbCaseSg1" : "pCase"));
    item(cases, "pLowerCase" + sg1, "lower case", &TfrmTagEdit::mSRDownClick);
    item(cases, "pUpperCase" + sg1, "UPPER CASE", &TfrmTagEdit::mSRUpClick);
    item(cases, "pEvFirstWordCase" + sg1, "Every Word From Capital Letter", &TfrmTagEdit::mSREvFirstBigClick);
    item(cases, "pFirstWordCase" + sg1, "First word from capital letter", &TfrmTagEdit::mSRFirstWordBigClick);
    popup->addSeparator();
    if (id3v1Grid)
        item(popup, "pShowID3v2", "Show ID3v2 Tags", &TfrmTagEdit::pShowID3v2Click);
    else
        item(popup, "pShowID3v1", "Show ID3v1 Tags", &TfrmTagEdit::pShowID3v1Click);
    popup->addSeparator();
    // One row per player: the submenu's name and caption, the names of its two items and their
    // handlers. For the ID3v1 grid the last row gives the submenu pIntPlayerSg1 with the items
    // pPlayIntSg1 and pAddIntSg1; for the other grid the same names come without the suffix. Both
    // grids use the same handlers.
    const std::tuple<const char*, const char*, const char*, const char*, void (TfrmTagEdit::*)(),
                     void (TfrmTagEdit::*)()>
        players[] = {
            {"pWinamp", "Winamp", "pPlayWinamp", "pAddWinamp", &TfrmTagEdit::pPlayWinampSg1Click,
             &TfrmTagEdit::pAddWinampSg1Click},
            {"pWMP", "Media Player", "pPlayWMP", "pAddWMP", &TfrmTagEdit::pPlayWMPSg1Click,
             &TfrmTagEdit::pAddWMPSg1Click},
            {"pIntPlayer", "Internal Player", "pPlayInt", "pAddInt", &TfrmTagEdit::pPlayIntSg1Click,
             &TfrmTagEdit::pAddIntSg1Click},
        };
    for (const auto& [name, caption, play, add, playHandler, addHandler] : players) {
        QMenu* player = popup->addMenu(QString::fromLatin1(caption));
        player->menuAction()->setObjectName(QString::fromStdString(name + sg1));
        item(player, play + sg1, "Play File", playHandler);
        item(player, add + sg1, "Add to Playlist", addHandler);
    }
    // A scroll area reports the requested position in viewport coordinates, so it is mapped
    // through the viewport; mapping through the view itself would shift the menu by the headers
    // and frame.
    platform::GridView* view = id3v1Grid ? sgid3v1View : sgView;
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [view, popup](const QPoint& at) { popup->popup(view->viewport()->mapToGlobal(at)); });
    return popup;
}

// Reloads the panel after a command has changed cells behind it. The guard is taken here as well
// as inside FillFieldsFromSelection, so it also covers the steps that run there before its own
// guard, among them reading the selection.
void TfrmTagEdit::RefillFields() {
    const auto filling = Flags.HoldFieldsFilling();
    FillFieldsFromSelection();
}

// ---- Case and replacement

void TfrmTagEdit::RunCaseCommand(CaseCommand command) {
    // The grid's address tells the conversion whether it works on ID3v1 cells. The refill has to
    // come after it, or the panel would go on showing the old text.
    ConvertSelectedCase(ActiveGrid(), &ActiveGrid() == &sgid3v1, command);
    RefillFields();
}

void TfrmTagEdit::mSRDownClick() {
    RunCaseCommand(CaseCommand::Lower);
}

void TfrmTagEdit::mSRUpClick() {
    RunCaseCommand(CaseCommand::Upper);
}

void TfrmTagEdit::mSREvFirstBigClick() {
    RunCaseCommand(CaseCommand::EveryWord);
}

void TfrmTagEdit::mSRFirstWordBigClick() {
    RunCaseCommand(CaseCommand::FirstWord);
}

void TfrmTagEdit::mAutorepaceClick() {
    // The list is fetched at each click, so changes made to it count from the next replacement on.
    ReplaceInSelectedCells(ActiveGrid(), &ActiveGrid() == &sgid3v1, CurrentReplaceList());
    RefillFields();
}

void TfrmTagEdit::mAutorepListClick() {
    // Without a list window the command does nothing.
    if (frmSymbReplace)
        platform::ShowModal(frmSymbReplace);
}

// ---- Copying between the tags

void TfrmTagEdit::CopyBetweenTagsClick(bool intoID3v1) {
    // The tag switch below acts as the user's click would.
    const bool suppressBefore = Flags.SuppressFieldWrites();
    // Both flags are saved and restored by hand rather than held by a guard, because the code
    // between needs them cleared, not set. A return added in between would leave them cleared for
    // the caller.
    const bool fillingBefore = Flags.FieldsFilling();
    Flags.SetSuppressFieldWrites(false);
    Flags.SetFieldsFilling(false);
    const std::vector<int> rows = ActiveGrid().selectedRows();
    // The row numbers come from the active grid but serve both grids, since a file has the same
    // row number in each.
    CopyBetweenTags(sg, sgid3v1, rows,
                    intoID3v1 ? TagCopyDirection::ExtendedToID3v1 : TagCopyDirection::ID3v1ToExtended,
                    mReplaceOnlyEmpty->isChecked());
    // One row also takes the tag it was given; several keep their kinds.
    if (rows.size() == 1) {
        if (intoID3v1) {
            // setChecked does not emit clicked, the signal the handler is connected to, so the
            // handler is called by hand. The box must be checked first, for the handler to find
            // the new state.
            cbID3v1->setChecked(true);
            cbID3v1Click();
        } else {
            cbID3v2->setChecked(true);
            cbID3v2Click();
        }
    }
    RefillFields();
    Flags.SetSuppressFieldWrites(suppressBefore);
    Flags.SetFieldsFilling(fillingBefore);
}

void TfrmTagEdit::mCopyFromID2Click() {
    CopyBetweenTagsClick(true);
}

void TfrmTagEdit::mCopyToID2Click() {
    CopyBetweenTagsClick(false);
}

// ---- Clearing and editing

// The user's own command: the emptied fields go into the selected rows as
// typing would (fields showing several rows' marker leave their cells).
void TfrmTagEdit::mClearClick() {
    Flags.SetSuppressFieldWrites(false);
    // While this guard is held, NoteFieldChange returns early and leaves mixed_ alone. A field
    // that showed the marker thus still counts as mixed when it is emptied, and the write-back
    // passes over its cells; a field with a plain value is written as empty.
    const auto own = Flags.HoldProgramSetsFields();
    ClearTagFields(fgBoth, false);
    edPicComment->clear();
}

void TfrmTagEdit::mClearSgClick() {
    // Tab 1 is the extended grid and tab 0 the ID3v1 grid, the same mapping as in ActiveToolGrid.
    if (AdvTabSet->currentIndex() == 1)
        pClearClick();
    else
        pClearV1Click();
}

// Common part of both clear commands. The cells are cleared first, as the colouring and the refill
// both read the grid afterwards; with highlighting off the row colours are left as they are.
void TfrmTagEdit::ClearSelectedOf(platform::StringGrid& grid) {
    ClearSelectedCells(grid, &grid == &sgid3v1);
    if (mColorHighlight->isChecked())
        ColorRowsByTagKind(true);
    RefillFields();
}

void TfrmTagEdit::pClearClick() {
    ClearSelectedOf(sg);
}

void TfrmTagEdit::pClearV1Click() {
    ClearSelectedOf(sgid3v1);
}

void TfrmTagEdit::mEditSgClick() {
    platform::GridView& view = ActiveGridView();
    // The view takes the focus before its cell editor opens, as the command can also be given
    // while a field of the panel has it.
    view.setFocus();
    view.editCurrentCell();
}

// ---- Text tools

platform::StringGrid* TfrmTagEdit::ActiveToolGrid(TextToolGrid& kind) {
    // Returns the grid in front and reports through kind which one it is, so a text tool can tell
    // the two column layouts apart.
    kind = AdvTabSet->currentIndex() == 0 ? TextToolGrid::TagEditID3v1 : TextToolGrid::TagEditID3v2;
    return &ActiveGrid();
}

platform::StringGrid* TfrmTagEdit::TrackNumberGrid(int& trackColumn) {
    // The two grids number their columns separately, so the track column has to be picked together
    // with the grid; using one grid's number on the other would address another field.
    trackColumn = AdvTabSet->currentIndex() == 0 ? int{v1Track} : int{teTrack};
    return &ActiveGrid();
}

void TfrmTagEdit::mAddSymbolsClick() {
    // The refill waits until ShowFor returns, so that it picks up the cells changed by then. The
    // other two text tools below keep the same order.
    frmSymbAdd->ShowFor(ttTagEditor);
    RefillFields();
}

void TfrmTagEdit::mDelSymbolsClick() {
    frmSymbDel->ShowFor(ttTagEditor);
    RefillFields();
}

void TfrmTagEdit::mDelSpacesClick() {
    frmDelSpaces->ShowFor(ttTagEditor);
    RefillFields();
}

// ---- Field and grid events

void TfrmTagEdit::edTrack1Enter() {
    // An in-cell edit leaves writes suppressed. Entering the field lifts that, so what is typed
    // next reaches the cells.
    Flags.SetSuppressFieldWrites(false);
}

// Rows go only by the program's own commands, some of which refill the
// fields themselves: one refill once the removal is over is enough.
void TfrmTagEdit::sgAutoDeleteRow() {
    // Removing five rows calls this five times: the first call queues a refill and the other four
    // return here. The queued one runs when control is back in the event loop, after the removal.
    if (refillQueued_)
        return;
    refillQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Lowered before the refill, so a row removed during it can queue another.
        refillQueued_ = false;
        RefillFields();
    });
}

bool TfrmTagEdit::sgCanSort(int) {
    // Sorting is refused for any column, because the two grids are paired by row number;
    // reordering one alone would join the tags of different files.
    return false;
}

}  // namespace sv

// The renaming windows' File, Edit and Service menus and the builder of their grid pop-ups.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "lang/gui/LanguageRows.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/SearchFooter.h"
#include "rename/gui/TemplateWindow.h"
#include "texttools/gui/AutoreplaceList.h"

namespace sv {

namespace {

// Creates an action inside the given menu and gives it its object name. Left-out arguments mean no
// shortcut and no check mark. The menu owns the returned action, so callers only connect it or set
// its state.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {},
                 bool checkable = false) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    // The shortcut works anywhere in the active window that holds the menu, not just while the
    // menu itself has the focus.
    item->setShortcutContext(Qt::WindowShortcut);
    item->setCheckable(checkable);
    return item;
}

// A case conversion with the stem of its action names. The menu bar puts "m" before the stem and
// the pop-ups put "p" before it and a suffix after it, so "CaseLower" gives "mCaseLower" or, with
// suffix "2", "pCaseLower2".
struct CaseItem {
    const char* name;
    CaseCommand command;
};
// The order matters: both case menus pair these entries by index with their own captions array. An
// entry added or moved here needs the same change in both arrays, or a caption would run another
// conversion.
constexpr CaseItem CaseItems[] = {{"CaseLower", CaseCommand::Lower},
                                  {"CaseUpper", CaseCommand::Upper},
                                  {"CaseEveryWordBig", CaseCommand::EveryWord},
                                  {"CaseFirstWordBig", CaseCommand::FirstWord}};

}  // namespace

// CommandView() is asked at every click instead of being kept from the time the menu was built, so
// the command goes to whichever grid it names at that moment.
void TemplateWindow::mCutClick() {
    CommandView()->cutToClipboard();
}

void TemplateWindow::mCopyClick() {
    CommandView()->copyToClipboard();
}

void TemplateWindow::mPasteClick() {
    CommandView()->pasteFromClipboard();
}

// Needs the menu bar to exist already. The window's own names, captions and two of its handlers
// come from texts; everything else is the same for each caller. The case submenu is returned so
// that the caller can still add to it.
QMenu* TemplateWindow::BuildCommandMenus(const CommandMenuTexts& texts) {
    QMenu* file = menu->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mFile"));
    connect(AddItem(file, "mAddFiles", QStringLiteral("Add Files"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, [this] { mAddFilesClick(); });
    connect(AddItem(file, "mAddFolder", QStringLiteral("Add Folder"), QKeySequence(Qt::CTRL | Qt::Key_D)),
            &QAction::triggered, this, [this] { mAddFolderClick(); });
    file->addSeparator();
    connect(AddItem(file, "mClose", QStringLiteral("Close"), QKeySequence(Qt::ALT | Qt::Key_X)),
            &QAction::triggered, this, &QDialog::reject);

    QMenu* edit = menu->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("mEdit"));
    connect(AddItem(edit, "mCut", QStringLiteral("Cut")), &QAction::triggered, this, [this] { mCutClick(); });
    connect(AddItem(edit, "mCopy", QStringLiteral("Copy")), &QAction::triggered, this,
            [this] { mCopyClick(); });
    connect(AddItem(edit, "mPaste", QStringLiteral("Paste")), &QAction::triggered, this,
            [this] { mPasteClick(); });
    connect(AddItem(edit, "mSelectAll", QStringLiteral("Select All")), &QAction::triggered, this,
            [this] { mSelectAllClick(); });
    // connect keeps its own copy of the handler, so texts need not outlive this call.
    connect(AddItem(edit, texts.clearName, QStringLiteral("Clear Selected")), &QAction::triggered, this,
            texts.clear);
    connect(AddItem(edit, "mDelRow", QStringLiteral("Remove Items"), QKeySequence(Qt::CTRL | Qt::Key_Delete)),
            &QAction::triggered, this, [this] { mDelRowClick(); });
    edit->addSeparator();
    connect(AddItem(edit, "mEditCell", QStringLiteral("Edit")), &QAction::triggered, this,
            [this] { mEditCellClick(); });
    edit->addSeparator();
    connect(AddItem(edit, "mPreView", QStringLiteral("Preview"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, [this] { mPreViewClick(); });
    connect(AddItem(edit, texts.applyName, QString::fromLatin1(texts.applyCaption),
                    QKeySequence(Qt::CTRL | Qt::Key_Return)),
            &QAction::triggered, this, texts.apply);

    QMenu* service = menu->addMenu(QStringLiteral("Service"));
    service->setObjectName(QStringLiteral("mService"));
    connect(AddItem(service, "mReplace", QString::fromLatin1(texts.replaceCaption),
                    QKeySequence(Qt::CTRL | Qt::Key_R)),
            &QAction::triggered, this, [this] { mReplaceClick(); });
    // The form pointer is read when the item is chosen, not when the menu is built, so the form
    // may be created later. While it is null the item does nothing.
    connect(AddItem(service, "mRepList", QString::fromLatin1(texts.replaceListCaption),
                    QKeySequence(Qt::ALT | Qt::Key_R)),
            &QAction::triggered, this, [] {
                if (frmSymbReplace)
                    platform::ShowModal(frmSymbReplace);
            });
    service->addSeparator();
    connect(AddItem(service, "mAddSymbols", QStringLiteral("Add Symbols..."),
                    QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)),
            &QAction::triggered, this, [this] { mAddSymbolsClick(); });
    connect(AddItem(service, "mDelSymbols", QStringLiteral("Delete Symbols..."),
                    QKeySequence(Qt::CTRL | Qt::Key_BracketRight)),
            &QAction::triggered, this, [this] { mDelSymbolsClick(); });
    connect(
        AddItem(service, "mDelSpaces", QStringLiteral("Trim spaces..."), QKeySequence(Qt::CTRL | Qt::Key_E)),
        &QAction::triggered, this, [this] { mDelSpacesClick(); });
    // This item only holds a state: it starts ticked and gets no handler here.
    AddItem(service, "mDelSpacesAuto", QStringLiteral("Trim spaces automatically"), {}, true)
        ->setChecked(true);
    service->addSeparator();
    QAction* footer =
        AddItem(service, "mFind", QStringLiteral("Search Footer"), QKeySequence(Qt::CTRL | Qt::Key_F), true);
    // For a checkable action triggered carries the state after the click, so shown is true when
    // the click has just ticked the item.
    connect(footer, &QAction::triggered, this,
            [this](bool shown) { platform::ShowSearchFooter(FooterView(), shown); });
    // The footer can change without this item, so the tick is taken from the footer's real state
    // whenever the menu is about to open. setChecked does not emit triggered, so this does not
    // call ShowSearchFooter again.
    connect(service, &QMenu::aboutToShow, this,
            [this, footer] { footer->setChecked(FooterView()->searchFooter()->isVisible()); });
    connect(AddItem(service, "mCounter", QString::fromLatin1(texts.counterCaption),
                    QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, [this] { mCounterClick(); });
    QMenu* cases = service->addMenu(QStringLiteral("Characters Case"));
    cases->setObjectName(QStringLiteral("mSymbCase"));
    // One caption for each entry of CaseItems, in the same order. Only the fourth wording is
    // chosen by the caller.
    const char* captions[] = {"lower case", "UPPER CASE", "Capitalize Every Word", texts.firstWordCaption};
    for (size_t i = 0; i < std::size(CaseItems); ++i) {
        const CaseCommand command = CaseItems[i].command;
        // The joined name is held in a local because constData() points into it and must stay
        // valid until AddItem has copied the text.
        const QByteArray name = "m" + QByteArray(CaseItems[i].name);
        connect(AddItem(cases, name.constData(), QString::fromLatin1(captions[i])), &QAction::triggered, this,
                [this, command] { CaseCommandClick(command); });
    }
    return cases;
}

// A ticked-or-not item without a shortcut. It starts unticked and unconnected; the caller does the
// rest with the returned action.
QAction* TemplateWindow::AddOption(QMenu* menu, const char* name, const char* caption) {
    return AddItem(menu, name, QString::fromLatin1(caption), {}, true);
}

// Makes Qt report the request as a signal instead of handling the event in the grid. The pop-up is
// built afresh for every request, so FillGridPopup can fit it to the grid's state at that moment.
void TemplateWindow::UseGridPopup(platform::GridView* view) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
        // The focus moves before the pop-up is filled, so code that looks for the focused grid
        // finds the one that was clicked.
        view->setFocus();
        // The menu can live on the stack because exec blocks until it closes; its items and
        // submenus go with it when the handler ends.
        QMenu popup(this);
        FillGridPopup(popup, view);
        popup.addSeparator();
        // This action is the view's own. A menu does not take ownership of an action handed to it,
        // so the action outlives each pop-up.
        popup.addAction(view->fitColumnsCommand());
        // For a scroll area Qt gives the position in viewport coordinates, so it is the viewport
        // that maps it; mapping from the view would shift the menu by any headers or frame.
        popup.exec(view->viewport()->mapToGlobal(pos));
    });
}

// Unlike the menu bar's items, the caption passes through WindowText with the item's name, so the
// name also serves as the key for the shown text and must stay stable.
QAction* TemplateWindow::AddPopupItem(QMenu& popup, const char* name, const char* caption,
                                      std::function<void()> action) {
    QAction* item = popup.addAction(WindowText(this, name, QString::fromLatin1(caption)));
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, std::move(action));
    return item;
}

// The pop-up's conversions act on its own grid, whatever has the focus when they run.
void TemplateWindow::AddCasePopupMenu(QMenu& popup, platform::GridView* view, const char* caption,
                                      const char* suffix) {
    // The suffix keeps the names of several grids' pop-ups apart: with "2" the submenu becomes
    // "pSymbCase2".
    const QByteArray menuName = "pSymbCase" + QByteArray(suffix);
    QMenu* cases = popup.addMenu(WindowText(this, menuName.constData(), QString::fromLatin1(caption)));
    cases->setObjectName(QString::fromLatin1(menuName));
    // Paired by index with CaseItems, as in the menu bar, though the last two wordings are this
    // menu's own.
    const char* captions[] = {"lower case", "UPPER CASE", "Every Word From Capital Letter",
                              "First word from capital letter"};
    for (size_t i = 0; i < std::size(CaseItems); ++i) {
        const CaseCommand command = CaseItems[i].command;
        const QByteArray name = "p" + QByteArray(CaseItems[i].name) + suffix;
        QAction* item =
            cases->addAction(WindowText(this, name.constData(), QString::fromLatin1(captions[i])));
        item->setObjectName(QString::fromLatin1(name));
        // The view and the command are captured by value, since the loop's locals are gone by the
        // time an item is chosen.
        connect(item, &QAction::triggered, this,
                [this, view, command] { ConvertSelectedCase(view, command); });
    }
}

}  // namespace sv

// The main window's menu bar and its language submenu.
#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include <vector>

#include "app/LanguageFiles.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "app/MainMenuLayout.h"
#include "catalog/CatalogState.h"
#include "cddb/gui/CddbHint.h"
#include "exchange/gui/CopyMove.h"
#include "exchange/gui/DuplicateFinder.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SearchFooter.h"
#include "settings/SettingsSchema.h"

namespace sv {

// Turns the flat list into nested menus. The stack holds the submenus still open, and its top
// receives the next entry; with an empty stack a submenu goes on the menu bar. Other kinds of
// entry use the parent without a check, so they must lie inside a submenu.
void TfrmMain::BuildMainMenu() {
    std::vector<QMenu*> open;
    // Radio entries share one group until a submenu opens or closes; separators do not split it.
    // So mGridBrowser and mCatExplorer exclude each other, and the three pIntTo items form a group
    // of their own.
    QActionGroup* radioGroup = nullptr;
    for (const MenuEntry& entry : MainMenuLayout()) {
        QMenu* parent = open.empty() ? nullptr : open.back();
        switch (entry.kind) {
            case MenuEntry::Submenu: {
                QMenu* menu = parent ? parent->addMenu(QString::fromUtf8(entry.caption))
                                     : menuBar()->addMenu(QString::fromUtf8(entry.caption));
                // The menu and its action carry the same name, so a search by type finds either
                // one.
                menu->setObjectName(QString::fromLatin1(entry.name));
                menu->menuAction()->setObjectName(QString::fromLatin1(entry.name));
                open.push_back(menu);
                radioGroup = nullptr;
                break;
            }
            case MenuEntry::EndSubmenu:
                open.pop_back();
                radioGroup = nullptr;
                break;
            case MenuEntry::Separator:
                if (QAction* separator = parent->addSeparator(); entry.name)
                    separator->setObjectName(QString::fromLatin1(entry.name));
                break;
            default: {
                // The code that connects an item's command enables it, or keeps it
                // following the state its command needs (rows in the catalog, a page).
                QAction* item = parent->addAction(QString::fromUtf8(entry.caption));
                item->setObjectName(QString::fromLatin1(entry.name));
                item->setEnabled(false);
                // Check and radio entries can both be checked; only plain items cannot.
                item->setCheckable(entry.kind != MenuEntry::Item);
                // Portable text reads key names such as "Ctrl+Del" the same way in every user
                // language.
                if (entry.shortcut)
                    item->setShortcut(
                        QKeySequence(QString::fromLatin1(entry.shortcut), QKeySequence::PortableText));
                if (entry.kind == MenuEntry::Radio) {
                    // The group is made at the first radio entry, so a submenu without one gets
                    // none.
                    if (!radioGroup)
                        radioGroup = new QActionGroup(parent);
                    radioGroup->addAction(item);
                }
                break;
            }
        }
    }

    // These lookups need the finished menu, so they follow the loop.
    mService = menuBar()->findChild<QMenu*>(QStringLiteral("mService"));
    mAutosave = Item("mAutosave");
    // The undo items share Ctrl+Z and the redo items Ctrl+Y. Qt triggers neither of two active
    // actions with the same shortcut, so only one of each pair may be active at a time.
    mUndo = Item("mUndo");
    mUndoDiz = Item("mUndoDiz");
    mRedo = Item("mRedo");
    mRedoDiz = Item("mRedoDiz");

    // The commands connected from here on are enabled at once, as they do not wait for any catalog
    // state.
    QAction* mExit = Item("mExit");
    mExit->setEnabled(true);
    connect(mExit, &QAction::triggered, this, &QWidget::close);
    QAction* mHelpProgram = Item("mHelpProgram");
    mHelpProgram->setEnabled(true);
    connect(mHelpProgram, &QAction::triggered, this, &TfrmMain::mHelpProgramClick);
    QAction* mSearchFooter = Item("mSearchFooter");
    mSearchFooter->setEnabled(true);
    // The view is read through the window when the item is triggered, so the menu can be built
    // before sgView exists.
    connect(mSearchFooter, &QAction::triggered, this,
            [this](bool checked) { platform::ShowSearchFooter(sgView, checked); });

    QAction* mDupFinder = Item("mDupFinder");
    mDupFinder->setEnabled(true);
    connect(mDupFinder, &QAction::triggered, this, [] {
        // Ctrl+D pressed in the grid may have armed a drag in sgKeyDown. The dialog then takes the
        // key release, so sgKeyUp would not clear the flags.
        ResetDragFlags();
        platform::ShowModal(frmDupFinder);
    });
    QAction* mCopyMove = Item("mCopyMove");
    mCopyMove->setEnabled(true);
    connect(mCopyMove, &QAction::triggered, this, &TfrmMain::mCopyMoveClick);
    QAction* mCDDatabase = Item("mCDDatabase");
    mCDDatabase->setEnabled(true);
    connect(mCDDatabase, &QAction::triggered, this, [] { OpenCddbDialog(); });

    // These marks match the window as it is first built. Setting them emits toggled but not
    // triggered, so commands connected to triggered do not run.
    Item("mGridBrowser")->setChecked(true);
    Item("pIntToItself")->setChecked(true);
    for (const char* shown : {"mToolbar", "mStatusBar", "mGroups", "mPlayer"}) Item(shown)->setChecked(true);

    // The "Language" caption is not translated: it leads back to English.
    mLanguage = new QMenu(QStringLiteral("Language"), mService);
    mLanguage->setObjectName(QStringLiteral("mLanguage"));
    mLanguage->menuAction()->setObjectName(QStringLiteral("mLanguage"));
    // The submenu goes directly above Options, which must therefore be an item of the Service
    // menu.
    mService->insertMenu(Item("mOptions"), mLanguage);
    languageGroup = new QActionGroup(mLanguage);
    // No item is checked while the stored language has no file.
    languageGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    mEnglishDef = mLanguage->addAction(QStringLiteral("English"));
    mEnglishDef->setObjectName(QStringLiteral("mEnglishDef"));
    // These are empty slots, named mLang1 onwards, which BuildLanguageMenu fills with the
    // languages it finds.
    for (size_t i = 0; i < mLang.size(); ++i) {
        mLang[i] = mLanguage->addAction(QString());
        mLang[i]->setObjectName(QStringLiteral("mLang%1").arg(i + 1));
    }
    for (QAction* item : mLanguage->actions()) {
        item->setCheckable(true);
        item->setVisible(false);
        // An item is enabled once a language file gives it its name.
        item->setEnabled(false);
        languageGroup->addAction(item);
    }
}

// Needs BuildMainMenu and the settings store first. It adds to LanguageNames and connects each
// item, so a second run would list names twice and handle a click twice.
void TfrmMain::BuildLanguageMenu() {
    const std::string stored = readChosenLanguage(*RegIni);
    const std::vector<std::string> names = ListLanguageNames(AppFolder + "/Languages");
    int n = 1;
    for (const std::string& name : names) {
        const QString caption = platform::toQString(name);
        QAction* item = nullptr;
        // The first names fill the prepared slots, name 1 in mLang[0] and so on; the names left
        // over get new items at the end of the menu.
        if (n <= PreparedLanguageItems) {
            item = mLang[static_cast<size_t>(n - 1)];
            // The slot is renamed after its language, so that CheckLanguageItem can find it: a
            // file named German gives mLangGerman.
            item->setObjectName(QStringLiteral("mLang") + caption);
        } else {
            item = mLanguage->addAction(caption);
            item->setObjectName(QStringLiteral("mLang%1").arg(n));
            item->setCheckable(true);
            item->setEnabled(false);
            languageGroup->addAction(item);
        }
        item->setToolTip(caption);
        item->setText(caption);
        item->setVisible(true);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, item] { LanguageItemClick(item); });
        item->setChecked(name == stored);
        LanguageNames.push_back(name);
        ++n;
    }
    // English appears only when no language file was found. CheckLanguageItem relies on this,
    // checking the English item only while it is visible.
    if (LanguageNames.empty()) {
        mEnglishDef->setVisible(true);
        mEnglishDef->setChecked(true);
    }
}

// The desktop chooses the program that opens the help file.
void TfrmMain::mHelpProgramClick() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(platform::toQString(AppFolder + "/Sonvela.chm")));
}

}  // namespace sv

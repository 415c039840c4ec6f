// The keys of the menus: pressed through the main window they run their
// command, and every window's items carry the keys their menus name.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>

#include <vector>

#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "app/Main.h"
#include "exchange/gui/DuplicateFinder.h"
#include "exchange/gui/Find.h"
#include "platform/gui/GridView.h"
#include "platform/gui/SearchFooter.h"
#include "player/gui/PlaylistPane.h"
#include "rename/gui/FileNameToTag.h"
#include "rename/gui/TagToFileName.h"
#include "tagedit/gui/TagEditor.h"

using namespace sv;

namespace {

// Starts each test with the main window active, so that keys sent through it arrive as typed ones
// would.
class Shortcuts : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(test::ActivateWindow(frmMain));
    }
    // Sends the key by way of the catalog grid, where a person's focus would usually be. A failed
    // ASSERT here ends only Press, so the checks after the call still run.
    void Press(int key, Qt::KeyboardModifiers modifiers) {
        ASSERT_TRUE(test::KeyThroughWindow(&frmMain->CatalogGridView(), key, modifiers));
    }
};

// The steps build on one another: each leaves the main window ready for the next key, and the
// dialogs asked for pile up in one script, of which the last entry is looked at.
TEST_F(Shortcuts, TheMainWindowsFindOptionsPrintAndSearchFooterKeysRunTheirCommands) {
    Press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(frmFind->isVisible()) << "Ctrl+F";
    frmFind->hide();
    // The Find window is a window of its own and may have taken the activation, so the main window
    // is made active again before the next key.
    ASSERT_TRUE(test::ActivateWindow(frmMain));

    Press(Qt::Key_P, Qt::ControlModifier);
    // Has to be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(script().asked().empty()) << "Ctrl+P";
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::Modal);
    EXPECT_EQ(script().asked().back().caption, "frmOptions");

    Press(Qt::Key_P, Qt::AltModifier);
    // The entry for the options is still in the list, so if Alt+P opened nothing, the last kind
    // would be Modal and this would fail.
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::Printer) << "Alt+P";

    Press(Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(frmMain->CatalogGridView().searchFooter()->isVisible()) << "Alt+F";
    // The same key hides the footer again, so the command is tested in both directions.
    Press(Qt::Key_F, Qt::AltModifier);
    EXPECT_FALSE(frmMain->CatalogGridView().searchFooter()->isVisible());
}

// An action's object name and a key sequence in Qt's text form, such as "Ctrl+Del".
struct Keyed {
    const char* item;
    const char* keys;
};

// Checks that each named action of the window carries its key, without pressing it. A missing
// action ends the check of that list, while a wrong key is reported and the rest are still
// checked.
void ExpectKeys(const QObject* window, const std::vector<Keyed>& items) {
    for (const Keyed& keyed : items) {
        // Searches the window's children at any depth and gives null when no action has the name,
        // so the check for null must come before the item is used.
        const auto* item = window->findChild<QAction*>(QString::fromLatin1(keyed.item));
        ASSERT_NE(item, nullptr) << window->objectName().toStdString() << " " << keyed.item;
        // The key may be any of the action's shortcuts, not just the first; the message on failure
        // names only the first.
        EXPECT_TRUE(item->shortcuts().contains(QKeySequence(QString::fromLatin1(keyed.keys))))
            << window->objectName().toStdString() << " " << keyed.item << " has "
            << item->shortcut().toString().toStdString() << ", not " << keyed.keys;
    }
}

// Looks only at which keys the items hold, not at what runs when they are pressed. That matters
// where two items of one window share a key, as mRefreshDisk and pExpRefresh share F5.
TEST_F(Shortcuts, EveryWindowsItemsCarryTheKeysOfTheirMenus) {
    ExpectKeys(frmMain, {{"mTagFName", "Alt+1"},
                         {"mFNameTag", "Alt+2"},
                         {"mID3Edit", "Alt+3"},
                         {"mCDDatabase", "Alt+4"},
                         {"mRowsDel", "Ctrl+Del"},
                         {"mFileDel", "Shift+Del"},
                         {"mCopyMove", "Ctrl+M"},
                         {"mExplore", "Ctrl+E"},
                         {"mTagsRefresh", "Ctrl+T"},
                         {"mRefreshDisk", "F5"},
                         {"mDupFinder", "Ctrl+D"},
                         {"mUndo", "Ctrl+Z"},
                         {"mRedo", "Ctrl+Y"},
                         {"mSelAll", "Ctrl+A"},
                         {"mReplace", "Ctrl+R"},
                         {"mSearchFooter", "Alt+F"},
                         {"mPrint", "Alt+P"},
                         {"mFind", "Ctrl+F"},
                         {"mOptions", "Ctrl+P"},
                         {"mExit", "Alt+F4"},
                         {"mCatExplorer", "Ctrl+Tab"},
                         {"mIntPlay", "Alt+X"},
                         {"mIntPause", "Alt+C"},
                         {"mIntStop", "Alt+V"},
                         {"mIntNextTrack", "Alt+B"},
                         {"mIntPrevTrack", "Alt+Z"},
                         {"mIntBackward", "Alt+Left"},
                         {"mIntForward", "Alt+Right"},
                         {"mIntVolTurnDown", "Alt+Down"},
                         {"mIntVolTurnUp", "Alt+Up"},
                         {"mJumptotime", "Ctrl+J"},
                         {"mPlaylistEditor", "Alt+G"},
                         {"pExpDelete", "Del"},
                         {"pExpRefresh", "F5"}});
    // Some keys here are plain letters with no modifier, S and R, so they differ from the main
    // window's Ctrl+R for mReplace.
    ExpectKeys(PlaylistPane, {{"pShuffle", "S"},
                              {"pRepeat", "R"},
                              {"pStopCurTr", "Ctrl+V"},
                              {"pFadeOut", "Shift+V"},
                              {"pRemoveItem", "Del"},
                              {"pPlayItem", "Return"}});
    // The same keys can belong to other commands in another window: Alt+X is mClose here but
    // mIntPlay in the main window, and Ctrl+D is mAddFolder here but mDupFinder there.
    ExpectKeys(frmTagEdit, {{"mAddFiles", "Ctrl+O"},
                            {"mAddFolder", "Ctrl+D"},
                            {"mClose", "Alt+X"},
                            {"mDelRow", "Ctrl+Del"},
                            {"mTagTrack", "Ctrl+N"},
                            {"mTagsRefresh", "Ctrl+Return"},
                            {"mAutorepace", "Ctrl+R"},
                            {"mAutorepList", "Alt+R"},
                            {"mCopyFromID2", "Ctrl+1"},
                            {"mCopyToID2", "Ctrl+2"},
                            {"mAddSymbols", "Ctrl+["},
                            {"mDelSymbols", "Ctrl+]"},
                            {"mDelSpaces", "Ctrl+E"},
                            {"mID3v1TagsTab", "Alt+1"},
                            {"mID3v2TagsTab", "Alt+2"},
                            {"mFind", "Ctrl+F"}});
    // The items both renaming windows have in common, with the same names and keys, so one list is
    // checked against each. A key changed in only one of the windows fails for that window.
    const std::vector<Keyed> renaming = {
        {"mAddFiles", "Ctrl+O"},   {"mAddFolder", "Ctrl+D"}, {"mClose", "Alt+X"},
        {"mDelRow", "Ctrl+Del"},   {"mPreView", "Ctrl+P"},   {"mCounter", "Ctrl+N"},
        {"mReplace", "Ctrl+R"},    {"mRepList", "Alt+R"},    {"mAddSymbols", "Ctrl+["},
        {"mDelSymbols", "Ctrl+]"}, {"mDelSpaces", "Ctrl+E"}, {"mFind", "Ctrl+F"}};
    ExpectKeys(frmTagFName, renaming);
    // Ctrl+Return starts the work in both windows but sits on differently named items, mRename
    // here and mApply in the other, so it is kept out of the shared list.
    ExpectKeys(frmTagFName, {{"mRename", "Ctrl+Return"}});
    ExpectKeys(frmFNameTag, renaming);
    ExpectKeys(frmFNameTag, {{"mApply", "Ctrl+Return"}});
    // Ctrl+F belongs to the search footer in this window, while the main window has Alt+F for its
    // footer and Ctrl+F for mFind.
    ExpectKeys(frmDupFinder, {{"pRemovefromCatalog", "Ctrl+Del"},
                              {"pCopyMove", "Ctrl+M"},
                              {"pDeleteFile", "Shift+Del"},
                              {"pExplore", "Ctrl+E"},
                              {"pSearchFooter", "Ctrl+F"}});
}

}  // namespace

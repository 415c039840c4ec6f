// The catalog explorer page as the user moves through it: Ctrl+Tab to and
// from it, opening folders, Back, Forward, Up, the address box, the refresh
// climb and the playlist hand-off.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "platform/gui/GridView.h"
#include "player/Playlist.h"
#include "player/gui/Player.h"
#include "player/gui/PlaylistPane.h"
#include "settings/ProgramGlobals.h"

using namespace sv;

namespace {

using Texts = std::vector<std::string>;

class ExplorerPage : public test::ProgramTest {
  protected:
    platform::StringGrid& sg() { return frmMain->CatalogView(); }

    // The catalog holds these (folder, name) rows, and the explorer page is
    // shown as loading a catalog leaves it: no address, no history.
    void ExploreCatalog(const std::vector<std::pair<const char*, const char*>>& rows) {
        test::SetCatalog(test::FolderRows(rows));
        frmMain->Item("mGridBrowser")->trigger();
        Address()->setEditText(QString());
        ExplorerHistory.clear();
        for (const char* button : {"atbExpBack", "atbExpForw", "atbExpUp"})
            frmMain->Item(button)->setEnabled(false);
        ExplorerOutdated = true;
        frmMain->Item("mCatExplorer")->trigger();
    }

    QListWidget* List() { return test::Child<QListWidget>(frmMain, "lvExplorer"); }
    QComboBox* Address() { return test::Child<QComboBox>(frmMain, "cbAddress"); }
    std::string AddressText() { return Address()->currentText().toStdString(); }
    Texts Items() {
        Texts items;
        for (int i = 0; i < List()->count(); ++i) items.push_back(List()->item(i)->text().toStdString());
        return items;
    }
    Texts SelectedItems() {
        Texts items;
        for (QListWidgetItem* item : List()->selectedItems()) items.push_back(item->text().toStdString());
        return items;
    }
    void Select(const std::string& caption) {
        List()->clearSelection();
        const auto found = List()->findItems(QString::fromStdString(caption), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << caption;
        found.front()->setSelected(true);
    }
    void Open(const std::string& caption) {
        Select(caption);
        frmMain->lvExplorerDblClick();
    }
    bool Enabled(const char* button) { return frmMain->Item(button)->isEnabled(); }
    // Up until it is disabled; the number of steps, capped so a loop shows as a failure.
    int UpToTheTop() {
        int steps = 0;
        while (Enabled("atbExpUp") && steps < 50) {
            frmMain->atbExpUpClick();
            ++steps;
        }
        return steps;
    }
    void TypeIntoAddress(const std::string& text) { ASSERT_TRUE(test::TypeThroughWindow(Address(), text)); }
    void TypeAddress(const std::string& text, Qt::Key enter = Qt::Key_Return) {
        TypeIntoAddress(text);
        QTest::keyClick(frmMain->windowHandle(), enter,
                        enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    void ClickItem(const std::string& caption) {
        const auto found = List()->findItems(QString::fromStdString(caption), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << caption;
        const QRect item = List()->visualItemRect(found.front());
        QTest::mouseClick(frmMain->windowHandle(), Qt::LeftButton, {},
                          List()->viewport()->mapTo(frmMain, item.center()));
    }
};

}  // namespace

TEST_F(ExplorerPage, OpenBackAndForwardWalkTheHistoryAndSelectTheFolderLeft) {
    ExploreCatalog({{"/m/a/b/", "1.mp3"}, {"/m/a/", "2.mp3"}, {"/m/c/", "3.mp3"}});
    EXPECT_EQ(AddressText(), "/");
    EXPECT_EQ(Items(), Texts{"m"});
    EXPECT_FALSE(Enabled("atbExpUp"));

    Open("m");
    Open("a");
    EXPECT_EQ(AddressText(), "/m/a/");
    EXPECT_EQ(Items(), (Texts{"b", "2.mp3"}));
    Open("b");
    EXPECT_EQ(Items(), Texts{"1.mp3"});
    EXPECT_FALSE(Enabled("atbExpForw"));

    frmMain->atbExpBackClick();
    EXPECT_EQ(AddressText(), "/m/a/");
    EXPECT_EQ(SelectedItems(), Texts{"b"});
    EXPECT_TRUE(Enabled("atbExpForw"));
    frmMain->atbExpBackClick();
    frmMain->atbExpBackClick();
    EXPECT_FALSE(Enabled("atbExpBack"));
    EXPECT_EQ(AddressText(), "/");

    frmMain->atbExpForwClick();
    EXPECT_EQ(AddressText(), "/m/");
    EXPECT_EQ(SelectedItems(), Texts{"a"});
    frmMain->atbExpForwClick();
    frmMain->atbExpForwClick();
    EXPECT_EQ(AddressText(), "/m/a/b/");
    EXPECT_FALSE(Enabled("atbExpForw"));

    // A new folder opened after Back drops the entries ahead.
    frmMain->atbExpBackClick();
    Open("2.mp3");
    EXPECT_EQ(frmMain->CatalogView().selection().top, 2);
}

// The find window, the duplicate finder and the player's "find in catalog" show a
// row; on the explorer page the pane follows it, from wherever it stood.
TEST_F(ExplorerPage, ARowShownFromAnotherWindowListsItsFolderWithTheFileSelected) {
    ExploreCatalog({{"/m/a/", "1.mp3"}, {"/m/b/", "2.mp3"}, {"/m/b/", "3.mp3"}});
    Open("m");
    Open("a");
    frmMain->SelectCatalogRow(3, true, false);
    EXPECT_EQ(frmMain->CatalogView().selection().top, 3);
    EXPECT_EQ(AddressText(), "/m/b/");
    EXPECT_EQ(Items(), (Texts{"2.mp3", "3.mp3"}));
    EXPECT_EQ(SelectedItems(), Texts{"3.mp3"});
    EXPECT_TRUE(Enabled("atbExpUp"));

    // The explorer's own "Show in catalog" leaves the pane where it is.
    frmMain->SelectCatalogRow(1, false, false);
    EXPECT_EQ(frmMain->CatalogView().selection().top, 1);
    EXPECT_EQ(AddressText(), "/m/b/");
}

TEST_F(ExplorerPage, UpEndsAtTheRootWhateverTheCatalog) {
    struct Catalog {
        const char* name;
        std::vector<std::pair<const char*, const char*>> rows;
        const char* start;
        int steps;
    };
    const Catalog catalogs[] = {
        {"deep path", {{"/1/2/3/4/5/6/7/8/", "deep.mp3"}}, "/1/2/3/4/5/6/7/8/", 8},
        {"a folder named like its parent", {{"/music/music/music/", "x.mp3"}}, "/music/music/music/", 3},
        {"files in the root only", {{"/", "root.mp3"}}, "/", 0},
        {"two roots", {{"/m/", "1.mp3"}, {"C:\\Music\\", "2.mp3"}}, "C:\\Music\\", 2},
    };
    for (const Catalog& catalog : catalogs) {
        SCOPED_TRACE(catalog.name);
        ExploreCatalog(catalog.rows);
        frmMain->FillExplorerView(catalog.start, {});
        if (catalog.steps > 0)
            frmMain->Item("atbExpUp")->setEnabled(true);
        EXPECT_EQ(UpToTheTop(), catalog.steps);
        EXPECT_FALSE(Enabled("atbExpUp"));
        EXPECT_FALSE(Items().empty());
    }
    // The root of two roots lists one item per root; opening one shows its folder.
    EXPECT_EQ(AddressText(), "Local Catalog");
    EXPECT_EQ(Items(), (Texts{"/", "C"}));
    Open("C");
    EXPECT_EQ(AddressText(), "C:\\");
    EXPECT_EQ(Items(), Texts{"Music"});
}

TEST_F(ExplorerPage, RefreshClimbsOutOfAFolderThatLostItsRowsAndAnEmptyCatalogShowsNothing) {
    ExploreCatalog({{"/m/a/b/", "1.mp3"}, {"/m/c/", "2.mp3"}});
    Open("m");
    Open("a");
    Open("b");
    frmMain->CatalogView().removeRows(1, 1);
    frmMain->RefreshExplorerView();
    EXPECT_EQ(AddressText(), "/m/");
    EXPECT_EQ(Items(), Texts{"c"});

    ExploreCatalog({});
    frmMain->RefreshExplorerView();
    EXPECT_TRUE(Items().empty());
}

TEST_F(ExplorerPage, ATypedAddressNamesOneFolderAndAnUnconfirmedOneIsDropped) {
    ExploreCatalog({{"/music/", "1.mp3"}, {"/musicals/", "2.mp3"}, {"/musicals/live/", "3.mp3"}});
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(enter == Qt::Key_Return ? "Return" : "keypad Enter");
        TypeAddress("/musicals/");
        EXPECT_EQ(AddressText(), "/musicals/");
        TypeAddress("/music", enter);
        EXPECT_EQ(AddressText(), "/music/");
        EXPECT_EQ(Items(), Texts{"1.mp3"});
        // The history is not changed by a typed address.
        EXPECT_FALSE(Enabled("atbExpBack"));
    }

    // Typed, not confirmed, and the focus goes to the list: the shown address comes back.
    TypeIntoAddress("/musicals/");
    EXPECT_EQ(AddressText(), "/musicals/");
    ClickItem("1.mp3");
    EXPECT_TRUE(List()->hasFocus());
    EXPECT_EQ(AddressText(), "/music/");
    EXPECT_EQ(Items(), Texts{"1.mp3"});

    // The focus stays in the box while Up (a button that takes no focus) shows
    // the folder above: leaving the box keeps that address, not the one before.
    TypeAddress("/musicals/live");
    frmMain->Item("atbExpUp")->setEnabled(true);
    auto* bar = test::Child<QToolBar>(frmMain, "AdvToolBarExplorer");
    QWidget* up = bar->widgetForAction(frmMain->Item("atbExpUp"));
    ASSERT_TRUE(up != nullptr && up->isEnabled());
    QTest::mouseClick(frmMain->windowHandle(), Qt::LeftButton, {}, up->mapTo(frmMain, up->rect().center()));
    ASSERT_TRUE(Address()->hasFocus());
    EXPECT_EQ(AddressText(), "/musicals/");
    ClickItem("2.mp3");
    EXPECT_EQ(AddressText(), "/musicals/");
    EXPECT_EQ(Items(), (Texts{"live", "2.mp3"}));

    // A box left empty (an empty catalog shows no address) drops typing too.
    ExploreCatalog({});
    TypeIntoAddress("/nowhere");
    QTest::mouseClick(frmMain->windowHandle(), Qt::LeftButton, {},
                      List()->viewport()->mapTo(frmMain, QPoint(5, 5)));
    ASSERT_TRUE(List()->hasFocus());
    EXPECT_EQ(AddressText(), "");
}

TEST_F(ExplorerPage, TheSelectionGoesToThePlaylistPlayableFilesOnly) {
    ExploreCatalog({{"/m/a/", "1.mp3"}, {"/m/a/", "notes.txt"}, {"/m/b/", "2.ogg"}, {"/m/", "3.wav"}});
    sg().setCell(ccArtist, 1, "Artist");
    sg().setCell(ccTitle, 1, "Title");
    frmMain->FillExplorerView("/m/", {});
    List()->clearSelection();
    for (const char* caption : {"a", "3.wav"})
        List()->findItems(QString::fromLatin1(caption), Qt::MatchExactly).front()->setSelected(true);

    frmMain->AddExplorerSelectionToPlaylist();

    const platform::StringGrid& playlist = frmMain->findChild<TPlayer*>()->sgPlaylist;
    ASSERT_EQ(playlist.rowCount(), 3);
    EXPECT_EQ(playlist.cell(plcTitle, 1), "Artist - Title");
    EXPECT_EQ(playlist.cell(plcFileName, 1), "/m/a/1.mp3");
    EXPECT_EQ(playlist.cell(plcFileName, 2), "/m/3.wav");

    // A drag from the explorer that ends on the player adds the same way.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/m/a/1.mp3"))});
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    CatalogDragActive = true;
    frmMain->findChild<TPlaylistPane*>()->HandlePlayerDrop(drop);
    CatalogDragActive = false;
    ASSERT_EQ(playlist.rowCount(), 5);
    EXPECT_EQ(playlist.cell(plcTitle, 3), "Artist - Title");
}

// Every caption shows whole in both views, whichever item is the longest.
TEST_F(ExplorerPage, NoCaptionIsCutShort) {
    ExploreCatalog({{"/m/", "a rather long file name of a live recording.mp3"},
                    {"/m/", "b.mp3"},
                    {"/m/Live Album/", "x.mp3"}});
    frmMain->FillExplorerView("/m/", {});
    for (const bool marks : {false, true}) {
        marks ? frmMain->pExpViewMarksClick() : frmMain->pExpViewListClick();
        const QFontMetrics metrics(List()->font());
        for (int i = 0; i < List()->count(); ++i) {
            const QListWidgetItem* item = List()->item(i);
            EXPECT_GT(List()->visualItemRect(item).width(), metrics.horizontalAdvance(item->text()))
                << item->text().toStdString() << (marks ? " (marks)" : " (list)");
        }
    }
}

TEST_F(ExplorerPage, TheExplorerPageLeavesTheGridsEditingItemsOutOfTheEditMenu) {
    ExploreCatalog({{"/m/", "a.mp3"}});
    // The Edit menu's visible entries up to Select All.
    const auto editMenuHead = [] {
        Texts head;
        for (QAction* item : test::Child<QMenu>(frmMain, "mEdit")->actions()) {
            if (!item->isVisible())
                continue;
            head.push_back(item->isSeparator() ? "-" : item->objectName().toStdString());
            if (head.back() == "mSelAll")
                break;
        }
        return head;
    };
    EXPECT_EQ(editMenuHead(), (Texts{"mUndoDiz", "mRedoDiz", "mSelAll"}));
    ASSERT_TRUE(test::KeyThroughWindow(frmMain, Qt::Key_Tab, Qt::ControlModifier));
    ASSERT_EQ(test::Child<QTabWidget>(frmMain, "AdvOfficePager")->currentIndex(), 0);
    EXPECT_EQ(editMenuHead(), (Texts{"mUndoDiz", "mRedoDiz", "-", "mCut", "mCopy", "mPaste", "mSelAll"}));
}

// The list's own keys win over the main menu's: F5 refreshes the pane, not the catalog.
TEST_F(ExplorerPage, KeysInTheListOpenGoUpRefreshAndDelete) {
    ExploreCatalog({{"/m/a/", "1.mp3"}, {"/m/a/", "2.mp3"}, {"/m/", "3.mp3"}});
    List()->setFocus();
    ASSERT_TRUE(test::WaitFor([this] { return List()->hasFocus(); }));
    const auto key = [](Qt::Key key) { QTest::keyClick(frmMain->windowHandle(), key); };
    Select("m");
    key(Qt::Key_Return);
    EXPECT_EQ(AddressText(), "/m/");
    Select("a");
    key(Qt::Key_Return);
    EXPECT_EQ(AddressText(), "/m/a/");
    key(Qt::Key_Backspace);
    EXPECT_EQ(AddressText(), "/m/");

    const size_t asked = script().asked().size();
    key(Qt::Key_F5);
    EXPECT_EQ(script().asked().size(), asked) << "F5 in the list opened another window";
    EXPECT_EQ(Items(), (Texts{"a", "3.mp3"}));

    Select("3.mp3");
    key(Qt::Key_Delete);
    EXPECT_EQ(Items(), Texts{"a"});
    EXPECT_EQ(sg().rowCount(), 3);
}

TEST_F(ExplorerPage, DeletingAnItemWhoseRowsAreGoneSaysSoAndDropsOnlyTheItem) {
    ExploreCatalog({{"/m/", "1.mp3"}, {"/m/", "2.mp3"}});
    frmMain->FillExplorerView("/m/", {});
    // Another window took the row away; the list still shows its file.
    sg().setCell(ccFileName, 1, "renamed.mp3");
    List()->setFocus();
    ASSERT_TRUE(test::WaitFor([this] { return List()->hasFocus(); }));
    Select("1.mp3");
    QTest::keyClick(frmMain->windowHandle(), Qt::Key_Delete);

    ASSERT_FALSE(script().asked().empty());
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::Warning);
    EXPECT_EQ(script().asked().back().text, "Selected item not found in catalog");
    EXPECT_EQ(script().asked().back().caption, "Sonvela");
    EXPECT_EQ(Items(), Texts{"2.mp3"});
    EXPECT_EQ(sg().rowCount(), 3);
}

// Ctrl+Tab takes the keys straight to the other page's control, and back:
// a screen reader announces that control alone, not the page's first button
// and the address box on the way.
TEST_F(ExplorerPage, CtrlTabHandsTheKeysToThePagesControlAlone) {
    ExploreCatalog({{"/m/", "a.mp3"}, {"/m/b/", "c.mp3"}});
    frmMain->Item("mGridBrowser")->trigger();
    platform::GridView* grid = &frmMain->CatalogGridView();
    ASSERT_TRUE(test::FocusInWindow(grid));
    Texts reached;
    const auto watch =
        QObject::connect(qApp, &QApplication::focusChanged, [&reached](QWidget*, QWidget* now) {
            if (now)
                reached.push_back(now->objectName().toStdString());
        });
    ASSERT_TRUE(test::KeyThroughWindow(grid, Qt::Key_Tab, Qt::ControlModifier));
    ASSERT_TRUE(test::WaitForFocusIn(List()));
    EXPECT_EQ(reached, Texts{"lvExplorer"});
    reached.clear();
    ASSERT_TRUE(test::KeyThroughWindow(List(), Qt::Key_Tab, Qt::ControlModifier));
    ASSERT_TRUE(test::WaitForFocusIn(grid));
    EXPECT_EQ(reached, Texts{"sg"});
    QObject::disconnect(watch);
}

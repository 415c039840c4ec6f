/*
 * Drives the built-in player inside the main window: the playlist and pane width kept over a
 * restart, where panel and pane lie, and the tray, catalog and playlist commands. The restart
 * tests build a ProgramHome, close the main window, read the files it left and seed a second home
 * with those bytes. The PlayerCommands tests get their home from a fixture. All of them reach the
 * program through globals such as frmMain, BuiltInPlayer and PlaylistPane, so a reference taken
 * from these is good only while its home lives. Where a step changes the layout, events are
 * processed before positions are read.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>

#include "DragWatch.h"
#include "GridColumn.h"
#include "GridPopupClick.h"
#include "MainWindowParts.h"
#include "ProgramHome.h"
#include "WaitFor.h"
#include "WinampHandOff.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "exchange/gui/DuplicateFinder.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "player/gui/Player.h"
#include "player/gui/PlayerPanel.h"
#include "player/gui/PlaylistPane.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"
#include "settings/SettingsStore.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

// Cuts the root off by its length alone, so `path` must begin with root(), which ends in a slash:
// under "/tmp/a/", "/tmp/a/config/x.ini" gives "config/x.ini". The result can be used in another
// home, whose root may differ.
std::string Relative(const test::ProgramHome& home, const std::string& path) {
    return path.substr(home.root().size());
}

// Where `widget` lies within `area`, one of its ancestors.
QRect PlaceIn(const QWidget* widget, const QWidget* area) {
    // QRect counts its last pixel as inside, so right() is left + width - 1. Two widgets that
    // touch therefore differ by one, as in `pane.bottom() + 1 == panel.top()`.
    return {widget->mapTo(area, QPoint(0, 0)), widget->size()};
}

// The click toggles the pane, so a caller has to know whether the pane is open beforehand.
// Processing events afterwards lets the splitter lay itself out before widths or places are read.
void ClickPlaylistButton() {
    QTest::mouseClick(test::BuiltInPlayerPanel().lblPlaylist, Qt::LeftButton);
    QApplication::processEvents();
}

// The player panel fills the bottom of the main window's body, full width.
void ExpectPanelAlongTheBottom() {
    const QWidget* body = frmMain->centralWidget();
    // The panel can be lent to a tool window, and mapTo needs an ancestor, so this may run only
    // while the panel sits in the main window.
    const QRect panel = PlaceIn(&test::BuiltInPlayerPanel(), body);
    EXPECT_EQ(panel.left(), 0);
    EXPECT_EQ(panel.right(), body->rect().right());
    EXPECT_EQ(panel.bottom(), body->rect().bottom());
}

TEST(PlayerInMainWindow, AnAlbumPlaysAndComesBackAfterARestart) {
    // Held by pointer so that the home can be destroyed and built anew within one test.
    auto home = std::make_unique<test::ProgramHome>();
    const std::vector<std::string> album = {home->tree().file("album/01 One.mp3", "x"),
                                            home->tree().file("album/02 Two.mp3", "x"),
                                            home->tree().file("album/03 Three.mp3", "x")};
    PlaylistPane->AddFilesToPlaylist(album);
    TPlayer& player = *BuiltInPlayer;
    // Row 0 is the heading and holds no track, so three files make four rows, and track n lies in
    // row n as album[n - 1].
    ASSERT_EQ(player.sgPlaylist.rowCount(), 4);
    EXPECT_EQ(PlaylistPane->AdvStatusBarPlaylist->text().toStdString(),
              "1/3 items selected (0:00:00/0:00:00)");
    // Playing starts at row 1, so a single step by the menu's next-track command has to land on
    // row 2, "02 Two".
    player.sgPlaylist.setSelectedRows({1});
    player.sgPlaylistDblClick();
    frmMain->Item("mIntNextTrack")->trigger();
    EXPECT_EQ(CurrentPlaylistItem(player.sgPlaylist), 2);
    EXPECT_EQ(test::BuiltInPlayerPanel().lblTitle->text(), "02 Two");
    test::BuiltInPlayerPanel().lblPlaylistClick();
    // Whether this click opened or closed the pane depends on how it started. The outcome is
    // recorded, not assumed, and compared again after the restart.
    const bool paneShown = test::BuiltInPlayerPanel().PlaylistPaneShown();
    EXPECT_EQ(frmMain->Item("mPlaylistEditor")->isChecked(), paneShown);
    frmMain->Item("mAutosave")->setChecked(false);
    // close() returns false when the window refuses to close, and the files read below are those a
    // completed close leaves behind.
    ASSERT_TRUE(frmMain->close());
    const std::string kept = home->dataFolder() + "playlist.svp";
    ASSERT_TRUE(fs::exists(kept));
    const std::string keptBytes = platform::readWholeFile(kept);
    const std::string settingsBytes = platform::readWholeFile(home->settingsFile());
    const std::string settingsPath = Relative(*home, home->settingsFile());
    // The old home goes before the new one is built. Assigning the new one directly would
    // construct it while the first still lived, with both using the same globals. The kept bytes
    // are already in strings by now.
    home.reset();

    home =
        std::make_unique<test::ProgramHome>(test::ProgramHome::Windows::Created, [&](const TempTree& tree) {
            // The callback fills the new tree with what the first run left, so this start finds
            // the playlist and settings as a restarted program would.
            tree.file("data/Sonvela/playlist.svp", keptBytes);
            tree.file(settingsPath, settingsBytes);
        });
    TPlayer& again = *BuiltInPlayer;
    ASSERT_EQ(again.sgPlaylist.rowCount(), 4);
    EXPECT_EQ(again.sgPlaylist.cell(plcFileName, 3), album[2]);
    // The current item is already back at this point. Its colour and selection are checked only
    // after the step that follows the showing of the window.
    EXPECT_EQ(CurrentPlaylistItem(again.sgPlaylist), 2);
    EXPECT_EQ(test::BuiltInPlayerPanel().PlaylistPaneShown(), paneShown);
    // Called directly, so the test need not wait for a timer to fire.
    frmMain->TimerAfterShowProcessTimer();
    EXPECT_EQ(again.sgPlaylist.rowColor(2), CurrentRowColor);
    EXPECT_EQ(again.sgPlaylist.selectedRows(), std::vector<int>{2});
    // Nothing plays by itself.
    EXPECT_EQ(again.PanelState(), psStopped);

    // This home was seeded with a playlist.svp, so after closing with an emptied list the file
    // must be gone, not merely left unwritten.
    PlaylistPane->btnNewClick();
    frmMain->Item("mAutosave")->setChecked(false);
    ASSERT_TRUE(frmMain->close());
    EXPECT_FALSE(fs::exists(home->dataFolder() + "playlist.svp"));
}

// A kept list whose current item lies beyond its rows (the list was shortened
// outside the program) starts without a current item.
TEST(PlayerInMainWindow, AKeptCurrentItemBeyondTheListIsDropped) {
    const test::ProgramHome home(test::ProgramHome::Windows::Created, [](const TempTree& tree) {
        // The first line gives 4 columns and 3 rows, and each later line is column, row, text.
        // "3,0,9" puts 9 in the heading of the file name column, which is where the current item
        // is kept: item 9 in a list of two tracks.
        tree.file("data/Sonvela/playlist.svp",
                  "4,3\r\n1,0,Artist - Title\r\n3,0,9\r\n0,1,1.\r\n1,1,One\r\n2,1,0:01\r\n"
                  "3,1,/x/one.mp3\r\n0,2,2.\r\n1,2,Two\r\n2,2,0:02\r\n3,2,/x/two.mp3\r\n");
    });
    TPlayer& player = *BuiltInPlayer;
    ASSERT_EQ(player.sgPlaylist.rowCount(), 3);
    frmMain->TimerAfterShowProcessTimer();
    EXPECT_EQ(player.sgPlaylist.cell(plcFileName, 0), "");
    // Tracks begin at row 1, so any value below 1 means that no item is current.
    EXPECT_LT(CurrentPlaylistItem(player.sgPlaylist), 1);
}

// The pane's width comes back with the next start, also when the pane was
// closed before the program.
TEST(PlayerInMainWindow, ThePlaylistPaneKeepsItsWidthThroughARestart) {
    const std::string settingsPath = "config/Sonvela/Sonvela.ini";
    auto home =
        std::make_unique<test::ProgramHome>(test::ProgramHome::Windows::Created, [&](const TempTree& tree) {
            tree.file(settingsPath, "[Player]\nPanelWidth=320\nPlaylistVisible=1\n");
        });
    // Guards the path written out above. If the program kept its settings elsewhere, the seeded
    // width would never be read and the checks below would measure a default.
    ASSERT_EQ(home->settingsFile(), home->root() + settingsPath);
    // A child of a hidden window is never visible, so the window must be shown before the pane's
    // visibility and laid-out width mean anything.
    frmMain->show();
    QApplication::processEvents();
    ASSERT_TRUE(PlaylistPane->isVisible());
    EXPECT_EQ(PlaylistPane->width(), 320);

    // The user widens the pane by its splitter, then closes it.
    QSplitterHandle* handle = test::Child<QSplitter>(frmMain, "SplitterPlayer")->handle(1);
    // Handle 1 lies between the splitter's first and second widgets. The pane is on its right, so
    // dragging 40 pixels to the left widens it from 320 to 360.
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip - QPoint(40, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(40, 0));
    ASSERT_EQ(PlaylistPane->width(), 360);
    // Closing the pane first is the harder case: the 360 to be stored must come from the time when
    // the pane was still open.
    ClickPlaylistButton();
    ASSERT_FALSE(PlaylistPane->isVisible());
    frmMain->Item("mAutosave")->setChecked(false);
    ASSERT_TRUE(frmMain->close());
    const SettingsStore stored(home->settingsFile());
    // The fallbacks 0 and -1 differ from the expected 360 and 0, so a key missing from the file
    // fails the check and cannot pass by chance.
    EXPECT_EQ(stored.ReadInteger("Player", "PanelWidth", 0), 360);
    EXPECT_EQ(stored.ReadInteger("Player", "PlaylistVisible", -1), 0);
    const std::string settingsBytes = platform::readWholeFile(home->settingsFile());
    home.reset();

    home = std::make_unique<test::ProgramHome>(
        test::ProgramHome::Windows::Created,
        [&](const TempTree& tree) { tree.file(settingsPath, settingsBytes); });
    frmMain->show();
    QApplication::processEvents();
    EXPECT_FALSE(PlaylistPane->isVisible());
    // The pane started closed, so this click opens it, and it must take the stored 360 although it
    // had no width on screen in this run.
    ClickPlaylistButton();
    EXPECT_EQ(PlaylistPane->width(), 360);
}

// Adds nothing of its own. home() and script() come from ProgramTest, and the name groups the
// tests that need no restart.
class PlayerCommands : public test::ProgramTest {};

TEST_F(PlayerCommands, ThePanelRunsAlongTheBottomAndThePaneStandsAtTheRightEdge) {
    const QWidget* body = frmMain->centralWidget();
    const QWidget* pager = test::Child<QWidget>(frmMain, "AdvOfficePager");
    // Hidden first so that the click, being a toggle, is sure to open the pane.
    test::BuiltInPlayerPanel().ShowPlaylistPane(false);
    ClickPlaylistButton();
    EXPECT_TRUE(frmMain->Item("mPlaylistEditor")->isChecked());
    // One roomy size and one tight one, so that the arrangement must also hold where the widgets
    // compete for space.
    for (const QSize size : {QSize(1000, 680), QSize(520, 380)}) {
        frmMain->resize(size);
        QApplication::processEvents();
        ExpectPanelAlongTheBottom();
        const QRect panel = PlaceIn(&test::BuiltInPlayerPanel(), body);
        const QRect pane = PlaceIn(PlaylistPane, body);
        EXPECT_EQ(pane.top(), 0);
        EXPECT_EQ(pane.right(), body->rect().right());
        EXPECT_EQ(pane.bottom() + 1, panel.top());
        const QRect catalog = PlaceIn(pager, body);
        // Strictly less, not adjacent, which leaves room for a splitter handle between catalog and
        // pane.
        EXPECT_LT(catalog.right(), pane.left());
        EXPECT_LT(catalog.bottom(), panel.top());
        EXPECT_LE(frmMain->centralWidget()->geometry().bottom(), frmMain->statusBar()->geometry().top());
    }

    // Without the pane the catalog reaches the right edge; without the panel, the bottom.
    ClickPlaylistButton();
    EXPECT_FALSE(frmMain->Item("mPlaylistEditor")->isChecked());
    EXPECT_EQ(PlaceIn(pager, body).right(), body->rect().right());
    frmMain->Item("mPlayer")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(test::BuiltInPlayerPanel().isVisible());
    EXPECT_EQ(PlaceIn(pager, body).bottom(), body->rect().bottom());
}

TEST_F(PlayerCommands, AToolWindowGivesThePanelBackToTheBottomAsTheMainWindowHadIt) {
    // With this setting on, the tool window shows the panel even if the main window had it hidden.
    // That is why isVisible() is expected to be true in both passes below.
    writeSettingBool(*RegIni, Setting::PlayerAlwaysShow, true);
    TPlayerPanel& panel = test::BuiltInPlayerPanel();
    for (const bool playerShown : {true, false}) {
        SCOPED_TRACE(playerShown ? "player shown" : "player hidden");
        frmMain->Item("mPlayer")->setChecked(playerShown);
        frmDupFinder->show();
        QApplication::processEvents();
        // There is a single panel, which moves between windows, so window() tells who holds it.
        // This must hold before PlaceIn maps the panel into the tool window.
        ASSERT_EQ(panel.window(), frmDupFinder);
        EXPECT_TRUE(panel.isVisible());
        EXPECT_LE(PlaceIn(&panel, frmDupFinder).bottom(),
                  test::Child<QStatusBar>(frmDupFinder, "AdvStatusBar")->geometry().top());
        frmDupFinder->close();
        QApplication::processEvents();
        ASSERT_EQ(panel.window(), frmMain);
        // Back in the main window, the panel follows the mPlayer item again and not the visibility
        // it had in the tool window.
        EXPECT_EQ(panel.isVisible(), playerShown);
    }
    // The last pass left the panel hidden, and a hidden panel has no place to check, so it is
    // shown again first.
    frmMain->Item("mPlayer")->setChecked(true);
    QApplication::processEvents();
    ExpectPanelAlongTheBottom();
}

TEST_F(PlayerCommands, APlaylistChosenAsACatalogOpensInThePane) {
    const std::string song = home().tree().file("song.mp3", "x");
    // The 245 seconds of the entry are 4 * 60 + 5, shown as "4:05", and the text after the comma
    // becomes the title.
    const std::string list =
        home().tree().file("list.m3u", "#EXTM3U\n#EXTINF:245,Band - Song\n" + song + "\n");
    test::BuiltInPlayerPanel().ShowPlaylistPane(false);
    frmMain->OpenPlaylistInPane(list);
    EXPECT_TRUE(test::BuiltInPlayerPanel().PlaylistPaneShown());
    EXPECT_EQ(BuiltInPlayer->sgPlaylist.cell(plcTitle, 1), "Band - Song");
    EXPECT_EQ(BuiltInPlayer->sgPlaylist.cell(plcLength, 1), "4:05");
}

TEST_F(PlayerCommands, APlaylistThatCannotBeReadIsReportedAndThePaneStaysAsItWas) {
    const std::string broken = home().tree().file("broken.svp", "");
    // The answer is queued before the playlist is opened, because the error dialog comes up within
    // OpenPlaylistInPane and is answered from this script.
    platform::ScriptedDialogs answers;
    answers.replyAnswer(platform::DialogAnswer::Ok);
    test::BuiltInPlayerPanel().ShowPlaylistPane(false);
    frmMain->OpenPlaylistInPane(broken);
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].kind, platform::DialogKind::Error);
    EXPECT_FALSE(test::BuiltInPlayerPanel().PlaylistPaneShown());
}

TEST_F(PlayerCommands, TheTrayMenuDrivesTheBuiltInPlayerAndItsStepsAnnounceTheTrack) {
    const std::vector<std::string> album = {home().tree().file("album/01 One.mp3", "x"),
                                            home().tree().file("album/02 Two.mp3", "x"),
                                            home().tree().file("album/03 Three.mp3", "x")};
    PlaylistPane->AddFilesToPlaylist(album);
    TPlayer& player = *BuiltInPlayer;
    player.sgPlaylist.setSelectedRows({1});
    player.sgPlaylistDblClick();
    player.showNotification = true;
    // The main window is made to count as active, the case in which a step from the menu bar stays
    // silent. A tray step must announce its track all the same.
    player.mainWindowActive = [] { return true; };
    // The spy starts after the double-click, so the start of the first track is not among the
    // counted announcements.
    QSignalSpy announced(&player, &TPlayer::notify);

    auto* tray = frmMain->findChild<QMenu*>(QStringLiteral("AdvPopupMenuTray"));
    QMenu* builtIn = nullptr;
    // The submenu is reached through the action that carries it. The comparison below covers the
    // order of its items as well as their names.
    for (QAction* item : tray->actions())
        if (item->objectName() == "pIntPlayerTray")
            builtIn = item->menu();
    ASSERT_NE(builtIn, nullptr);
    QStringList names;
    for (QAction* item : builtIn->actions()) names << item->objectName();
    EXPECT_EQ(names,
              (QStringList{"pIntPlayTray", "pIntPauseTray", "pIntStopTray", "pIntNextTray", "pIntPrevTray"}));
    const auto item = [builtIn](const char* name) {
        return builtIn->findChild<QAction*>(QString::fromLatin1(name));
    };

    // From the tray a step announces its track even over the main window; from the menu bar it does not.
    item("pIntNextTray")->trigger();
    EXPECT_EQ(CurrentPlaylistItem(player.sgPlaylist), 2);
    EXPECT_EQ(announced.count(), 1);
    frmMain->Item("mIntNextTrack")->trigger();
    EXPECT_EQ(CurrentPlaylistItem(player.sgPlaylist), 3);
    EXPECT_EQ(announced.count(), 1);
    item("pIntPrevTray")->trigger();
    EXPECT_EQ(CurrentPlaylistItem(player.sgPlaylist), 2);
    EXPECT_EQ(announced.count(), 2);

    // Stopping keeps the current item, so Play takes up row 2 again and does not go back to the
    // first track.
    item("pIntStopTray")->trigger();
    EXPECT_EQ(player.PanelState(), psStopped);
    item("pIntPlayTray")->trigger();
    EXPECT_EQ(player.PanelState(), psPlaying);
    EXPECT_EQ(CurrentPlaylistItem(player.sgPlaylist), 2);
}

TEST_F(PlayerCommands, TheCatalogPopupQueuesAndPlaysInTheBuiltInPlayer) {
    platform::StringGrid& sg = frmMain->CatalogView();
    ClearCatalogGrid(sg);
    sg.setColCount(CatalogFileColumnCount);
    sg.setRowCount(3);
    for (int row = 1; row <= 2; ++row) {
        const std::string name = "song" + std::to_string(row) + ".mp3";
        home().tree().file("music/" + name, "x");
        sg.setCell(ccArtist, row, "Band");
        sg.setCell(ccTitle, row, "Song " + std::to_string(row));
        // Each row gets its own title and length, "3:01" and "3:02", so a mix-up of rows shows in
        // the playlist.
        sg.setCell(ccDuration, row, "3:0" + std::to_string(row));
        sg.setCell(ccFileName, row, name);
        sg.setCell(ccFilePath, row, home().root() + "music/");
    }
    // The master grid receives the same rows before all rows are shown, so that view and master
    // agree.
    CopyCatalogToMaster(sg, frmMain->CatalogMaster());
    frmMain->ShowAllCatalogRows();
    PlaylistPane->btnNewClick();
    const platform::StringGrid& playlist = BuiltInPlayer->sgPlaylist;
    ASSERT_TRUE(test::ShowInFront(frmMain));

    ASSERT_TRUE(
        test::ClickGridPopupItem(&frmMain->CatalogGridView(), ccArtist, 1, 2, "pSgIntPlayer", "pSgAddInt"));
    // Both selected rows are queued: the heading and two tracks make three rows.
    ASSERT_EQ(playlist.rowCount(), 3);
    EXPECT_EQ(playlist.cell(plcTitle, 2), "Band - Song 2");
    EXPECT_EQ(playlist.cell(plcLength, 2), "3:02");

    // A press inside the selection starts a drag: the next click falls outside it.
    sg.setSelection({ccArtist, 1, ccArtist, 1});
    ASSERT_TRUE(
        test::ClickGridPopupItem(&frmMain->CatalogGridView(), ccArtist, 2, 2, "pSgIntPlayer", "pSgPlayInt"));
    // Playing replaces the queue where adding extended it: only song2 is left, in row 1, and it is
    // the current item.
    ASSERT_EQ(playlist.rowCount(), 2);
    EXPECT_EQ(playlist.cell(plcFileName, 1), home().root() + "music/song2.mp3");
    EXPECT_EQ(CurrentPlaylistItem(playlist), 1);
}

TEST_F(PlayerCommands, PropertiesOfThePlaylistItemAndOfThePlayingFile) {
    const std::vector<std::string> files = {home().tree().file("one.mp3", "x"),
                                            home().tree().file("two.mp3", "x")};
    PlaylistPane->AddFilesToPlaylist(files);
    // A reference to the running log, so entries made by later commands are seen through it.
    const auto& asked = script().asked();
    const auto askedFor = [&](const std::string& file) {
        // With fewer than two entries, the unsigned `size() - 2` would wrap round to a huge index.
        // The assertion leaves only this lambda, not the test.
        ASSERT_GE(asked.size(), 2u);
        EXPECT_EQ(asked[asked.size() - 2].caption, QStringLiteral("ShowItemProperties"));
        EXPECT_EQ(asked[asked.size() - 2].text, QUrl::fromLocalFile(QString::fromStdString(file)).toString());
        EXPECT_EQ(asked.back().caption, QStringLiteral("dlgFileProperties"));
    };
    BuiltInPlayer->sgPlaylist.setSelectedRows({2});
    PlaylistPane->findChild<QAction*>(QStringLiteral("pElProp"))->trigger();
    askedFor(files[1]);

    // Nothing plays: nothing to show.
    QAction* pPropery = test::BuiltInPlayerPanel().findChild<QAction*>(QStringLiteral("pPropery"));
    const size_t before = asked.size();
    pPropery->trigger();
    EXPECT_EQ(asked.size(), before);
    // A different file from the one whose properties were shown before, so an answer left over
    // from the first command cannot pass.
    BuiltInPlayer->sgPlaylist.setSelectedRows({1});
    BuiltInPlayer->sgPlaylistDblClick();
    pPropery->trigger();
    askedFor(files[0]);
}

}  // namespace

// Rows picked apart in the playlist: every command that acts on the selection
// takes those rows and leaves the rows between them alone.
TEST_F(PlayerCommands, EveryPlaylistCommandActsOnTheRowsPickedApartAlone) {
    std::vector<std::string> files;
    for (const char* name : {"one", "two", "three", "four", "five", "six"})
        files.push_back(home().tree().file(std::string("list/") + name + ".mp3", "x"));
    const test::WinampHandOff winamp(home().tree());
    // The pane opened by its button, as a person opens it, and waited for beside the catalog.
    test::BuiltInPlayerPanel().ShowPlaylistPane(false);
    ClickPlaylistButton();
    // The pane counts as ready once it has a width and its right edge lies within the window.
    // Clicks sent earlier could miss its cells.
    ASSERT_TRUE(test::WaitFor([] {
        const QRect pane = PlaceIn(PlaylistPane, frmMain);
        return PlaylistPane->isVisible() && pane.width() > 0 && pane.right() < frmMain->width();
    }));
    platform::GridView* view = PlaylistPane->sgPlaylist;
    // The numbers at the pane's left edge lie within the window on the smallest screen.
    const int col = plcNumber;
    const platform::StringGrid& playlist = BuiltInPlayer->sgPlaylist;
    // A drag of the picked rows, started on one of them, dropped on the last row.
    const auto dragToTheEnd = [&]() -> testing::AssertionResult {
        // The watch is in place before the press, so that it catches the drag's data when the drag
        // starts.
        const test::DragWatch watch(view);
        QWindow* handle = frmMain->windowHandle();
        const QPoint start = test::CellInWindow(view, col, 2);
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        // Qt's usual threshold for a drag is startDragDistance(), so twice that is well past it.
        QTest::mouseMove(handle, start + QPoint(0, 2 * QApplication::startDragDistance()));
        // Without data there is nothing to drop, so the events below are not sent and the failure
        // says why.
        if (!watch.data())
            return testing::AssertionFailure() << "no drag started";
        // The drag enters the row and drops there as it ends, before the button comes up.
        const QPoint end = view->visualRect(view->indexOfCell(col, 6)).center();
        // These events go straight to the viewport, so `end` is in viewport coordinates, while the
        // mouse calls use window coordinates. The drop carries the same data as the enter event.
        QDragEnterEvent enter(end, Qt::MoveAction, watch.data(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDropEvent drop(end, Qt::MoveAction, watch.data(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, test::CellInWindow(view, col, 6));
        return testing::AssertionSuccess();
    };
    // `titles` is the title column expected after the run. `handedOver` lists the files Winamp
    // should receive, and when it is empty the Winamp checks are skipped.
    struct Command {
        const char* name;
        std::function<testing::AssertionResult()> run;
        std::vector<std::string> titles;
        std::vector<std::string> handedOver;
    };
    const std::vector<std::string> all = {"one", "two", "three", "four", "five", "six"};
    // Rows 2 and 4 hold files[1] and files[3], "two" and "four". Removing them leaves one, three,
    // five, six; the drag puts them behind "six" in their own order; handing them to Winamp leaves
    // the list unchanged.
    const std::vector<std::string> picked = {files[1], files[3]};
    const Command commands[] = {
        {"Delete",
         [&] { return test::KeyThroughWindow(view, Qt::Key_Delete); },
         {"one", "three", "five", "six"},
         {}},
        {"Remove Item(s)",
         [&] { return test::ClickPopupItemAt(view, col, 4, nullptr, "pRemoveItem"); },
         {"one", "three", "five", "six"},
         {}},
        {"Winamp, Play File", [&] { return test::ClickPopupItemAt(view, col, 4, "pWinamp", "pPlayWinamp"); },
         all, picked},
        {"Winamp, Add to Playlist",
         [&] { return test::ClickPopupItemAt(view, col, 2, "pWinamp", "pAddWinamp"); }, all, picked},
        {"drag", dragToTheEnd, {"one", "three", "five", "six", "two", "four"}, {}},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        // Each command starts from a fresh list of six, since the one before may have removed or
        // moved rows.
        PlaylistPane->btnNewClick();
        PlaylistPane->AddFilesToPlaylist(files);
        ASSERT_TRUE(test::PickRowsThroughWindow(view, col, {2, 4}));
        EXPECT_EQ(PlaylistPane->AdvStatusBarPlaylist->text().toStdString(),
                  "2/6 items selected (0:00:00/0:00:00)");
        // The count of starts runs on over all commands, so only its growth by one is compared.
        const int startsBefore = winamp.starts;
        ASSERT_TRUE(command.run());
        EXPECT_EQ(test::ColumnCells(playlist, plcTitle), command.titles);
        if (!command.handedOver.empty()) {
            EXPECT_EQ(winamp.starts, startsBefore + 1);
            EXPECT_EQ(winamp.Files(), command.handedOver);
        }
    }
}

/*
 * Drives the player panel, the playlist pane and the jump dialog through mouse clicks, key presses
 * and menu items, on a TPlayer with a fake engine. Input goes in at a widget, and the result is
 * read at both ends: positions, volume and started files at the engine, texts and cells on the
 * screen. The parts meet in the player, so a change made in one control has to show in the others.
 * File pickers and messages are answered by ScriptedDialogs, whose reply must be queued before the
 * item that opens the picker is triggered.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "DeepFolder.h"
#include "FakePlaybackEngine.h"
#include "ProgressJobSteps.h"
#include "ReadTags.h"
#include "TempTree.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "jobs/gui/Progress.h"
#include "platform/gui/Dialogs.h"
#include "player/gui/JumpToTime.h"
#include "player/gui/Player.h"
#include "player/gui/PlayerBarWidgets.h"
#include "player/gui/PlayerPanel.h"
#include "player/gui/PlaylistPane.h"

namespace sv {
namespace {

// The panel and pane on a player whose one item is 200 seconds long.
class PlayerPanelTest : public ::testing::Test {
  protected:
    PlayerPanelTest() {
        // The pane opens a list under the progress dialog.
        frmProgress = progress.get();
        auto owned = std::make_unique<FakePlaybackEngine>();
        engine = owned.get();
        player = std::make_unique<TPlayer>(std::move(owned));
        pane = std::make_unique<TPlaylistPane>(*player);
        panel = std::make_unique<TPlayerPanel>(*player, *pane);
        // The mouse positions in the tests are worked out from the bar's width, so the panel needs
        // a real size and has to be shown.
        panel->resize(600, 60);
        panel->show();
        const std::string file = tree.file("a.mp3", "x");
        const std::array<std::string_view, 4> cells{"", "Band - Song", "3:20", file};
        player->sgPlaylist.setRowCells(1, cells);
        player->RenumberPlaylist();
    }

    // Runs before the members are destroyed, so the global does not point to a dialog that is
    // gone.
    ~PlayerPanelTest() override { frmProgress = nullptr; }

    TempTree tree{"player-panel"};
    std::unique_ptr<TfrmProgress> progress = std::make_unique<TfrmProgress>(nullptr);
    FakePlaybackEngine* engine = nullptr;
    // Members are destroyed from the last to the first: the panel and the pane go before the
    // player they refer to.
    std::unique_ptr<TPlayer> player;
    std::unique_ptr<TPlaylistPane> pane;
    std::unique_ptr<TPlayerPanel> panel;
};

TEST_F(PlayerPanelTest, ALeftClickSeeksOnReleaseAndTheLabelFollowsTheKnob) {
    player->PlayPlaylistItem(1);
    engine->duration = 200000;
    TPositionBar& bar = *panel->paPrBack;
    const QPoint middle(bar.width() / 2, bar.height() / 2);
    QTest::mousePress(&bar, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(player->PositionDragging);
    // While the button is down just the label moves; the engine is told on release.
    EXPECT_EQ(engine->position, 0);
    EXPECT_TRUE(panel->lblPos->text().startsWith(QStringLiteral("01:")))
        << panel->lblPos->text().toStdString();
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(player->PositionDragging);
    // Half of 200000 ms. The slack covers whole pixels: on a bar within the 600-pixel panel, one
    // pixel is worth a third of a second or more.
    EXPECT_NEAR(engine->position, 100000, 3000);
    // A right click beyond the filled part steps forward, on it backward.
    const int seconds = player->trackPosition();
    QTest::mouseClick(&bar, Qt::RightButton, {}, QPoint(bar.width() - 3, 5));
    // The knob is near the middle, so a click 3 pixels from the right edge lies beyond it and adds
    // 5 seconds; the one at x = 3 takes them off again.
    EXPECT_EQ(player->trackPosition(), seconds + 5);
    QTest::mouseClick(&bar, Qt::RightButton, {}, QPoint(3, 5));
    EXPECT_EQ(player->trackPosition(), seconds);
}

TEST_F(PlayerPanelTest, VolumeStepsShowTheVolumeAndTheTitleComesBack) {
    player->PlayPlaylistItem(1);
    // Gives the ten clicks below two seconds before the volume text would time out; the title is
    // then brought back by calling the timer's method directly.
    player->TimerPlayer.setInterval(2000);
    player->SetPlayerVolume(0, true);
    EXPECT_EQ(panel->lblTitle->text(), "Volume: 0%");
    EXPECT_EQ(engine->volume(), 0);
    // Ten clicks lead from 0% to 100%, so a click is worth 10%, or 1000 on the engine's scale.
    for (int step = 0; step < 10; ++step) panel->panVolRight->click();
    EXPECT_EQ(panel->lblTitle->text(), "Volume: 100%");
    EXPECT_EQ(panel->paVolBack->toolTip(), "Volume: 100%");
    EXPECT_EQ(engine->volume(), 10000);
    EXPECT_TRUE(player->TimerPlayer.isActive());
    player->TimerPlayerTimer();
    EXPECT_EQ(panel->lblTitle->text(), "Band - Song");
}

// With no audio output device the panel says so, where the title stands,
// instead of running the clock in silence; no other item is tried.
TEST_F(PlayerPanelTest, PlaybackThatCannotBeHeardStopsAndSaysWhy) {
    const QString why =
        QStringLiteral("Cannot be heard: no audio output device (is a sound server running?)");
    // Marks the item as current without starting it; with no current item, Play would do nothing.
    SetCurrentPlaylistItem(player->sgPlaylist, 1);
    ASSERT_TRUE(test::ClickThroughWindow(panel->lblPlay));
    ASSERT_EQ(engine->started.size(), 1u);
    EXPECT_EQ(panel->lblTitle->text(), "Band - Song");
    // The engine gives the bare reason, and the words "Cannot be heard: " are put in front of it
    // on the way to the title.
    engine->unheard("no audio output device (is a sound server running?)");
    EXPECT_EQ(panel->lblTitle->text(), why);
    EXPECT_EQ(panel->lblTitle->toolTip(), why);
    EXPECT_EQ(player->PanelState(), psStopped);
    EXPECT_FALSE(engine->active());
    EXPECT_FALSE(player->TimerPlayerTick.isActive());
    // A file that fails to decode would start this timer to step on. Here it stays off, since
    // another file could not be heard either.
    EXPECT_FALSE(player->TimerPlayerPrevNext.isActive());
    EXPECT_EQ(panel->lblPos->text(), "00:00/03:20");
    // A volume step shows the volume for a while; then the reason comes back.
    player->SetPlayerVolume(50, true);
    player->TimerPlayerTimer();
    EXPECT_EQ(panel->lblTitle->text(), why);
    // Play tries again, as a sound server may have started since.
    ASSERT_TRUE(test::ClickThroughWindow(panel->lblPlay));
    EXPECT_EQ(engine->started.size(), 2u);
    EXPECT_EQ(panel->lblTitle->text(), "Band - Song");
}

TEST_F(PlayerPanelTest, RemainingTimeTogglesWithoutMovingTheKnob) {
    player->PlayPlaylistItem(1);
    // Stopped, the position is 0 and does not move between the two looks at the knob; the
    // remaining time is the whole length, 03:20.
    player->lblStopClick();
    const BarKnob knob = panel->paPrBack->knob();
    QTest::mouseClick(panel->lblPos, Qt::LeftButton);
    EXPECT_EQ(panel->lblPos->text(), "-03:20/03:20");
    EXPECT_EQ(panel->paPrBack->knob(), knob);
    EXPECT_TRUE(player->remainingTime);
}

TEST_F(PlayerPanelTest, OptionsAreMirroredInEveryControl) {
    // One option has several actions: btnShuffle and pShuffle in the pane, pPlShuffle in the
    // panel. Whichever is triggered, the player holds the value and the others take their check
    // mark from it.
    pane->Item("btnShuffle")->trigger();
    EXPECT_TRUE(player->shuffle());
    EXPECT_TRUE(pane->Item("pShuffle")->isChecked());
    EXPECT_TRUE(panel->Item("pPlShuffle")->isChecked());
    panel->Item("pPlRepeat")->trigger();
    EXPECT_TRUE(pane->Item("btnRepeat")->isChecked());
    pane->Item("pStopCurTr")->trigger();
    EXPECT_TRUE(panel->Item("pPlStopCurTr")->isChecked());
    // While the search footer is shown, typing reaches it instead of the shortcuts.
    pane->pSearchFooterClick(true);
    // With the shortcut left in place, typing an S in the search field would switch shuffle
    // instead.
    EXPECT_TRUE(pane->Item("pShuffle")->shortcut().isEmpty());
    pane->pSearchFooterClick(false);
    EXPECT_EQ(pane->Item("pShuffle")->shortcut(), QKeySequence(Qt::Key_S));
}

TEST_F(PlayerPanelTest, FadeOutDisablesTheVolumeControls) {
    player->PlayPlaylistItem(1);
    player->pFadeOutClick();
    EXPECT_FALSE(panel->paVolBack->isEnabled());
    EXPECT_FALSE(panel->panVolRight->isEnabled());
    // The loop below runs ticks for as long as a fade is still on, so the controls are looked at
    // after it has ended.
    player->lblStopClick();
    while (player->fadingOut()) player->TimerFadeOutPlaylistTimer();
    EXPECT_TRUE(panel->paVolBack->isEnabled());
}

TEST_F(PlayerPanelTest, DroppedFolderAddsOnlyPlayableFilesWithSubFolders) {
    tree.file("album/one.mp3", "x");
    tree.file("album/cover.jpg", "x");
    tree.file("album/two.ogg", "x");
    tree.file("album/cd2/three.wma", "x");
    ClearPlaylist(player->sgPlaylist, TPlayer::Headers());
    pane->AddDroppedPaths({tree.path("album"), tree.file("loose.ape", "x"), tree.file("notes.txt", "x")});
    // The header and three files: of the six, the mp3, wma and ape are taken, while the jpg, ogg
    // and txt are left out.
    ASSERT_EQ(player->sgPlaylist.rowCount(), 4);
    // The loose file comes first although the folder was dropped ahead of it.
    EXPECT_EQ(player->sgPlaylist.cell(plcFileName, 1), tree.path("loose.ape"));
    EXPECT_EQ(player->sgPlaylist.cell(plcTitle, 2), "one");
    EXPECT_EQ(player->sgPlaylist.cell(plcTitle, 3), "three");
    EXPECT_EQ(pane->AdvStatusBarPlaylist->text(), "1/3 items selected (0:00:00/0:00:00)");
}

TEST_F(PlayerPanelTest, PathsTooLongToReadAreCountedForTheUserAfterTheFolderIsAdded) {
    const QString skipped = QStringLiteral(
        "1 files or folders were skipped: their paths are longer than the system allows. Move them to a "
        "shorter path to read them.");
    tree.file("album/one.mp3", "x");
    test::DeepFolder deep(tree.path("album/"));
    // Lies in the deepest folder, where the full path is past the system's limit, while one.mp3
    // beside it can still be read.
    deep.file(deep.lastLevel(), "lost.mp3", "x");
    ClearPlaylist(player->sgPlaylist, TPlayer::Headers());
    platform::ScriptedDialogs script;
    script.reply(
        {.answer = platform::DialogAnswer::Ok, .paths = {QString::fromStdString(tree.path("album"))}});
    pane->Item("btnAddFolder")->trigger();
    ASSERT_EQ(player->sgPlaylist.rowCount(), 2);
    EXPECT_EQ(player->sgPlaylist.cell(plcTitle, 1), "one");
    // The first dialog is the folder picker and the second the warning, which is shown once for
    // the whole folder.
    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked()[1].kind, platform::DialogKind::Warning);
    EXPECT_EQ(script.asked()[1].text, skipped);

    // A dropped path that is itself too long is counted too.
    pane->AddDroppedPaths({deep.path(deep.lastLevel()) + "lost.mp3"});
    // A drop opens no picker, so the warning is the one dialog added.
    ASSERT_EQ(script.asked().size(), 3u);
    EXPECT_EQ(script.asked()[2].text, skipped);
    EXPECT_EQ(player->sgPlaylist.rowCount(), 2);
}

TEST_F(PlayerPanelTest, JumpToTimeCountsFromTheStartOrTheEnd) {
    TfrmJumpToTime dialog(nullptr);
    player->PlayPlaylistItem(1);
    engine->duration = 200000;
    player->remainingTime = true;
    player->ShowPlayerPosition(65, 200);
    // At 65 of 200 s the label reads "-02:15/03:20", as 135 s remain; Prepare splits it into the
    // time to edit and the track length.
    dialog.Prepare(panel->lblPos->text());
    EXPECT_EQ(dialog.edTime->text(), "-02:15");
    EXPECT_EQ(dialog.lblTrackLen->text(), "03:20");
    // OK at once leaves the position where it was.
    dialog.btnOKClick();
    // The minus sign counts from the end: 200 - 135 gives 65 again.
    EXPECT_EQ(player->trackPosition(), 65);
    // On a track of 200 s, "1:30" is 90 s from the start and "-0:30" is 200 - 30 = 170. "9:00"
    // would be 540 and is held to the end, where an empty field leads too; text that is no time
    // goes to 0.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"1:30", 90}, {"-0:30", 170}, {"", 200}, {"9:00", 200}, {"x", 0}};
    for (const Case& c : cases) {
        dialog.show();  // Return closed it
        ASSERT_TRUE(test::TypeThroughWindow(dialog.edTime, c.text)) << c.text;
        if (*c.text == '\0') {
            ASSERT_TRUE(test::KeyThroughWindow(dialog.edTime, Qt::Key_Delete));  // the selected old time goes
        }
        ASSERT_TRUE(test::KeyThroughWindow(dialog.edTime, Qt::Key_Return));
        EXPECT_FALSE(dialog.isVisible()) << c.text;
        EXPECT_EQ(player->trackPosition(), c.expected) << c.text;
        EXPECT_EQ(engine->position, c.expected * 1000) << c.text;
    }
    // Enter is OK wherever the focus is, also on a button the user tabbed to.
    dialog.show();
    ASSERT_TRUE(test::TypeThroughWindow(dialog.edTime, "1:30"));
    ASSERT_TRUE(test::FocusInWindow(dialog.btnOK));
    ASSERT_TRUE(test::KeyThroughWindow(dialog.btnOK, Qt::Key_Return));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(player->trackPosition(), 90);
}

TEST_F(PlayerPanelTest, RatingThePlayingFileReturnsToItsSecondAndItsState) {
    const std::string song = tree.path("song.mp3");
    // A real MP3, since the rating is written into the file and read back from it at the end of
    // the test.
    std::filesystem::copy_file(std::string(SV_TEST_FIXTURES) + "/mp3/id3v2-padded-id3v1.mp3", song);
    const std::array<std::string_view, 4> cells{"", "Song", "3:20", song};
    player->sgPlaylist.setRowCells(1, cells);
    player->PlayPlaylistItem(1);
    engine->duration = 200000;
    engine->position = 42000;
    player->DSTrackBarTimer();
    EXPECT_TRUE(panel->imgRating[0]->isVisibleTo(panel.get()));
    player->lblPauseClick();
    // The stars count from 0, so index 2 is the third star and gives a rating of 3.
    QTest::mouseClick(panel->imgRating[2], Qt::LeftButton);
    EXPECT_EQ(player->PlayingRatingStars, 3);
    // The file is closed for the writing and started again, which makes the second start; it must
    // come back paused, as it was.
    EXPECT_EQ(engine->started.size(), 2u);
    EXPECT_FALSE(engine->playing);
    EXPECT_EQ(player->PanelState(), psPaused);
    // The seek follows some time after the restart. The fake engine sets its position to 0 on
    // start, so 42000 here proves that the seek was made.
    ASSERT_TRUE(test::WaitFor([&] { return engine->position == 42000; }));
    EXPECT_TRUE(panel->imgRating[2]->property("lit").toBool());
    EXPECT_FALSE(panel->imgRating[3]->property("lit").toBool());

    // Rated while stopped, the file is written and nothing starts.
    player->lblStopClick();
    player->sgPlaylist.setCell(plcFileName, 0, "1");
    player->pPlRating5Click(5);
    EXPECT_EQ(engine->started.size(), 2u);
    EXPECT_EQ(player->PanelState(), psStopped);
    EXPECT_EQ(test::ReadShownFile(song).tags.RatingStars, 5);
}

TEST_F(PlayerPanelTest, OpenTakesAListMadeElsewhereAndShowsWhyABadOneIsRefused) {
    // A list with Windows line ends, backslashes, relative paths and a Latin-1 byte for the
    // accented letter, and without an #EXTM3U line.
    const std::string list =
        tree.file("lists/plain.m3u", "one.mp3\r\n..\\two.mp3\r\n#EXTINF:200.5,Caf\xE9\r\nsub\\three.wma\r\n");
    platform::ScriptedDialogs script;
    script.reply({.answer = platform::DialogAnswer::Ok, .paths = {QString::fromStdString(list)}});
    pane->Item("btnOpen")->trigger();
    ASSERT_EQ(player->sgPlaylist.rowCount(), 4);
    // Paths count from the list's own folder, lists, so "..\two.mp3" lies one level above it.
    EXPECT_EQ(player->sgPlaylist.cell(plcFileName, 2), tree.path("two.mp3"));
    // With no #EXTINF line before it, an entry takes its title from the file name without the
    // extension.
    EXPECT_EQ(player->sgPlaylist.cell(plcTitle, 1), "one");
    EXPECT_EQ(player->sgPlaylist.cell(plcTitle, 3), "Café");
    // The fraction is dropped: 200.5 s becomes 200, or 3:20.
    EXPECT_EQ(player->sgPlaylist.cell(plcLength, 3), "3:20");
    EXPECT_EQ(player->sgPlaylist.cell(plcFileName, 3), tree.path("lists/sub/three.wma"));

    // One length that is no number is enough to refuse the whole list, including its good File1
    // entry.
    const std::string bad = tree.file("bad.pls", "[playlist]\nFile1=/a.mp3\nLength1=long\n");
    script.reply({.answer = platform::DialogAnswer::Ok, .paths = {QString::fromStdString(bad)}});
    pane->Item("btnOpen")->trigger();
    ASSERT_FALSE(script.asked().empty());
    EXPECT_EQ(script.asked().back().kind, platform::DialogKind::Error);
    EXPECT_EQ(script.asked().back().text, QStringLiteral("'long' is not a valid integer value"));
    EXPECT_EQ(player->sgPlaylist.rowCount(), 4) << "the playlist stays as it was";
}

// A long list shows how far it was read; Stop, clicked once the bar moved,
// leaves the playlist as it was and says nothing.
TEST_F(PlayerPanelTest, StopWhileALongListOpensLeavesThePlaylistAsItWas) {
    std::string bytes = "#EXTM3U\r\n";
    // 100000 entries keep the reading going long enough for Stop to be clicked part way.
    for (int i = 0; i < 100000; ++i) bytes += "#EXTINF:200,Band - Song\r\n/music/album/song.mp3\r\n";
    const std::string list = tree.file("long.m3u", bytes);
    // Copies the cells of all rows, the header row included, so that any change shows in the
    // comparison.
    const auto cells = [this] {
        std::vector<std::string> all;
        for (int row = 0; row < player->sgPlaylist.rowCount(); ++row)
            for (int col = 0; col < PlaylistColumnCount; ++col)
                all.push_back(player->sgPlaylist.cell(col, row));
        return all;
    };
    const std::vector<std::string> before = cells();
    platform::ScriptedDialogs script;
    script.reply({.answer = platform::DialogAnswer::Ok, .paths = {QString::fromStdString(list)}});
    // Has to exist before the trigger, because the opening runs to its end inside that call.
    const test::CancelOnceBarShows stop(25);
    pane->Item("btnOpen")->trigger();
    EXPECT_TRUE(stop.clickedPartWay());
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(script.asked().size(), 1u) << "only the file was asked for";
}

}  // namespace
}  // namespace sv

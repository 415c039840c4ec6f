/*
 * Checks how TPlayer walks through a playlist and keeps its state, with a fake engine in place of
 * sound. The tests press the player's buttons by calling their click methods, end or fail a file
 * through the engine, and then compare the current item, the panel state and the list of started
 * files. A file that is present starts at once, but a missing or failed one is passed over by the
 * timer TimerPlayerPrevNext, so those tests wait for the current item to change. Items count from
 * 1, as row 0 holds the headers.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include <array>
#include <vector>

#include "FakePlaybackEngine.h"
#include "TempTree.h"
#include "WaitFor.h"
#include "player/gui/Player.h"

namespace sv {
namespace {

// A player on a fake engine with a playlist of files, some of them missing.
class PlayerTest : public ::testing::Test {
  protected:
    PlayerTest() {
        auto owned = std::make_unique<FakePlaybackEngine>();
        // Taken before the move, which leaves owned empty; the pointer is good for as long as
        // player lives.
        engine = owned.get();
        player = std::make_unique<TPlayer>(std::move(owned));
    }

    // One row per name; a name starting with '-' has no file on disk.
    void Playlist(std::initializer_list<const char*> names) {
        ClearPlaylist(player->sgPlaylist, TPlayer::Headers());
        int row = 1;
        for (const char* name : names) {
            // The dash is cut from the path but stays in the title cell. tree.file writes the
            // file, while tree.path just names it.
            const bool missing = name[0] == '-';
            const std::string path = missing ? tree.path(name + 1) : tree.file(name, "x");
            const std::array<std::string_view, 4> cells{"", name, "3:25", path};
            player->sgPlaylist.setRowCells(row++, cells);
        }
        player->RenumberPlaylist();
    }
    std::string File(const char* name) const { return tree.path(name); }
    int Current() const { return CurrentPlaylistItem(player->sgPlaylist); }

    // Declared before player, so it is destroyed after it and the files outlast their user.
    TempTree tree{"player-gui"};
    FakePlaybackEngine* engine = nullptr;
    std::unique_ptr<TPlayer> player;
};

TEST_F(PlayerTest, StartingAnItemMarksItAndShowsItsLength) {
    Playlist({"a.mp3", "b.mp3"});
    ASSERT_TRUE(player->PlayPlaylistItem(2));
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(player->sgPlaylist.rowColor(2), CurrentRowColor);
    EXPECT_EQ(player->title(), "b.mp3");
    // The engine's duration is still 0 here, so 03:25 comes from the row's length cell.
    EXPECT_EQ(player->positionText(), "00:00/03:25");
    EXPECT_EQ(player->PanelState(), psPlaying);
    EXPECT_EQ(engine->started.back(), File("b.mp3"));
    ASSERT_TRUE(player->PlayPlaylistItem(1));
    EXPECT_FALSE(player->sgPlaylist.rowColor(2));
    // A number beyond the rows starts nothing and reads no cell.
    EXPECT_FALSE(player->PlayPlaylistItem(9));
    // The number is kept as the current one although the start was refused.
    EXPECT_EQ(Current(), 9);
}

TEST_F(PlayerTest, TrackEndAdvancesRepeatsAndStops) {
    Playlist({"a.mp3", "b.mp3"});
    player->PlayPlaylistItem(1);
    engine->end();
    EXPECT_EQ(Current(), 2);
    engine->end();
    // Without repeat, the end of the last item closes the engine and leaves that item current.
    EXPECT_EQ(player->PanelState(), psStopped);
    EXPECT_FALSE(engine->active());
    EXPECT_EQ(Current(), 2);
    player->setRepeat(true);
    player->lblPlayClick();
    engine->end();
    // Play started item 2 again, and with repeat on its end wraps round to item 1.
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(player->PanelState(), psPlaying);
}

TEST_F(PlayerTest, OneItemEndsOrRepeatsAndManualStepsRestartIt) {
    Playlist({"a.mp3"});
    player->PlayPlaylistItem(1);
    engine->end();
    EXPECT_EQ(player->PanelState(), psStopped);
    player->lblNextClick();
    player->lblPrevClick();
    // One start from PlayPlaylistItem and one each from Next and Previous; the track end without
    // repeat added none.
    EXPECT_EQ(engine->started.size(), 3u);
    player->setRepeat(true);
    engine->end();
    EXPECT_EQ(engine->started.size(), 4u);
}

TEST_F(PlayerTest, StopAfterCurrentStopsOnceAndClearsItself) {
    Playlist({"a.mp3", "b.mp3"});
    int optionChanges = 0;
    QObject::connect(player.get(), &TPlayer::optionsChanged, [&] { ++optionChanges; });
    player->PlayPlaylistItem(1);
    player->setStopAfterCurrent(true);
    engine->end();
    EXPECT_EQ(player->PanelState(), psStopped);
    EXPECT_FALSE(player->stopAfterCurrent());
    // One signal for setting the option and one for the player clearing it at the track end.
    EXPECT_EQ(optionChanges, 2);
    EXPECT_EQ(Current(), 1);
}

TEST_F(PlayerTest, MissingFilesAreSkippedAfterTheDeferredStep) {
    Playlist({"a.mp3", "-gone.mp3", "-lost.mp3", "d.mp3"});
    player->PlayPlaylistItem(1);
    player->lblNextClick();
    // The missing item is already current while the timer waits to step over it, and the engine
    // has still seen just a.mp3.
    EXPECT_EQ(Current(), 2);
    EXPECT_TRUE(player->TimerPlayerPrevNext.isActive());
    EXPECT_EQ(engine->started.size(), 1u);
    ASSERT_TRUE(test::WaitFor([&] { return Current() == 4; }));
    EXPECT_EQ(engine->started.back(), File("d.mp3"));
    // A file that fails to decode steps on the same way.
    player->lblPrevClick();
    player->PlayPlaylistItem(1);
    // From item 1 the walk passes 2 and 3, both missing, and ends on 4.
    engine->fail();
    EXPECT_TRUE(test::WaitFor([&] { return Current() == 4; }));
}

TEST_F(PlayerTest, MissingFileOnPreviousRetriesOnceBackwardsThenGoesForward) {
    Playlist({"-a.mp3", "-b.mp3", "c.mp3", "d.mp3"});
    player->PlayPlaylistItem(3);
    player->lblPrevClick();
    EXPECT_EQ(Current(), 2);
    EXPECT_TRUE(player->PrevRetried);
    // The item each deferred step lands on, in order: back once to the missing
    // a, then forward over the missing b to c. A busy machine may run two steps
    // between two looks at the playlist, so each step is recorded as it runs.
    std::vector<int> landed;
    // Slots run in the order they were connected, and the player's own came first, so Current()
    // already gives the item the step landed on.
    QObject::connect(&player->TimerPlayerPrevNext, &QTimer::timeout, player.get(),
                     [&] { landed.push_back(Current()); });
    ASSERT_TRUE(test::WaitFor([&] { return Current() == 3; }));
    EXPECT_EQ(landed, (std::vector{1, 2, 3}));
    EXPECT_EQ(engine->started.back(), File("c.mp3"));
}

TEST_F(PlayerTest, StopCancelsTheSkipping) {
    // Neither file exists, so the skipping has nothing to start and the pending timer is what Stop
    // must end.
    Playlist({"-a.mp3", "-b.mp3"});
    player->PlayPlaylistItem(1);
    player->lblNextClick();
    player->lblStopClick();
    EXPECT_FALSE(player->TimerPlayerPrevNext.isActive());
    EXPECT_EQ(player->PanelState(), psStopped);
    EXPECT_TRUE(engine->started.empty());
}

TEST_F(PlayerTest, PlayAndPauseFollowTheEngine) {
    Playlist({"a.mp3", "b.mp3"});
    player->lblPauseClick();
    EXPECT_EQ(player->PanelState(), psStopped);
    // Items but no current one: nothing happens.
    player->lblPlayClick();
    EXPECT_TRUE(engine->started.empty());
    player->PlayPlaylistItem(2);
    player->lblPauseClick();
    EXPECT_EQ(player->PanelState(), psPaused);
    EXPECT_FALSE(engine->playing);
    player->lblPlayClick();
    EXPECT_EQ(player->PanelState(), psPlaying);
    EXPECT_TRUE(engine->playing);
    // Resuming goes through play(), not start(), so the file is not begun again from 0.
    EXPECT_EQ(engine->started.size(), 1u);
}

TEST_F(PlayerTest, EmptyPlaylistPlaysFromTheCatalogOrAsksForFiles) {
    Playlist({});
    bool asked = false;
    // Play on an empty playlist asks the catalog first; false leads on to the files dialog, true
    // means there are now rows to play.
    player->fillFromCatalog = [] { return false; };
    player->addFilesDialog = [&] { asked = true; };
    player->lblPlayClick();
    EXPECT_TRUE(asked);
    player->fillFromCatalog = [&] {
        Playlist({"from-catalog.mp3"});
        return true;
    };
    player->lblPlayClick();
    EXPECT_EQ(engine->started.back(), File("from-catalog.mp3"));
}

TEST_F(PlayerTest, ShuffleWithTwoItemsAlternates) {
    Playlist({"a.mp3", "b.mp3"});
    player->setShuffle(true);
    player->PlayPlaylistItem(1);
    for (int i = 0; i < 6; ++i) {
        engine->end();
        // Shuffle picks the other item each time: i = 0 ends item 1 and gives 2, i = 1 gives 1
        // again. Repeat was not switched on, yet six track ends do not stop playback.
        EXPECT_EQ(Current(), i % 2 == 0 ? 2 : 1);
    }
}

TEST_F(PlayerTest, FadeOutStopsAfterThirtyOneTicksAndRestoresTheVolume) {
    Playlist({"a.mp3"});
    player->PlayPlaylistItem(1);
    engine->setVolume(10000);
    bool faded = false;
    QObject::connect(player.get(), &TPlayer::fadeOutChanged, [&](bool running) { faded = !running; });
    player->pFadeOutClick();
    ASSERT_TRUE(player->fadingOut());
    for (int tick = 0; tick < 30; ++tick) player->TimerFadeOutPlaylistTimer();
    // Each tick takes 333 off, so 30 ticks take 9990 and leave 10. The next tick closes the engine
    // and puts 10000 back, so the following track is not silent.
    EXPECT_EQ(engine->volume(), 10000 - 30 * 333);
    EXPECT_TRUE(engine->active());
    player->TimerFadeOutPlaylistTimer();
    EXPECT_FALSE(engine->active());
    EXPECT_EQ(engine->volume(), 10000);
    EXPECT_TRUE(faded);
}

TEST_F(PlayerTest, PositionTickAndSeekUseTheTrackBar) {
    Playlist({"a.mp3"});
    player->PlayPlaylistItem(1);
    engine->duration = 205000;
    engine->position = 65500;
    player->DSTrackBarTimer();
    // The position is rounded to whole seconds: 65500 ms shows as 66 s, or 01:06.
    EXPECT_EQ(player->positionText(), "01:06/03:25");
    player->SeekTrackBar(1000);
    // The seek lands on the end of the file. trackPosition counts seconds and the engine
    // milliseconds, hence 205 and 205000.
    EXPECT_EQ(player->trackPosition(), 205);
    EXPECT_EQ(engine->position, 205000);
    player->remainingTime = true;
    player->ShowPlayerPosition(0, 200);
    // At 0 of 200 s all 200 s remain, shown as 03:20 with a minus sign.
    EXPECT_EQ(player->positionText(), "-03:20/03:20");
}

TEST_F(PlayerTest, AFileLetGoForARatingComesBackPausedOrPlayingAtItsSecond) {
    Playlist({"a.mp3", "b.mp3"});
    ASSERT_TRUE(player->PlayPlaylistItem(1));
    engine->position = 42'000;
    player->DSTrackBarTimer();
    player->lblPauseClick();
    // Carries the state from ReleaseForRating to ResumeAfterRating: whether the file was let go
    // and whether it was paused.
    TPlayer::BuiltInHold hold;
    // Another file than the playing one is not held.
    player->ReleaseForRating(File("b.mp3"), hold);
    EXPECT_FALSE(hold.held);
    player->ReleaseForRating(File("a.mp3"), hold);
    ASSERT_TRUE(hold.held);
    EXPECT_FALSE(engine->active());
    player->ResumeAfterRating(File("a.mp3"), hold);
    EXPECT_TRUE(engine->active());
    EXPECT_FALSE(engine->playing);
    // The restarted file begins at 0, so the old place, 42000 ms, is kept in seconds for a later
    // seek.
    EXPECT_EQ(player->DeferredSeekPosition, 42);
    // Behind another target the saved state tells whether it was paused.
    player->pIntToWinampClick();
    EXPECT_EQ(player->SavedBuiltInState, psPaused);
    player->SavedBuiltInState = psPlaying;
    player->ReleaseForRating(File("a.mp3"), hold);
    EXPECT_FALSE(hold.paused);
    player->ResumeAfterRating(File("a.mp3"), hold);
    EXPECT_TRUE(engine->playing);
    // A stopped player holds nothing and starts nothing.
    player->pIntToItselfClick();
    player->lblStopClick();
    player->ReleaseForRating(File("a.mp3"), hold);
    EXPECT_FALSE(hold.held);
}

}  // namespace
}  // namespace sv

/*
 * Runs the player panel and its bridge against a fake MPRIS player on a private D-Bus bus.
 * Commands travel from the panel or straight from the bridge over the bus to the fake, which
 * records each call, and answers come back through callbacks. Since those answers arrive
 * asynchronously, a test waits for a condition before it checks what a poll or a command brought
 * about. The fixture's bridge belongs to the player, while the tests reach the same object through
 * a plain pointer.
 */
#include <gtest/gtest.h>

#include <QDBusVariant>
#include <QTest>
#include <QTimer>

#include "FakeMprisPlayer.h"
#include "FakePlaybackEngine.h"
#include "TempTree.h"
#include "WaitFor.h"
#include "player/gui/MprisPlayerBridge.h"
#include "player/gui/Player.h"

namespace sv {
namespace {

const QString PlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
constexpr char WinampService[] = "org.mpris.MediaPlayer2.svwinamp";
constexpr char AimpService[] = "org.mpris.MediaPlayer2.svaimp";

// A player on a private bus as the Winamp target, and a bridge that reaches it,
// patient enough that a busy machine does not turn a late answer into no player.
class RemotePlayerTest : public ::testing::Test {
  protected:
    // The service name and the object are registered before the bridge exists, so its first poll
    // already finds a player. GoogleTest runs TearDown even after a skip here, which is why
    // TearDown asks again whether the bus runs.
    void SetUp() override {
        if (!bus.running())
            GTEST_SKIP() << "dbus-daemon is not installed";
        playerConnection = bus.Connect(QStringLiteral("sv-test-player"));
        ASSERT_TRUE(playerConnection.registerService(QString::fromLatin1(WinampService)));
        ASSERT_TRUE(playerConnection.registerVirtualObject(PlayerPath, &fake));
        auto owned = std::make_unique<MprisPlayerBridge>(
            bus.Connect(QStringLiteral("sv-test-client")),
            [this](RemotePlayer player) {
                return player == RemotePlayer::Winamp ? std::string(WinampService)
                       : player == RemotePlayer::AIMP ? std::string(AimpService)
                                                      : std::string("org.mpris.MediaPlayer2.absent");
            },
            test::EventWaitMs);
        // The pointer is taken before the move, which leaves the unique_ptr empty; it stays usable
        // while the player keeps this bridge.
        bridge = owned.get();
        player.setBridge(std::move(owned));
    }
    void TearDown() override {
        if (bus.running())
            playerConnection.unregisterObject(PlayerPath);
    }

    // Turns the callback into a return value. If no answer comes in time the test is marked as
    // failed and a default status is returned.
    RemoteStatus PollNow(RemotePlayer target) {
        RemoteStatus status;
        bool done = false;
        bridge->Poll(target, [&](const RemoteStatus& answer) {
            status = answer;
            done = true;
        });
        EXPECT_TRUE(test::WaitFor([&] { return done; }));
        return status;
    }
    // The count covers all calls since the fake was made, so a test expecting a repeated command
    // has to ask for the new total.
    bool WaitForCall(const QString& what, int count = 1) {
        return test::WaitFor([&] { return fake.CountOf(what) >= count; });
    }

    // Members are destroyed in reverse order: the player and its bridge go first, then the fake,
    // then the connection and the bus they use.
    PrivateBus bus;
    // QDBusConnection has no default constructor, so an unnamed one holds the place until SetUp
    // assigns the real one.
    QDBusConnection playerConnection{QString()};
    FakeMprisPlayer fake;
    TPlayer player{std::make_unique<FakePlaybackEngine>()};
    MprisPlayerBridge* bridge = nullptr;
};

TEST_F(RemotePlayerTest, PollShowsTitlePositionLengthAndState) {
    const RemoteStatus status = PollNow(RemotePlayer::Winamp);
    EXPECT_TRUE(status.running);
    EXPECT_EQ(status.title, "Band - Song");
    EXPECT_EQ(status.file, "/music/Band - Song.mp3");
    EXPECT_TRUE(status.shuffle);
    EXPECT_FALSE(status.repeat);

    // The panel on the Winamp target: 61.9 s of 3:25 shows as 61 of 205.
    player.pIntToWinampClick();
    ASSERT_TRUE(test::WaitFor([&] { return player.title() == QStringLiteral("Band - Song"); }));
    EXPECT_EQ(player.ExternalTrackLength, 205);
    // The fraction is dropped, not rounded: 61.9 s gives 61, shown as 01:01, where rounding would
    // give 01:02.
    EXPECT_EQ(player.positionText(), QStringLiteral("01:01/03:25"));
    EXPECT_EQ(player.PanelState(), psPlaying);
    EXPECT_EQ(player.GetWinampPlayingFile(), "/music/Band - Song.mp3");
    EXPECT_TRUE(player.TimerWinamp.isActive());
    EXPECT_FALSE(player.TimerAIMP.isActive());

    fake.playbackStatus = QStringLiteral("Paused");
    // Calling the timer's handler directly saves waiting for its next tick; the poll it starts
    // still answers later.
    player.TimerWinampTimer();
    EXPECT_TRUE(test::WaitFor([&] { return player.PanelState() == psPaused; }));
}

TEST_F(RemotePlayerTest, TransportSeekAndVolumeReachThePlayer) {
    bridge->SendCommand(RemotePlayer::Winamp, winamp::Pause);
    bridge->SendCommand(RemotePlayer::Winamp, winamp::NextTrack);
    bridge->SendCommand(RemotePlayer::Winamp, winamp::Forward5Seconds);
    // Seek is the last of the three commands sent, and D-Bus keeps the order of one connection's
    // messages, so Pause and Next can be counted without a wait of their own.
    ASSERT_TRUE(WaitForCall(QStringLiteral("Seek")));
    EXPECT_EQ(fake.CountOf(QStringLiteral("Pause")), 1);
    EXPECT_EQ(fake.CountOf(QStringLiteral("Next")), 1);

    // An absolute seek names the track the poll learnt.
    PollNow(RemotePlayer::Winamp);
    bridge->SetValue(RemotePlayer::Winamp, winamp::SeekTo, 90'000);
    ASSERT_TRUE(WaitForCall(QStringLiteral("SetPosition")));
    bridge->SetValue(RemotePlayer::Winamp, winamp::SetVolume, 255);
    ASSERT_TRUE(WaitForCall(QStringLiteral("Set:Volume")));
    // The waits above ensure that each of the three calls is in the list; without them this loop
    // could pass having checked nothing. MPRIS counts in microseconds: 5 s is 5'000'000, and
    // 90'000 ms becomes 90'000'000.
    for (const auto& call : fake.Calls()) {
        if (call.what == QLatin1String("Seek")) {
            EXPECT_EQ(call.arguments.value(0).toLongLong(), 5'000'000);
        } else if (call.what == QLatin1String("SetPosition")) {
            EXPECT_EQ(call.arguments.value(0).value<QDBusObjectPath>().path(),
                      QStringLiteral("/org/sv/track/7"));
            EXPECT_EQ(call.arguments.value(1).toLongLong(), 90'000'000);
        } else if (call.what == QLatin1String("Set:Volume")) {
            // The arguments of a property Set are interface, name and value, so the volume is the
            // third, wrapped in a variant. 255 is full volume, 1.0.
            EXPECT_DOUBLE_EQ(call.arguments.value(2).value<QDBusVariant>().variant().toDouble(), 1.0);
        }
    }

    // The panel's transport on the Winamp target sends the player's commands.
    player.pIntToWinampClick();
    player.lblPauseClick();
    // The panel shows the pause at once, without waiting for the player.
    EXPECT_EQ(player.PanelState(), psPaused);
    player.lblStopClick();
    player.lblPrevClick();
    EXPECT_TRUE(WaitForCall(QStringLiteral("Stop")));
    EXPECT_TRUE(WaitForCall(QStringLiteral("Previous")));
    // Two, because the bridge was already told to pause at the start of this test.
    EXPECT_TRUE(WaitForCall(QStringLiteral("Pause"), 2));
}

TEST_F(RemotePlayerTest, APlayerNotOnTheBusIsNotRunning) {
    EXPECT_FALSE(PollNow(RemotePlayer::AIMP).running);
    bool answered = false;
    // Starts as true, so that only the answer can make it false.
    bool running = true;
    bridge->QueryRunning(RemotePlayer::MediaPlayer, [&](bool value) {
        running = value;
        answered = true;
    });
    ASSERT_TRUE(test::WaitFor([&] { return answered; }));
    EXPECT_FALSE(running);

    player.pIntToAIMPClick();
    ASSERT_TRUE(test::WaitFor([&] { return player.title() == QStringLiteral("AIMP is not running"); }));
    EXPECT_EQ(player.PanelState(), psStopped);
    EXPECT_EQ(player.ExternalTrackLength, 0);
    EXPECT_EQ(player.GetAIMPPlayingFile(), "");
    // Commands to a player that is not there are simply not delivered.
    bridge->SendCommand(RemotePlayer::AIMP, aimp::Play);
}

TEST_F(RemotePlayerTest, APlayerThatNeverAnswersLeavesTheProgramResponsive) {
    FakeMprisPlayer silent(true);
    QDBusConnection hung = bus.Connect(QStringLiteral("sv-test-hung"));
    ASSERT_TRUE(hung.registerService(QString::fromLatin1(AimpService)));
    ASSERT_TRUE(hung.registerVirtualObject(PlayerPath, &silent));
    // A bridge that gives up after the program's own time-out.
    MprisPlayerBridge impatient(bus.Connect(QStringLiteral("sv-test-impatient")),
                                [](RemotePlayer) { return std::string(AimpService); });

    // Records the order of events, which shows whether a poll blocked its caller.
    std::vector<std::string> events;
    RemoteStatus status;
    status.running = true;
    impatient.Poll(RemotePlayer::AIMP, [&](const RemoteStatus& answer) {
        status = answer;
        events.push_back("answer");
    });
    // A poll while the first still waits is not sent again.
    impatient.Poll(RemotePlayer::AIMP, [](const RemoteStatus&) { FAIL() << "second poll answered"; });
    events.push_back("polls returned");
    QTimer::singleShot(0, [&] { events.push_back("event loop ran"); });
    ASSERT_TRUE(test::WaitFor([&] { return events.size() == 3; }));
    // Neither poll held the event loop up until the time-out.
    EXPECT_EQ(events, (std::vector<std::string>{"polls returned", "event loop ran", "answer"}));
    EXPECT_FALSE(status.running);
    // A single GetAll shows that the second poll never went out.
    EXPECT_EQ(silent.CountOf(QStringLiteral("GetAll")), 1);
    hung.unregisterObject(PlayerPath);
}

TEST_F(RemotePlayerTest, TheTargetImageCyclesAndTheBuiltInStateComesBack) {
    TempTree tree("remote-target");
    ClearPlaylist(player.sgPlaylist, TPlayer::Headers());
    const std::string file = tree.file("a.mp3", "x");
    const std::array<std::string_view, 4> cells{"", "Local", "3:25", file};
    player.sgPlaylist.setRowCells(1, cells);
    player.RenumberPlaylist();
    ASSERT_TRUE(player.PlayPlaylistItem(1));
    // Paused on purpose: the fake reports playing, so the restored state cannot be mistaken for
    // the remote one.
    player.lblPauseClick();
    ASSERT_EQ(player.PanelState(), psPaused);

    player.imgTargetClick();
    EXPECT_EQ(player.Target(), ptWinamp);
    EXPECT_TRUE(test::WaitFor([&] { return player.PanelState() == psPlaying; }));
    player.imgTargetClick();
    EXPECT_EQ(player.Target(), ptAIMP);
    EXPECT_TRUE(test::WaitFor([&] { return player.title() == QStringLiteral("AIMP is not running"); }));
    // Winamp to AIMP leaves the saved built-in state alone.
    EXPECT_EQ(player.SavedBuiltInState, psPaused);
    player.imgTargetClick();
    EXPECT_EQ(player.Target(), ptBuiltIn);
    // No wait is needed, as the click itself restores the saved state.
    EXPECT_EQ(player.PanelState(), psPaused);
    EXPECT_EQ(player.title(), QStringLiteral("Local"));
    EXPECT_FALSE(player.TimerWinamp.isActive() || player.TimerAIMP.isActive());
    // Switching neither started nor stopped the built-in player.
    EXPECT_TRUE(player.engine().active());
}

}  // namespace
}  // namespace sv

/*
 * Triggers the main window's rating items and its external player commands, then checks what
 * reaches the files, the grids and the players. The fixture lists real files in the catalog and
 * selects their rows; a test then triggers an item and reads back tags, cells, dialogs or recorded
 * calls. Two replaceable parts stand between the program and real players: LaunchProgram, which a
 * test points at its own lambda, and the bridge handed to BuiltInPlayer. LaunchProgram is shared
 * by the whole process, so it has to be reset when a test ends.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "FormatFixtures.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "ReadTags.h"
#include "app/Main.h"
#include "platform/SafeFile.h"
#include "player/gui/Player.h"
#include "player/gui/SendToPlayer.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

using namespace sv;

namespace {

class CatalogPlayers : public test::ProgramTest {
  protected:
    // The lambda put into LaunchProgram holds a reference to a local vector of the test, so it is
    // dropped before the base class tears the program down; a later launch would otherwise write
    // to a dead vector.
    void TearDown() override {
        LaunchProgram = nullptr;
        test::ProgramTest::TearDown();
    }
    // Catalog rows for the files, selected from the first to the last.
    void Rows(const std::vector<std::string>& files) {
        test::SetCatalog(test::FileRows(files, {{ccDuration, "0:01"}}));
        // The selection reads left, top, right, bottom and row 0 is the header, so three files
        // give {0, 1, 0, 3}.
        frmMain->CatalogView().setSelection({0, 1, 0, static_cast<int>(files.size())});
    }
    static int StarsOf(const std::string& file) { return test::ReadShownFile(file).tags.RatingStars; }
};

TEST_F(CatalogPlayers, RatingTheSelectionWritesMpegFilesAndSkipsOthers) {
    const std::string first = home().tree().file("m/one.mp3", test::mpegFrames(40));
    const std::string wave = home().tree().file("m/two.wav", "RIFF");
    const std::string third = home().tree().file("m/three.mp3", test::mpegFrames(40));
    const std::string waveBytes = platform::readWholeFile(wave);
    Rows({first, wave, third});
    frmMain->Item("pRating4")->trigger();
    EXPECT_EQ(StarsOf(first), 4);
    EXPECT_EQ(StarsOf(third), 4);
    EXPECT_EQ(platform::readWholeFile(wave), waveBytes);
    const platform::StringGrid& sg = frmMain->CatalogView();
    // The cell holds a line break before the digit, in the view and in the master grid alike; a
    // comparison with a bare 4 would fail.
    EXPECT_EQ(sg.cell(ccRating, 1), "\r\n4");
    EXPECT_EQ(sg.cell(ccRating, 2), "");
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccRating, 3), "\r\n4");
    // Skipping the wave file is silent when others are selected with it: no dialog is asked.
    EXPECT_TRUE(script().asked().empty());

    // "No Rating" writes the lowest byte and empties the cell.
    frmMain->Item("pRating0")->trigger();
    EXPECT_EQ(StarsOf(first), 0);
    EXPECT_EQ(sg.cell(ccRating, 1), "");
}

TEST_F(CatalogPlayers, RatingOneMissingFileSaysSo) {
    const std::string gone = home().tree().path("m/gone.mp3");
    Rows({gone});
    frmMain->Item("pRating5")->trigger();
    ASSERT_EQ(script().asked().size(), 1u);
    EXPECT_EQ(script().asked()[0].text.toStdString(), "File '" + gone + "' Not Found");
}

TEST_F(CatalogPlayers, GridActionsAndWinampItemsHandTheSelectionOver) {
    std::vector<std::pair<std::string, std::vector<std::string>>> launches;
    LaunchProgram = [&](const std::string& program, const std::vector<std::string>& arguments) {
        launches.emplace_back(program, arguments);
        return true;
    };
    const std::string program = home().tree().file("bin/audacious", "#!/bin/sh\n");
    // A real file with the owner's execute bit, though it never runs: LaunchProgram takes the
    // call.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    writeSettingText(*RegIni, Setting::GeneralWinAmp, program);
    const std::vector<std::string> files = {home().tree().file("a.mp3", "x"),
                                            home().tree().file("b.mp3", "x")};
    Rows(files);
    const std::string list = DataFolder + "winamppls.m3u";

    frmMain->RunGridPlayAction(gaWinampEnqueue);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].second, (std::vector<std::string>{"--enqueue", list}));
    // The songs travel in the list file, not in the arguments. The 1 is the duration 0:01 in
    // seconds, and with no artist or title given just the dash between them is left.
    EXPECT_EQ(platform::readWholeFile(list),
              "#EXTM3U\r\n#EXTINF:1, - \r\n" + files[0] + "\r\n#EXTINF:1, - \r\n" + files[1] + "\r\n");
    // Play File hands over the first selected file only.
    frmMain->Item("mWAPlayFile")->trigger();
    ASSERT_EQ(launches.size(), 2u);
    // The list is written anew rather than appended to: the second song of the launch before is
    // gone.
    EXPECT_EQ(platform::readWholeFile(list), "#EXTM3U\r\n#EXTINF:1, - \r\n" + files[0] + "\r\n");
    // The tool-bar button runs its default item: at start Add to Playlist.
    frmMain->Item("tbWinamp")->trigger();
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_EQ(launches[2].second.front(), "--enqueue");
    frmMain->RunGridPlayAction(gaNothing);
    EXPECT_EQ(launches.size(), 3u);
}

// Records the commands it is given; the media player is there or not as told.
class RecordingBridge : public RemotePlayerBridge {
  public:
    void SendCommand(RemotePlayer player, int command) override { commands.emplace_back(player, command); }
    void SetValue(RemotePlayer, int, int64_t) override {}
    void Poll(RemotePlayer, std::function<void(const RemoteStatus&)> done) override { done(RemoteStatus{}); }
    // Answers inside the call itself, so a test can check the outcome right after the trigger
    // without running the event loop.
    void QueryRunning(RemotePlayer, std::function<void(bool)> done) override { done(running); }

    bool running = false;
    std::vector<std::pair<RemotePlayer, int>> commands;
};

TEST_F(CatalogPlayers, MediaPlayerCommandsSayWhenItIsNotThereAndTheButtonRepeatsTheLastItem) {
    auto owned = std::make_unique<RecordingBridge>();
    // Taken before the move: the player then owns the bridge, and the reference stays good because
    // moving a unique_ptr leaves the object where it is.
    RecordingBridge& bridge = *owned;
    BuiltInPlayer->setBridge(std::move(owned));
    frmMain->Item("mWMPStop")->trigger();
    ASSERT_EQ(script().asked().size(), 1u);
    EXPECT_EQ(script().asked()[0].text, QStringLiteral("Windows Media Player is not active now"));
    // The command is dropped, not kept for later: the player was asked first and said no.
    EXPECT_TRUE(bridge.commands.empty());

    bridge.running = true;
    auto* popup = frmMain->findChild<QMenu*>(QStringLiteral("AdvPopupWMP"));
    ASSERT_NE(popup, nullptr);
    popup->findChild<QAction*>(QStringLiteral("pWMPNextTrack"))->trigger();
    frmMain->Item("tbWMP")->trigger();
    // Two equal entries, one from the popup's item and one from the button, which repeats the item
    // picked last.
    const std::vector<std::pair<RemotePlayer, int>> expected(2, {RemotePlayer::MediaPlayer, wmp::NextTrack});
    EXPECT_EQ(bridge.commands, expected);
    frmMain->Item("mWAPause")->trigger();
    // Winamp commands pass through the same bridge, told apart by the player they name.
    EXPECT_EQ(bridge.commands.back(), std::make_pair(RemotePlayer::Winamp, winamp::Pause));
}

}  // namespace

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>

#include <cstdlib>
#include <filesystem>

#include "TempTree.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "platform/gui/Dialogs.h"
#include "player/gui/Player.h"
#include "player/gui/PlayerPanel.h"
#include "player/gui/PlaylistPane.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

// The main window in a home of its own, made anew for a "restart".
class PlayerInMainWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", tree.path("config").c_str(), 1);
        setenv("XDG_DATA_HOME", tree.path("data").c_str(), 1);
        fs::create_directories(tree.path("app"));
        InitMainUnit(tree.path("app"), tree.path("config/Sonvela.ini"));
        album = {tree.file("album/01 One.mp3", "x"), tree.file("album/02 Two.mp3", "x"),
                 tree.file("album/03 Three.mp3", "x")};
    }
    void TearDown() override {
        delete frmMain;
        frmMain = nullptr;
        FinalizeMainUnit();
    }
    void Start() {
        delete frmMain;
        frmMain = new TfrmMain;
    }
    // Closing the window as the user does writes the settings and the playlist.
    void Quit() {
        frmMain->mAutosave->setChecked(false);
        ASSERT_TRUE(frmMain->close());
    }

    TempTree tree{"player-main"};
    platform::ScriptedDialogs dialogs;
    std::vector<std::string> album;
};

TEST_F(PlayerInMainWindow, AnAlbumPlaysAndComesBackAfterARestart) {
    Start();
    frmMain->paFitPlayer->AddFilesToPlaylist(album);
    TPlayer& player = *frmMain->Player;
    ASSERT_EQ(player.sgPlaylist.rowCount(), 4);
    EXPECT_EQ(frmMain->paFitPlayer->AdvStatusBarPlaylist->text().toStdString(),
              "1/3 items selected (0:00:00/0:00:00)");
    player.sgPlaylist.setSelectedRows({1});
    player.sgPlaylistDblClick();
    frmMain->Item("mIntNextTrack")->trigger();
    EXPECT_EQ(CurrentPlaylistItem(player.sgPlaylist), 2);
    EXPECT_EQ(frmMain->playerPanel->lblTitle->text(), "02 Two");
    frmMain->playerPanel->lblPlaylistClick();
    const bool paneShown = frmMain->playerPanel->PlaylistPaneShown();
    EXPECT_EQ(frmMain->Item("mPlaylistEditor")->isChecked(), paneShown);
    Quit();
    EXPECT_TRUE(fs::exists(DataFolder + "playlist.svp"));

    Start();
    TPlayer& again = *frmMain->Player;
    ASSERT_EQ(again.sgPlaylist.rowCount(), 4);
    EXPECT_EQ(again.sgPlaylist.cell(plcFileName, 3), album[2]);
    EXPECT_EQ(CurrentPlaylistItem(again.sgPlaylist), 2);
    EXPECT_EQ(frmMain->playerPanel->PlaylistPaneShown(), paneShown);
    frmMain->TimerAfterShowProcessTimer();
    EXPECT_EQ(again.sgPlaylist.rowColor(2), CurrentRowColor);
    EXPECT_EQ(again.sgPlaylist.selectedRows(), std::vector<int>{2});
    // Nothing plays by itself.
    EXPECT_EQ(again.PanelState(), psStopped);

    frmMain->paFitPlayer->btnNewClick();
    Quit();
    EXPECT_FALSE(fs::exists(DataFolder + "playlist.svp"));
}

TEST_F(PlayerInMainWindow, PlaylistFileChosenAsACatalogOpensInThePane) {
    Start();
    const std::string list = tree.file("list.m3u", "#EXTM3U\n#EXTINF:245,Band - Song\n" + album[0] + "\n");
    frmMain->playerPanel->ShowPlaylistPane(false);
    frmMain->OpenPlaylistInPane(list);
    EXPECT_TRUE(frmMain->playerPanel->PlaylistPaneShown());
    EXPECT_EQ(frmMain->Player->sgPlaylist.cell(plcTitle, 1), "Band - Song");
    EXPECT_EQ(frmMain->Player->sgPlaylist.cell(plcLength, 1), "4:05");
}

}  // namespace

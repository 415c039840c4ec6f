#include "player/PlaylistPaneKinds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "formats/dispatch/FileTypes.h"

using namespace sv;

namespace {

// The pane's dialogs show these byte for byte.
TEST(PlaylistForms, DialogFiltersReadAsThePaneShowsThem) {
    EXPECT_EQ(
        PlaylistOpenFilter().text,
        "Sonvela PlayList [*.svp]|*.svp|M3U Playlist [*.m3u]|*.m3u|Windows Media Player Playlist "
        "[*.wpl]|*.wpl|PLS Playlist [*.pls]|*.pls|All Known|*.svp;*.m3u;*.wpl;*.pls|All Files [*.*]|*.*");
    EXPECT_EQ(PlaylistOpenFilter().allKnownIndex, 5);
    EXPECT_EQ(PlaylistSaveFilter().text,
              "Sonvela PlayList [*.svp]|*.svp|M3U Playlist [*.m3u]|*.m3u|PLS Playlist [*.pls]|*.pls|"
              "All Known|*.svp;*.m3u;*.pls|All Files [*.*]|*.*");
    EXPECT_EQ(PlaylistAddFilesFilter().text,
              "MP3 [*.mp3]|*.mp3|Wave [*.wav]|*.wav|Windows Media Audio [*.wma]|*.wma|Musepack (MPEG Plus) "
              "[*.mpc]|*.mpc|AC3 [*.ac3]|*.ac3|All Known|*.mp3;*.wav;*.wma;*.mpc;*.ac3|All Files|*.*");
}

TEST(PlaylistForms, AddFilesOffersTypesThePlayerPlays) {
    for (const PlaylistAddFilesType& offered : PlaylistAddFilesTypes)
        EXPECT_TRUE(FileTypeRowOf(offered.type).playable) << offered.label;
}

// Add Files keeps its own order and labels, so its list cannot follow the rows;
// a type the player comes to play has to be placed in it, or left out here.
TEST(PlaylistForms, EveryTypeThePlayerPlaysIsOfferedOrLeftOutOnPurpose) {
    // Played from the catalog, but never offered by Add Files.
    const AudioFileType leftOut[] = {aftApe};
    for (const FileTypeRow& row : FileTypeRows()) {
        if (!row.playable || std::ranges::find(leftOut, row.type) != std::end(leftOut))
            continue;
        EXPECT_TRUE(std::ranges::any_of(
            PlaylistAddFilesTypes,
            [&row](const PlaylistAddFilesType& offered) { return offered.type == row.type; }))
            << row.filterName
            << " is played: give it an entry (its filter label) in PlaylistAddFilesTypes in "
               "player/PlaylistPaneKinds.h, or add it to leftOut here";
    }
}

}  // namespace

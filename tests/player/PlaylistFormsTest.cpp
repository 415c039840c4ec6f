/*
 * Pins the exact filter strings of the playlist pane's open, save and add-files dialogs, and
 * checks each type offered for adding against the playable flag in the file type table.
 */
#include "player/PlaylistForms.h"

#include <gtest/gtest.h>

#include "formats/dispatch/FileTypes.h"

using namespace sv;

namespace {

// The pane's dialogs show these byte for byte.
TEST(PlaylistForms, DialogFiltersReadAsThePaneShowsThem) {
    EXPECT_EQ(
        PlaylistOpenFilter().text,
        "Sonvela PlayList [*.svp]|*.svp|M3U Playlist [*.m3u]|*.m3u|Windows Media Player Playlist "
        "[*.wpl]|*.wpl|PLS Playlist [*.pls]|*.pls|All Known|*.svp;*.m3u;*.wpl;*.pls|All Files [*.*]|*.*");
    // The index counts label and mask pairs from 1: four playlist forms come first, so All Known
    // is the fifth.
    EXPECT_EQ(PlaylistOpenFilter().allKnownIndex, 5);
    // Saving offers no *.wpl, neither as an entry nor among the known masks.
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

}  // namespace

#include "player/PlaylistPaneKinds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "EveryFormatFiles.h"

using namespace sv;

namespace {

// The pane's dialogs show these byte for byte.
TEST(PlaylistPaneFileRows, DialogFiltersReadAsThePaneShowsThem) {
    EXPECT_EQ(
        PlaylistOpenFilter().text,
        "Sonvela PlayList [*.svp]|*.svp|M3U Playlist [*.m3u]|*.m3u|Windows Media Player Playlist "
        "[*.wpl]|*.wpl|PLS Playlist [*.pls]|*.pls|All Known|*.svp;*.m3u;*.wpl;*.pls|All Files [*.*]|*.*");
    EXPECT_EQ(PlaylistOpenFilter().allKnownIndex, 5);
    EXPECT_EQ(PlaylistSaveFilter().text,
              "Sonvela PlayList [*.svp]|*.svp|M3U Playlist [*.m3u]|*.m3u|PLS Playlist [*.pls]|*.pls|"
              "All Known|*.svp;*.m3u;*.pls|All Files [*.*]|*.*");
}

// Add Files lists the types the player plays in places and under labels of
// its own, and leaves Monkey's Audio out.
TEST(PlaylistPaneFileRows, AddFilesOffersItsTypesInTheirPlaces) {
    std::vector<const test::TypeFacts*> offered;
    for (const test::TypeFacts& facts : test::EveryTypeFacts())
        if (facts.addFilesPlace != 0)
            offered.push_back(&facts);
    std::ranges::sort(offered, {}, &test::TypeFacts::addFilesPlace);
    std::string entries, known;
    for (const test::TypeFacts* facts : offered) {
        entries += FilterEntryOf(facts->addFilesLabel, *facts);
        known += (known.empty() ? "" : ";") + MasksOf(*facts, ";");
    }
    EXPECT_EQ(PlaylistAddFilesFilter().text, entries + "All Known|" + known + "|All Files|*.*");
    EXPECT_EQ(PlaylistAddFilesFilter().allKnownIndex, static_cast<int>(offered.size()) + 1);
}

}  // namespace

/*
 * Exercises the playlist grid: renumbering, the current item, removing and moving rows, totals,
 * adding files and catalog rows, and the scroll position. The grid itself holds the state: row 0
 * is the heading, and the current item's number is kept as text in that row's file name cell. An
 * operation that shifts rows must therefore correct this number too. Many tests start from Fill,
 * run one operation and read the cells back. Those that deal with scan formats and folder search
 * finish by enabling every file type again, because later tests share those switches.
 */
#include <gtest/gtest.h>

#include <array>

#include "DeepFolder.h"
#include "TempTree.h"
#include "catalog/CatalogColumn.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "player/Playlist.h"

namespace sv {
namespace {

using platform::StringGrid;

const PlaylistHeaders headers;

// A playlist of `items` rows "Title n", "3:0n" (empty when n is in `blank`).
void Fill(StringGrid& playlist, int items) {
    ClearPlaylist(playlist, headers);
    for (int row = 1; row <= items; ++row) {
        const std::string n = std::to_string(row);
        // Lengths are "0:0" and the row number, so row n lasts n seconds in a short list, and four
        // rows add up to 10.
        std::array<std::string, 4> owned{"", "Title " + n, "0:0" + n, "/m/" + n + ".mp3"};
        // The views point into the strings above, which must stay alive until setRowCells returns.
        const std::array<std::string_view, 4> views{owned[0], owned[1], owned[2], owned[3]};
        playlist.setRowCells(row, views);
    }
    RenumberPlaylist(playlist, headers);
}

TEST(Playlist, RenumberDropsEmptyRowsAndMarksTheCurrentItem) {
    StringGrid playlist(PlaylistColumnCount, 2);
    Fill(playlist, 5);
    // A row counts as empty once its title and length are both blank, even though its path is
    // still there.
    playlist.setCell(plcTitle, 2, "");
    playlist.setCell(plcLength, 2, "");
    playlist.setCell(plcTitle, 3, "");
    playlist.setCell(plcLength, 3, "");
    SetCurrentPlaylistItem(playlist, 3);
    RenumberPlaylist(playlist, headers);
    ASSERT_EQ(playlist.rowCount(), 4);
    EXPECT_EQ(playlist.cell(plcNumber, 3), "3.");
    EXPECT_EQ(playlist.cell(plcTitle, 2), "Title 4");
    EXPECT_EQ(playlist.rowColor(3), CurrentRowColor);
    EXPECT_FALSE(playlist.rowColor(1));
    // Renumbering does not move the current item along with its row: the number stays 3, which is
    // now the row of "Title 5".
    EXPECT_EQ(CurrentPlaylistItem(playlist), 3);
}

TEST(Playlist, CurrentItemReadsOnlyANumber) {
    StringGrid playlist(PlaylistColumnCount, 2);
    // Text after the digits, or a number too large for an int, reads as no current item.
    for (const char* text : {"", "x", "3x", "99999999999"}) {
        playlist.setCell(plcFileName, 0, text);
        EXPECT_EQ(CurrentPlaylistItem(playlist), NoPlaylistItem) << text;
    }
    playlist.setCell(plcFileName, 0, "12");
    EXPECT_EQ(CurrentPlaylistItem(playlist), 12);
}

TEST(Playlist, RemovingRowsTakesThoseRowsAloneAndFixesTheCurrentItem) {
    // A current item moves up by the number of rows removed above it: with 2, 4 and 7 gone, 8
    // becomes 5 and 3 becomes 2. If its own row is removed there is no current item; a neighbour
    // does not take over.
    struct Case {
        std::vector<int> removed;
        int current, expected;
        std::vector<std::string> left;
    } cases[] = {
        {{3, 4, 5}, 4, NoPlaylistItem, {"1", "2", "6", "7", "8"}},
        {{3, 4, 5}, 7, 4, {"1", "2", "6", "7", "8"}},
        {{3, 4, 5}, 3, NoPlaylistItem, {"1", "2", "6", "7", "8"}},
        {{3, 4, 5}, 2, 2, {"1", "2", "6", "7", "8"}},
        {{3, 4, 5}, NoPlaylistItem, NoPlaylistItem, {"1", "2", "6", "7", "8"}},
        // Rows picked apart: the rows between them stay, and so does a current item there.
        {{2, 4, 7}, 3, 2, {"1", "3", "5", "6", "8"}},
        {{2, 4, 7}, 8, 5, {"1", "3", "5", "6", "8"}},
        {{2, 4, 7}, 7, NoPlaylistItem, {"1", "3", "5", "6", "8"}},
    };
    for (const Case& c : cases) {
        StringGrid playlist(PlaylistColumnCount, 2);
        Fill(playlist, 8);
        SetCurrentPlaylistItem(playlist, c.current);
        RemovePlaylistRows(playlist, c.removed, headers);
        std::vector<std::string> left;
        for (int row = 1; row < playlist.rowCount(); ++row)
            left.push_back(playlist.cell(plcTitle, row).substr(std::string("Title ").size()));
        EXPECT_EQ(left, c.left) << c.current;
        EXPECT_EQ(CurrentPlaylistItem(playlist), c.expected) << c.current;
    }
    StringGrid playlist(PlaylistColumnCount, 2);
    Fill(playlist, 3);
    RemovePlaylistRows(playlist, {1, 2, 3}, headers);
    EXPECT_TRUE(IsPlaylistEmpty(playlist));
    const PlaylistTotals totals = PlaylistSelectionTotals(playlist);
    EXPECT_EQ(totals.items, 0);
    EXPECT_EQ(totals.selected, 0);
    EXPECT_EQ(SecondsToHMS(totals.totalSeconds), "0:00:00");
}

TEST(Playlist, MovingRowsKeepsTheCurrentItemOnItsRow) {
    StringGrid playlist(PlaylistColumnCount, 2);
    Fill(playlist, 6);
    SetCurrentPlaylistItem(playlist, 2);
    // The target is the row to insert before, counted in the old order. Moving 2 and 3 before 6
    // gives 1 4 5 2 3 6, and the result is the row where the moved block now starts.
    EXPECT_EQ(MovePlaylistRows(playlist, {2, 3}, 6, headers), 4);
    EXPECT_EQ(playlist.cell(plcTitle, 4), "Title 2");
    EXPECT_EQ(CurrentPlaylistItem(playlist), 4);
    EXPECT_EQ(playlist.cell(plcNumber, 4), "4.");
    // Rows moved from below over the current item push it down.
    MovePlaylistRows(playlist, {5, 6}, 1, headers);
    // The order is now 3 6 1 4 5 2, so the current item has gone from row 4 to row 6.
    EXPECT_EQ(playlist.cell(plcTitle, 1), "Title 3");
    EXPECT_EQ(CurrentPlaylistItem(playlist), 6);
    EXPECT_EQ(playlist.cell(plcTitle, 6), "Title 2");
}

TEST(Playlist, MovingRowsPickedApartGathersThemAndLeavesTheRowsBetween) {
    const auto titles = [](const StringGrid& playlist) {
        std::string order;
        // Takes the last character of each title, which tells the rows apart only while there are
        // fewer than ten.
        for (int row = 1; row < playlist.rowCount(); ++row) order += playlist.cell(plcTitle, row).back();
        return order;
    };
    struct Case {
        std::vector<int> moved;
        // A target of 7 is one past the six rows and means the end of the list.
        int before;
        const char* order;
        int current;
    } cases[] = {
        {{2, 5}, 7, "134625", 3},  // down to the end, past the current item
        {{2, 5}, 1, "251346", 5},  // up to the top
        {{2, 5}, 4, "132546", 5},  // into the rows between them
    };
    for (const Case& c : cases) {
        StringGrid playlist(PlaylistColumnCount, 2);
        Fill(playlist, 6);
        SetCurrentPlaylistItem(playlist, 4);
        const int first = MovePlaylistRows(playlist, c.moved, c.before, headers);
        EXPECT_EQ(titles(playlist), c.order) << c.before;
        EXPECT_EQ(CurrentPlaylistItem(playlist), c.current) << c.before;
        // The moved rows end up side by side and selected, in the order they had before.
        EXPECT_EQ(playlist.selectedRows(), (std::vector<int>{first, first + 1})) << c.before;
        EXPECT_EQ(playlist.cell(plcTitle, first), "Title 2") << c.before;
    }
}

TEST(Playlist, NumberColumnWidensPast999Rows) {
    StringGrid playlist(PlaylistColumnCount, 2);
    Fill(playlist, 997);
    EXPECT_EQ(playlist.columnWidth(plcNumber), NumberColumnWidth);
    // The odd width shows whether renumbering touches the column: 998 items leave it alone, while
    // 999 items, 1000 rows with the heading, widen it.
    playlist.setColumnWidth(plcNumber, 77);
    // A title without a length is enough to keep the new row from being dropped as empty.
    playlist.setCell(plcTitle, 998, "x");
    RenumberPlaylist(playlist, headers);
    EXPECT_EQ(playlist.columnWidth(plcNumber), 77);
    playlist.setCell(plcTitle, 999, "y");
    RenumberPlaylist(playlist, headers);
    EXPECT_EQ(playlist.columnWidth(plcNumber), WideNumberColumnWidth);
}

TEST(Playlist, TimesAndTotals) {
    EXPECT_EQ(SecondsToHMS(3725), "1:02:05");
    EXPECT_EQ(SecondsToHMS(59), "0:00:59");
    EXPECT_EQ(PlaylistLengthSeconds("4:05"), 245);
    // Minutes may pass 59, as there is no hour field here. A blank in front is accepted, while
    // malformed or negative text counts as 0 seconds.
    EXPECT_EQ(PlaylistLengthSeconds("75:00"), 4500);
    EXPECT_EQ(PlaylistLengthSeconds(""), 0);
    EXPECT_EQ(PlaylistLengthSeconds("4:x"), 0);
    EXPECT_EQ(PlaylistLengthSeconds(" 4:05"), 245);
    EXPECT_EQ(PlaylistLengthSeconds("-1:30"), 0);
    StringGrid playlist(PlaylistColumnCount, 2);
    Fill(playlist, 4);
    playlist.setSelectedRows({2, 3});
    const PlaylistTotals totals = PlaylistSelectionTotals(playlist);
    EXPECT_EQ(totals.selected, 2);
    EXPECT_EQ(totals.items, 4);
    // Rows 2 and 3 last 2 and 3 seconds.
    EXPECT_EQ(totals.selectedSeconds, 5);
    EXPECT_EQ(totals.totalSeconds, 10);
}

TEST(Playlist, PlayableTypesAndScanFormats) {
    for (const char* name : {"a.mp3", "B.WAV", "c.wma", "d.mpc", "e.ac3", "f.ape"})
        EXPECT_TRUE(IsPlayableFile(name));
    // Only the last extension counts, so d.mp3.txt is not playable.
    for (const char* name : {"a.ogg", "b.flac", "c", "d.mp3.txt"}) EXPECT_FALSE(IsPlayableFile(name));
    // With every type switched on first, a type found off below was turned off by the selection.
    FileTypeEnabled.fill(true);
    SelectPlayableScanFormats();
    EXPECT_TRUE(FileTypeEnabled[aftApe]);
    EXPECT_FALSE(FileTypeEnabled[aftOgg]);
    EXPECT_FALSE(FileTypeEnabled[aftWv]);
    EnableAllFileTypes();
}

TEST(Playlist, FolderSearchCountsThePathsTooLongToRead) {
    TempTree tree("playlist-deep");
    tree.file("album/a.mp3");
    tree.file("album/b.ogg");
    test::DeepFolder deep(tree.path("album/"));
    // The name has 250 characters, within the usual limit of 255 for a single name, so it is the
    // whole path that grows too long.
    deep.file(deep.lastLevel() - 1, std::string(246, 'n') + ".mp3");
    deep.file(deep.lastLevel(), "lost.mp3");
    std::vector<std::string> files{"dropped.mp3"};
    // The count covers the long-named file and the deepest folder. The Ogg file is left out
    // without being counted, and found files are added after those already in the vector.
    EXPECT_EQ(FindPlayableFilesBelow({tree.path("album")}, files), 2);
    EXPECT_EQ(files, (std::vector<std::string>{"dropped.mp3", tree.path("album/a.mp3")}));
    // A folder whose own path is too long is counted, not searched.
    EXPECT_EQ(FindPlayableFilesBelow({deep.path(deep.lastLevel())}, files), 1);
    EXPECT_EQ(files.size(), 2u);
    EnableAllFileTypes();
}

TEST(Playlist, AddedFilesFillTheEmptyRowAndSkipMissingOnes) {
    TempTree tree("playlist-add");
    // Zero bytes hold no tags, so the title is taken from the file name.
    const std::string a = tree.file("Band - Song.mp3", std::string(64, '\0'));
    const std::string b = tree.file("other.wav", "RIFF");
    StringGrid playlist(PlaylistColumnCount, 2);
    ClearPlaylist(playlist, headers);
    std::vector<std::string> missing;
    AddFilesToPlaylist(playlist, {a, tree.path("gone.mp3"), b}, headers,
                       [&](const std::string& path) { missing.push_back(path); });
    ASSERT_EQ(playlist.rowCount(), 3);
    EXPECT_EQ(missing, std::vector<std::string>{tree.path("gone.mp3")});
    EXPECT_EQ(playlist.cell(plcTitle, 1), "Band - Song");
    EXPECT_EQ(playlist.cell(plcNumber, 2), "2.");
    EXPECT_EQ(playlist.cell(plcFileName, 2), b);
    // A file already in the list gets another row, and the callback may be empty when no file is
    // missing.
    AddFilesToPlaylist(playlist, {a}, headers, {});
    EXPECT_EQ(playlist.rowCount(), 4);
}

TEST(Playlist, CatalogRowsQueuedOrDragged) {
    StringGrid catalog(CatalogUserColumnCount, 4);
    auto row = [&](int r, const char* artist, const char* title, const char* name) {
        catalog.setCell(ccArtist, r, artist);
        catalog.setCell(ccTitle, r, title);
        catalog.setCell(ccFileName, r, name);
        catalog.setCell(ccFilePath, r, "/music/");
        catalog.setCell(ccDuration, r, "3:25");
    };
    row(1, "Band", "", "one.mp3");
    row(2, "Band", "Song", "two.ogg");
    row(3, "Band", "Tune", "three.wav");
    StringGrid dragged(PlaylistColumnCount, 2);
    ClearPlaylist(dragged, headers);
    // With true, as for dragging, the Ogg file is skipped because the player cannot play it, and a
    // row without a title takes its file name, "one".
    AddCatalogRowsToPlaylist(dragged, catalog, {1, 2, 3}, true, headers);
    ASSERT_EQ(dragged.rowCount(), 3);
    EXPECT_EQ(dragged.cell(plcTitle, 1), "one");
    EXPECT_EQ(dragged.cell(plcTitle, 2), "Band - Tune");
    EXPECT_EQ(dragged.cell(plcFileName, 2), "/music/three.wav");
    StringGrid queued(PlaylistColumnCount, 2);
    ClearPlaylist(queued, headers);
    // With false all three rows go in, and artist and title are joined even when the title is
    // blank, which leaves "Band - ".
    AddCatalogRowsToPlaylist(queued, catalog, {1, 2, 3}, false, headers);
    ASSERT_EQ(queued.rowCount(), 4);
    EXPECT_EQ(queued.cell(plcTitle, 1), "Band - ");
    EXPECT_EQ(queued.cell(plcLength, 2), "3:25");
}

TEST(Playlist, ScrollTopCentresARowOutOfView) {
    EXPECT_EQ(PlaylistScrollTop(5, 1, 10, 100), 1);
    // A row out of view is put half a page down: 50 less 5 gives 45. The result is then kept
    // within 1 and 90, the total of 100 less the 10 visible rows, so row 98 gives 90 and not 93.
    EXPECT_EQ(PlaylistScrollTop(50, 1, 10, 100), 45);
    EXPECT_EQ(PlaylistScrollTop(3, 40, 10, 100), 1);
    EXPECT_EQ(PlaylistScrollTop(98, 1, 10, 100), 90);
}

}  // namespace
}  // namespace sv

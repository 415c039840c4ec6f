/*
 * Playlists travel from grid to file and back here, as M3U, PLS or the kept playlist that
 * remembers its current item. SetRows fills a grid the way the program keeps it, with a header in
 * row 0 and entries from row 1. Reading a file is split in two: the ReadM3uPlaylist and
 * ReadPlsPlaylist parsers return entries from text, and OpenPlaylistFile puts a file's entries
 * into a grid. The tests therefore check parsing without files and check apart from it what a
 * failed or refused file does to a grid already filled.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "TempTree.h"
#include "platform/SafeFile.h"
#include "player/PlaylistFiles.h"

namespace sv {
namespace {

using platform::StringGrid;

const PlaylistHeaders headers;

// The first cell of each row is left empty because RenumberPlaylist, which has to come last, deals
// with the numbering.
void SetRows(StringGrid& playlist, const std::vector<PlaylistEntry>& entries) {
    ClearPlaylist(playlist, headers);
    int row = 1;
    for (const PlaylistEntry& e : entries) {
        const std::array<std::string_view, 4> cells{"", e.title, e.length, e.path};
        playlist.setRowCells(row++, cells);
    }
    RenumberPlaylist(playlist, headers);
}

TEST(PlaylistFiles, M3uWritesPathsBesideTheListByNameAndReadsThemBack) {
    TempTree tree("playlist-m3u");
    const std::string list = tree.path("music/list.m3u");
    tree.folder("music");
    StringGrid playlist(PlaylistColumnCount, 2);
    SetRows(playlist, {{"A - One", "4:05", tree.path("music/a.mp3")},
                       {"B - Two", "0:59", tree.path("other/b.mp3")},
                       {"C", "", "/elsewhere/c.mp3"}});
    ASSERT_TRUE(SavePlaylistFile(playlist, list));
    const std::string text = platform::readWholeFile(list);
    // The file in the list's own folder is written by bare name, the others with their full path.
    // 4:05 becomes 245 seconds, and an empty length becomes 0.
    EXPECT_EQ(text, "#EXTM3U\r\n#EXTINF:245,A - One\r\na.mp3\r\n#EXTINF:59,B - Two\r\n" +
                        tree.path("other/b.mp3") + "\r\n#EXTINF:0,C\r\n/elsewhere/c.mp3\r\n");
    StringGrid reread(PlaylistColumnCount, 2);
    OpenPlaylistFile(reread, list, headers);
    ASSERT_EQ(reread.rowCount(), 4);
    // The bare name is joined to the list's folder again, so the grid holds a full path.
    EXPECT_EQ(reread.cell(plcFileName, 1), tree.path("music/a.mp3"));
    EXPECT_EQ(reread.cell(plcFileName, 2), tree.path("other/b.mp3"));
    EXPECT_EQ(reread.cell(plcLength, 1), "4:05");
    EXPECT_EQ(reread.cell(plcTitle, 2), "B - Two");
}

TEST(PlaylistFiles, M3uAndPlsReadByPosition) {
    // The second info line has no path after it and gives no entry. The title is all that follows
    // the first comma, so its own comma survives.
    const auto m3u =
        ReadM3uPlaylist("#EXTM3U\n#EXTINF:245,Band - Song, live\n/x.mp3\n#EXTINF:-1,Stream\n", "/l/a.m3u");
    ASSERT_EQ(m3u.size(), 1u);
    EXPECT_EQ(m3u[0].title, "Band - Song, live");
    EXPECT_EQ(m3u[0].length, "4:05");
    EXPECT_EQ(m3u[0].path, "/x.mp3");
    EXPECT_EQ(ReadM3uPlaylist("#EXTM3U\r\n#EXTINF:-1,Stream\r\nrel/s.mp3\r\n", "/l/a.m3u")[0].path,
              "/l/rel/s.mp3");

    const auto pls = ReadPlsPlaylist(
        "[playlist]\nTitle1=ignored order\nFile1=/a.mp3\nLength1=61\nFile2=/b.mp3\nTitle2=B\nLength2=5\n"
        "NumberOfEntries=2\nVersion=2\n");
    ASSERT_EQ(pls.size(), 2u);
    // Lines are taken in threes as path, title and length, whatever their keys say. The first
    // group begins with Title1, so that line's value ends up as the path.
    EXPECT_EQ(pls[0].path, "ignored order");
    EXPECT_EQ(pls[1].path, "/b.mp3");
    EXPECT_EQ(pls[1].length, "0:05");
    // A forged count never sizes anything: only complete triples are read.
    EXPECT_EQ(
        ReadPlsPlaylist("[playlist]\nFile1=/a.mp3\nTitle1=A\nLength1=1\nNumberOfEntries=2000000000\n").size(),
        1u);
    // Without the line that gives the count, even a complete triple is not read.
    EXPECT_TRUE(ReadPlsPlaylist("[playlist]\nFile1=/a.mp3\nTitle1=A\nLength1=1\n").empty());
}

TEST(PlaylistFiles, ABadLengthLeavesThePlaylistAsItWas) {
    TempTree tree("playlist-bad");
    StringGrid playlist(PlaylistColumnCount, 2);
    SetRows(playlist, {{"Kept", "1:00", "/k.mp3"}});
    SetCurrentPlaylistItem(playlist, 1);
    // The bad length sits in the second entry, after a good one. The good entry must not reach the
    // grid either, so the whole file has to be parsed before the playlist is touched.
    const std::string m3u = tree.file("bad.m3u", "#EXTM3U\n#EXTINF:12,A\n/a.mp3\n#EXTINF:abc,B\n/b.mp3\n");
    const std::string pls =
        tree.file("bad.pls", "[playlist]\nFile1=/a\nTitle1=A\nLength1=x\nNumberOfEntries=1\n");
    EXPECT_THROW(OpenPlaylistFile(playlist, m3u, headers), PlaylistFileError);
    EXPECT_THROW(OpenPlaylistFile(playlist, pls, headers), PlaylistFileError);
    ASSERT_EQ(playlist.rowCount(), 2);
    EXPECT_EQ(playlist.cell(plcTitle, 1), "Kept");
    EXPECT_EQ(CurrentPlaylistItem(playlist), 1);
}

TEST(PlaylistFiles, OtherExtensionsReadAndWriteNothing) {
    TempTree tree("playlist-other");
    StringGrid playlist(PlaylistColumnCount, 2);
    SetRows(playlist, {{"Kept", "1:00", "/k.mp3"}});
    SetCurrentPlaylistItem(playlist, 1);
    OpenPlaylistFile(playlist, tree.file("list.wpl", "<smil/>"), headers);
    EXPECT_EQ(playlist.cell(plcTitle, 1), "Kept");
    // The rows stay, but the current item is given up even though nothing was read.
    EXPECT_EQ(CurrentPlaylistItem(playlist), NoPlaylistItem);
    EXPECT_FALSE(SavePlaylistFile(playlist, tree.path("list.txt")));
    EXPECT_FALSE(std::filesystem::exists(tree.path("list.txt")));
}

TEST(PlaylistFiles, KeptPlaylistKeepsItsCurrentItemAndGoesWhenEmpty) {
    TempTree tree("playlist-kept");
    const std::string kept = tree.path("playlist.svp");
    StringGrid playlist(PlaylistColumnCount, 2);
    SetRows(playlist, {{"One", "1:00", "/1.mp3"}, {"Two", "2:00", "/2.mp3"}});
    SetCurrentPlaylistItem(playlist, 2);
    RenumberPlaylist(playlist, headers);
    // A hidden column must still be stored and loaded, or the restored rows would have no paths to
    // play.
    playlist.hideColumn(plcFileName);
    StoreKeptPlaylist(playlist, kept);
    StringGrid restored(PlaylistColumnCount, 2);
    restored.hideColumn(plcFileName);
    ASSERT_TRUE(LoadKeptPlaylist(restored, kept, headers));
    ASSERT_EQ(restored.rowCount(), 3);
    EXPECT_EQ(restored.cell(plcFileName, 2), "/2.mp3");
    EXPECT_EQ(CurrentPlaylistItem(restored), 2);
    // The current row's colour has to be set again on loading, along with the item itself.
    EXPECT_EQ(restored.rowColor(2), CurrentRowColor);

    StringGrid single(PlaylistColumnCount, 2);
    SetRows(single, {{"One", "1:00", "/1.mp3"}});
    StoreKeptPlaylist(single, kept);
    EXPECT_TRUE(std::filesystem::exists(kept));
    // Storing an empty playlist removes the kept file, so the next load returns false and leaves
    // the three rows of its grid alone.
    ClearPlaylist(single, headers);
    StoreKeptPlaylist(single, kept);
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_FALSE(LoadKeptPlaylist(restored, kept, headers));
    EXPECT_EQ(restored.rowCount(), 3);
}

}  // namespace
}  // namespace sv

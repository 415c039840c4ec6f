/*
 * Runs playlist files through the pane's open, save and keep functions, on real files in a
 * temporary folder. Some tests fill a grid with SetRows, save it and read it into a second grid;
 * others open hand-written lists, which also go through the import window's reader to show that
 * both find the same files. Row 0 is the heading, so items start at row 1 and rowCount is one more
 * than the number of items. The remaining tests check what stays in the grid and on disk when a
 * list is bad, has another extension or is empty.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "TempTree.h"
#include "catalog/CatalogColumn.h"
#include "exchange/PlaylistImport.h"
#include "platform/Encoding.h"
#include "platform/SafeFile.h"
#include "player/PlaylistPaneFiles.h"

namespace sv {
namespace {

using platform::StringGrid;

const PlaylistHeaders kHeaders;

// A list as a Windows program saves it in UTF-16, with its byte order mark.
std::string Utf16List(std::string_view utf8, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    // Each UTF-16 unit is split into two bytes: U+041A is written 1A 04 in little endian and 04 1A
    // in big endian. A character beyond 16 bits arrives here as two units, and each is split on
    // its own.
    for (const char16_t unit : platform::utf8ToUtf16(utf8)) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

void SetRows(StringGrid& playlist, const std::vector<PaneEntry>& entries) {
    ClearPlaylist(playlist, kHeaders);
    int row = 1;
    for (const PaneEntry& e : entries) {
        // The number cell stays blank here because RenumberPlaylist fills it once the rows are in
        // place.
        const std::array<std::string_view, 4> cells{"", e.title, e.length, e.path};
        playlist.setRowCells(row++, cells);
    }
    RenumberPlaylist(playlist, kHeaders);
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
    // A file in the list's own folder is written by its bare name, the others by their full path.
    // Lengths become seconds, so 4:05 gives 245, and an empty length is written as -1.
    EXPECT_EQ(text, "#EXTM3U\r\n#EXTINF:245,A - One\r\na.mp3\r\n#EXTINF:59,B - Two\r\n" +
                        tree.path("other/b.mp3") + "\r\n#EXTINF:-1,C\r\n/elsewhere/c.mp3\r\n");
    StringGrid reread(PlaylistColumnCount, 2);
    OpenPlaylistFile(reread, list, kHeaders);
    ASSERT_EQ(reread.rowCount(), 4);
    // The bare name is resolved against the folder of the list, not the working folder.
    EXPECT_EQ(reread.cell(plcFileName, 1), tree.path("music/a.mp3"));
    EXPECT_EQ(reread.cell(plcFileName, 2), tree.path("other/b.mp3"));
    EXPECT_EQ(reread.cell(plcLength, 1), "4:05");
    EXPECT_EQ(reread.cell(plcTitle, 2), "B - Two");
    EXPECT_EQ(reread.cell(plcLength, 3), "") << "an unknown length stays unknown";
}

// What the pane saves it opens again: the same files, the titles with line
// breaks and control characters as blanks.
TEST(PlaylistFiles, SavedListsOpenAgainWithEveryTitleAndPath) {
    TempTree tree("playlist-hostile");
    // The second title is split after \x07 because a hex escape takes in each hex digit that
    // follows, here the b and e of "bell". The \xE9 bytes stand alone and are not valid UTF-8.
    const std::vector<PaneEntry> rows = {
        {"Say \"Hi\", <b> & co", "4:05", tree.path("a & b.mp3")},
        {"Line\r\nBreak\x07"
         "bell",
         "0:01", tree.path("two\nlines.mp3")},
        {"Кино №1", "75:03", tree.path("caf\xE9 #1.mp3")},
        {"Caf\xE9", "1:00", tree.path("back\\slash .mp3")},
    };
    // CR and LF together become one blank, the control character becomes another, and the lone
    // \xE9 byte comes back as é in UTF-8.
    const std::vector<std::string> titles = {"Say \"Hi\", <b> & co", "Line Break bell", "Кино №1", "Café"};
    StringGrid playlist(PlaylistColumnCount, 2);
    SetRows(playlist, rows);
    for (const char* name : {"list.m3u", "list.pls"}) {
        const std::string list = tree.path(name);
        ASSERT_TRUE(SavePlaylistFile(playlist, list));
        EXPECT_TRUE(platform::isValidUtf8(platform::readWholeFile(list))) << name;
        StringGrid reread(PlaylistColumnCount, 2);
        OpenPlaylistFile(reread, list, kHeaders);
        ASSERT_EQ(reread.rowCount(), static_cast<int>(rows.size()) + 1) << name;
        for (int row = 1; row < reread.rowCount(); ++row) {
            const std::size_t i = static_cast<std::size_t>(row - 1);
            // Paths, unlike titles, must return byte for byte, even with a line break or a lone
            // \xE9 in them. The saved file is still valid UTF-8, so such a path cannot be written
            // into it raw.
            EXPECT_EQ(reread.cell(plcFileName, row), rows[i].path) << name;
            EXPECT_EQ(reread.cell(plcTitle, row), titles[i]) << name;
            EXPECT_EQ(reread.cell(plcLength, row), rows[i].length) << name;
        }
    }
}

// Lists made elsewhere, read by the player and by the import window: both
// give the same files with the same lengths, each entry as the file it names.
TEST(PlaylistFiles, ThePlayerAndTheImportReadTheSameEntries) {
    struct ListFile {
        const char* name;
        std::string bytes;
        std::vector<std::string> paths;  // below the test's folder unless absolute
        // Empty where the length is unknown; the player then shows nothing and the import shows
        // 0:00.
        std::vector<std::string> lengths;
        std::vector<std::string> titles;  // as the player shows them
    };
    // Relative paths start at the list's folder and may use backslashes: ..\lib\b.mp3 in lists/
    // names lib/b.mp3. An entry without a title shows its file name without the extension, and
    // 200.5 seconds reads as 3:20. In a PLS list the number in the key sets the place, so File2
    // standing ahead of File1 still comes second.
    const ListFile lists[] = {
        {"plain.m3u",
         "a.mp3\r\nsub\\c.wma\r\n..\\lib\\b.mp3\r\n",
         {"lists/a.mp3", "lists/sub/c.wma", "lib/b.mp3"},
         {"", "", ""},
         {"a", "c", "b"}},
        {"blank lines.m3u",
         "#EXTM3U\n\n#EXTINF:200.5,Band - Song\n\n/x.mp3\n#EXTALB:Album\n#EXTINF:-1,Caf\xE9 "
         "Stream\nfile:///s%20t.mp3\n\n",
         {"/x.mp3", "/s t.mp3"},
         {"3:20", ""},
         {"Band - Song", "Café Stream"}},
        {"no header.m3u", "#EXTINF:61,First\r\none.mp3\r\n", {"lists/one.mp3"}, {"1:01"}, {"First"}},
        // IPTV lists carry attributes between the length and the title.
        {"attributes.m3u",
         "#EXTM3U\n#EXTINF:-1 tvg-id=\"x\" group-title=\"Rock, Pop\",Name\n/s.mp3\n"
         "#EXTINF:215 tvg-name=\"y\",Band - Song\n/t.mp3\n",
         {"/s.mp3", "/t.mp3"},
         {"", "3:35"},
         {"Name", "Band - Song"}},
        {"utf16 little.m3u",
         Utf16List("#EXTM3U\r\n#EXTINF:61,Кино - Группа 𝄞\r\nзвук.mp3\r\n", true),
         {"lists/звук.mp3"},
         {"1:01"},
         {"Кино - Группа 𝄞"}},
        {"utf16 big.pls",
         Utf16List("[playlist]\r\nFile1=Ærø.mp3\r\nTitle1=Ærø\r\nLength1=5\r\nNumberOfEntries=1\r\n", false),
         {"lists/Ærø.mp3"},
         {"0:05"},
         {"Ærø"}},
        {"spread.pls",
         "[Playlist]\r\nNumberOfEntries=2\r\n\r\nFile2=two.mp3\r\nTitle2=Two\r\n\r\nLength1=61\r\nFile1=one."
         "mp3\r\n"
         "Title1=One\r\n\r\nLength2=-1\r\nVersion=2\r\n",
         {"lists/one.mp3", "lists/two.mp3"},
         {"1:01", ""},
         {"One", "Two"}},
    };
    TempTree tree("playlist-both");
    for (const ListFile& list : lists) {
        const std::string path = tree.file(std::string("lists/") + list.name, list.bytes);
        StringGrid playlist(PlaylistColumnCount, 2);
        OpenPlaylistFile(playlist, path, kHeaders);
        const auto form = PlaylistFormOfPath(path);
        ASSERT_TRUE(form);
        StringGrid catalog(CatalogFileColumnCount, 2);
        const int imported =
            FillRowsFromPlaylist(catalog, *form, PlaylistFileSource(path), path, false).filled;
        // These two checks stop the test on a wrong count, since the loop below uses the row
        // number to index the expected values.
        ASSERT_EQ(imported, static_cast<int>(list.paths.size())) << list.name;
        ASSERT_EQ(playlist.rowCount(), imported + 1) << list.name;
        for (int row = 1; row <= imported; ++row) {
            const std::size_t i = static_cast<std::size_t>(row - 1);
            const std::string full =
                list.paths[i].starts_with('/') ? list.paths[i] : tree.path(list.paths[i]);
            EXPECT_EQ(playlist.cell(plcFileName, row), full) << list.name;
            // The catalog splits a path over two columns, and joining them must give the full path
            // again.
            EXPECT_EQ(catalog.cell(ccFilePath, row) + catalog.cell(ccFileName, row), full) << list.name;
            EXPECT_EQ(playlist.cell(plcLength, row), list.lengths[i]) << list.name;
            EXPECT_EQ(catalog.cell(ccDuration, row), list.lengths[i].empty() ? "0:00" : list.lengths[i]);
            EXPECT_EQ(playlist.cell(plcTitle, row), list.titles[i]) << list.name;
        }
    }
}

TEST(PlaylistFiles, ABadLengthLeavesThePlaylistAsItWas) {
    TempTree tree("playlist-bad");
    StringGrid playlist(PlaylistColumnCount, 2);
    SetRows(playlist, {{"Kept", "1:00", "/k.mp3"}});
    SetCurrentPlaylistItem(playlist, 1);
    // The first entry is sound and the second is not, so a reader that filled the grid as it went
    // would leave "A" behind.
    const std::string m3u = tree.file("bad.m3u", "#EXTM3U\n#EXTINF:12,A\n/a.mp3\n#EXTINF:abc,B\n/b.mp3\n");
    const std::string pls =
        tree.file("bad.pls", "[playlist]\nFile1=/a\nTitle1=A\nLength1=x\nNumberOfEntries=1\n");
    for (const auto& [list, message] : {std::pair{m3u, "'abc' is not a valid integer value"},
                                        std::pair{pls, "'x' is not a valid integer value"}}) {
        try {
            OpenPlaylistFile(playlist, list, kHeaders);
            ADD_FAILURE() << list;
        } catch (const PlaylistFileError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    // Checked after both failures: the old row and the current item must have survived each of
    // them.
    ASSERT_EQ(playlist.rowCount(), 2);
    EXPECT_EQ(playlist.cell(plcTitle, 1), "Kept");
    EXPECT_EQ(CurrentPlaylistItem(playlist), 1);
}

TEST(PlaylistFiles, OtherExtensionsReadAndWriteNothing) {
    TempTree tree("playlist-other");
    StringGrid playlist(PlaylistColumnCount, 2);
    SetRows(playlist, {{"Kept", "1:00", "/k.mp3"}});
    SetCurrentPlaylistItem(playlist, 1);
    OpenPlaylistFile(playlist, tree.file("list.wpl", "<smil/>"), kHeaders);
    EXPECT_EQ(playlist.cell(plcTitle, 1), "Kept");
    // Opening a list of another extension keeps the rows but still clears the current item.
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
    RenumberPlaylist(playlist, kHeaders);
    // The path column is hidden in both grids, so a store or load that passed over hidden columns
    // would lose the paths.
    playlist.hideColumn(plcFileName);
    StoreKeptPlaylist(playlist, kept);
    StringGrid restored(PlaylistColumnCount, 2);
    restored.hideColumn(plcFileName);
    ASSERT_TRUE(LoadKeptPlaylist(restored, kept, kHeaders));
    ASSERT_EQ(restored.rowCount(), 3);
    EXPECT_EQ(restored.cell(plcFileName, 2), "/2.mp3");
    EXPECT_EQ(CurrentPlaylistItem(restored), 2);
    EXPECT_EQ(restored.rowColor(2), CurrentRowColor);

    StringGrid single(PlaylistColumnCount, 2);
    SetRows(single, {{"One", "1:00", "/1.mp3"}});
    StoreKeptPlaylist(single, kept);
    EXPECT_TRUE(std::filesystem::exists(kept));
    // An empty playlist deletes the kept file instead of storing an empty list, so the load that
    // follows finds nothing and returns false.
    ClearPlaylist(single, kHeaders);
    StoreKeptPlaylist(single, kept);
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_FALSE(LoadKeptPlaylist(restored, kept, kHeaders));
    // A failed load leaves the grid alone: the heading and the two rows restored earlier are still
    // there.
    EXPECT_EQ(restored.rowCount(), 3);
}

}  // namespace
}  // namespace sv

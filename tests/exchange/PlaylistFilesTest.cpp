/*
 * Checks the text forms of playlists, M3U, PLS and WPL, by writing a small catalog grid, comparing
 * the exact bytes, and reading them back as entries. Reading takes two steps: SplitPlaylistLines
 * cuts the bytes into lines, then the reader of the form turns lines into entries with path,
 * artist, title and seconds. Lengths pass through the duration helpers on the way, and an unknown
 * length is -1 in a written M3U or PLS but 0 in an entry read back.
 */
#include "exchange/PlaylistFiles.h"
#include "exchange/PlaylistPath.h"

#include <gtest/gtest.h>

#include <memory>

#include "catalog/CatalogColumn.h"

using namespace sv;

namespace {

// Cell texts as the catalog holds them: the folder ends with its slash, the duration is minutes
// and seconds, and the rating digit follows a line break.
struct Row {
    std::string folder, name, artist, title, duration, rating;
};

// Row 0 is left for the header, so rows[i] lands in grid row i + 1 and an empty list gives a grid
// of one row. Columns not named here are not set.
std::unique_ptr<platform::StringGrid> CatalogOf(const std::vector<Row>& rows) {
    auto made = std::make_unique<platform::StringGrid>(CatalogFileColumnCount, 1);
    platform::StringGrid& grid = *made;
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grid.setCell(ccFilePath, r, rows[i].folder);
        grid.setCell(ccFileName, r, rows[i].name);
        grid.setCell(ccArtist, r, rows[i].artist);
        grid.setCell(ccTitle, r, rows[i].title);
        grid.setCell(ccDuration, r, rows[i].duration);
        grid.setCell(ccRating, r, rows[i].rating);
    }
    return made;
}

TEST(PlaylistPath, ResolvesRelativeAbsoluteAndWindowsForms) {
    const std::string list = "/data/Lists/Rock/list.m3u";
    EXPECT_EQ(ResolvePlaylistPath("a.mp3", list), "/data/Lists/Rock/a.mp3");
    EXPECT_EQ(ResolvePlaylistPath("Sub/a.mp3", list), "/data/Lists/Rock/Sub/a.mp3");
    EXPECT_EQ(ResolvePlaylistPath("../../Music/a.mp3", list), "/data/Music/a.mp3");
    // The list lies three folders deep and the path climbs five, so the climb has to stop at the
    // root.
    EXPECT_EQ(ResolvePlaylistPath("../../../../../a.mp3", list), "/a.mp3");
    EXPECT_EQ(ResolvePlaylistPath("/music/b.mp3", list), "/music/b.mp3");
    // A drive letter or a leading backslash marks a path as absolute; it comes back unchanged, not
    // joined to the list's folder.
    EXPECT_EQ(ResolvePlaylistPath("D:\\Music\\a.mp3", list), "D:\\Music\\a.mp3");
    EXPECT_EQ(ResolvePlaylistPath("\\Music\\a.mp3", list), "\\Music\\a.mp3");
}

TEST(PlaylistFiles, M3UWritesNamesAndLengthsAndReadsThemBack) {
    const auto grid =
        CatalogOf({{"/m/Lists/", "in list folder.mp3", "Árvíztűrő", "Tükörfúrógép", "75:03", ""},
                   {"/m/Other/", "b.mp3", "", "Song", "3:00", ""},
                   {"/m/Other/", "c.mp3", "X", "Y", "bad", ""}});
    // The first row lies in the list's own folder and is written as a bare name; the others get
    // their full path.
    const std::string list = "/m/Lists/x.m3u";
    const std::string bytes = WriteM3U(list, *grid);
    // 75:03 is 75 * 60 + 3 = 4503 seconds, and the unreadable "bad" becomes -1. An empty artist
    // still leaves its separator, " - Song", from which the reader gets the title alone.
    EXPECT_EQ(bytes,
              "#EXTM3U\r\n#EXTINF:4503,Árvíztűrő - Tükörfúrógép\r\nin list folder.mp3\r\n"
              "#EXTINF:180, - Song\r\n/m/Other/b.mp3\r\n#EXTINF:-1,X - Y\r\n/m/Other/c.mp3\r\n");
    const auto entries = ReadM3UEntries(list, SplitPlaylistLines(bytes));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].path, "/m/Lists/in list folder.mp3");
    EXPECT_EQ(entries[0].artist, "Árvíztűrő");
    EXPECT_EQ(entries[0].title, "Tükörfúrógép");
    EXPECT_EQ(DurationText(entries[0].seconds), "75:03");
    EXPECT_EQ(entries[1].path, "/m/Other/b.mp3");
    EXPECT_EQ(entries[1].title, "Song");
    EXPECT_EQ(entries[2].seconds, 0);
}

// Blank lines between an info line and its path are passed over, a lone carriage return ends a
// line too, and an info line with no path after it yields no entry.
TEST(PlaylistFiles, M3UReadsCompleteEntriesOnly) {
    const auto entries =
        ReadM3UEntries("/l/x.m3u", SplitPlaylistLines("#EXTM3U\n#EXTINF:200,01.Intro\n\n\na.mp3\r"
                                                      "#EXTINF:-1,Intro\rb.mp3\n#EXTINF:5,lonely info line"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].artist, "01");
    EXPECT_EQ(entries[0].title, "Intro");
    EXPECT_EQ(entries[0].seconds, 200);
    EXPECT_EQ(entries[1].artist, "");
    EXPECT_EQ(entries[1].seconds, 0);
    EXPECT_EQ(entries[1].path, "/l/b.mp3");
}

// An entry needs its File, Title and Length lines, so File2 alone adds none below. Without a
// NumberOfEntries line nothing is read, even from a complete triple.
TEST(PlaylistFiles, PLSRoundTripsAndTrustsNoDeclaredCount) {
    const auto grid =
        CatalogOf({{"/m/", "a.mp3", "A", "B", "1:05", ""}, {"/n/", "c.mp3", "", "Solo", "", ""}});
    const std::string bytes = WritePLS(*grid);
    EXPECT_EQ(bytes,
              "[playlist]\r\nFile1=/m/a.mp3\r\nTitle1=A - B\r\nLength1=65\r\n"
              "File2=/n/c.mp3\r\nTitle2= - Solo\r\nLength2=-1\r\nNumberOfEntries=2\r\nVersion=2\r\n");
    const auto entries = ReadPLSEntries(SplitPlaylistLines(bytes));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "/m/a.mp3");
    EXPECT_EQ(entries[0].artist, "A");
    EXPECT_EQ(entries[0].seconds, 65);
    EXPECT_EQ(entries[1].seconds, 0);

    // A huge declared count reads only the triples present; "Title1=Song" has no artist.
    const auto hostile =
        ReadPLSEntries(SplitPlaylistLines("[playlist]\nFile1=/a.mp3\nTitle1=Song\nLength1=x\nFile2=/b.mp3\n"
                                          "NumberOfEntries=2147483647\n"));
    ASSERT_EQ(hostile.size(), 1u);
    EXPECT_EQ(hostile[0].artist, "");
    EXPECT_EQ(hostile[0].title, "Song");
    EXPECT_EQ(hostile[0].seconds, 0);
    EXPECT_TRUE(
        ReadPLSEntries(SplitPlaylistLines("[playlist]\nFile1=/a.mp3\nTitle1=a\nLength1=1\n")).empty());
}

// Paths are written in full even for files in the list's own folder, unlike in M3U. The total is
// 60 + 30 = 90; the row without a duration adds nothing but counts as an item. The title is the
// list's file name without its extension.
TEST(PlaylistFiles, WPLEscapesPathsAndSumsLengthsAndRatings) {
    const auto grid = CatalogOf({{"/m/", "Tom & Jerry's.mp3", "", "", "1:00", "\r\n4"},
                                 {"/m/", "b.mp3", "", "", "0:30", "\r\n1"},
                                 {"/m/", "c.mp3", "", "", "", ""}});
    const std::string bytes = WriteWPL("/m/My List.wpl", *grid);
    EXPECT_EQ(bytes,
              "<?wpl version=\"1.0\"?>\r\n<smil>\r\n\t<head>\r\n"
              "\t\t<meta name=\"Generator\" content=\"Sonvela v4.5\"/>\r\n"
              "\t\t<meta name=\"AverageRating\" content=\"2\"/>\r\n"
              "\t\t<meta name=\"TotalDuration\" content=\"90\"/>\r\n"
              "\t\t<meta name=\"ItemCount\" content=\"3\"/>\r\n\t\t<title>My List</title>\r\n\t</head>\r\n"
              "\t<body>\r\n\t\t<seq>\r\n\t\t\t<media src=\"/m/Tom &amp; Jerry&apos;s.mp3\"/>\r\n"
              "\t\t\t<media src=\"/m/b.mp3\"/>\r\n\t\t\t<media src=\"/m/c.mp3\"/>\r\n"
              "\t\t</seq>\r\n\t</body>\r\n</smil>\r\n");
    const auto entries = ReadWPLEntries("/m/My List.wpl", SplitPlaylistLines(bytes));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].path, "/m/Tom & Jerry's.mp3");
    // A document on one line loses it with the header line.
    EXPECT_TRUE(ReadWPLEntries("/m/x.wpl", {"<smil><media src=\"a.mp3\"/></smil>"}).empty());
}

TEST(PlaylistFiles, SplitsArtistAndTitleAtTheFirstListedSeparator) {
    // The order of this list decides, not the position in the text: " - " comes before "-", so the
    // earlier hyphen in Alpha-Beta does not split. A text with no separator becomes the title.
    const std::vector<std::string_view> m3u = {" - ", "_-_", "-", " . ", ". ", "."};
    EXPECT_EQ(SplitArtistTitle("Alpha-Beta - Gamma", m3u).artist, "Alpha-Beta");
    EXPECT_EQ(SplitArtistTitle("Mr. X. Song", m3u).title, "X. Song");
    EXPECT_EQ(SplitArtistTitle("Mr. X. Song", m3u).artist, "Mr");
    EXPECT_EQ(SplitArtistTitle("Plain", m3u).title, "Plain");
}

TEST(PlaylistFiles, DurationTexts) {
    EXPECT_EQ(DurationCellSeconds("75:03"), 4503);
    // Blanks around the numbers are ignored: 3 * 60 + 7 = 187. A text without a colon is no
    // duration and gives -1.
    EXPECT_EQ(DurationCellSeconds(" 3: 07"), 187);
    EXPECT_EQ(DurationCellSeconds("3"), -1);
    EXPECT_EQ(DurationCellSeconds(""), -1);
    EXPECT_EQ(DurationText(187), "3:07");
    EXPECT_EQ(DurationText(0), "0:00");
    // Negative seconds show as zero, so an unknown length never prints a minus sign.
    EXPECT_EQ(DurationText(-5), "0:00");
}

}  // namespace

#include "playlists/PlaylistReadWrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "PlaylistEntries.h"
#include "catalog/CatalogColumn.h"
#include "exchange/PlaylistImport.h"
#include "platform/Encoding.h"
#include "playlists/PlaylistPath.h"

using namespace sv;

namespace {

struct Row {
    std::string folder, name, artist, title, duration, rating;
};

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

// A small XML checker, as strict as a reader is on what our writer could get
// wrong: UTF-8, no control character but TAB, CR and LF, every '&' a
// reference, quoted attributes, and every element closed in order.
::testing::AssertionResult WellFormedXml(std::string_view xml) {
    const auto fail = [&](std::size_t at, const char* what) {
        return ::testing::AssertionFailure() << what << " at " << at;
    };
    if (!platform::isValidUtf8(xml))
        return ::testing::AssertionFailure() << "not UTF-8";
    std::vector<std::string_view> open;
    const auto nameEnd = [&](std::size_t i) {
        while (i < xml.size() && (std::isalnum(static_cast<unsigned char>(xml[i])) || xml[i] == '_')) ++i;
        return i;
    };
    for (std::size_t i = 0; i < xml.size(); ++i) {
        const auto c = static_cast<unsigned char>(xml[i]);
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return fail(i, "control character");
        if (c == '&') {
            const std::size_t semicolon = xml.find(';', i);
            const std::string_view ref =
                xml.substr(i, semicolon == std::string_view::npos ? 0 : semicolon - i + 1);
            if (ref != "&amp;" && ref != "&lt;" && ref != "&gt;" && ref != "&apos;" && ref != "&quot;")
                return fail(i, "bare '&'");
        }
        if (c == '>')
            return fail(i, "'>' outside markup");
        if (c != '<')
            continue;
        if (xml.substr(i).starts_with("<?")) {
            i = xml.find("?>", i);
            if (i == std::string_view::npos)
                return fail(0, "open declaration");
            ++i;
            continue;
        }
        const bool closing = xml.substr(i).starts_with("</");
        const std::size_t nameStart = i + (closing ? 2 : 1);
        std::size_t at = nameEnd(nameStart);
        const std::string_view name = xml.substr(nameStart, at - nameStart);
        if (name.empty())
            return fail(i, "nameless element");
        for (;;) {
            while (at < xml.size() && std::isspace(static_cast<unsigned char>(xml[at]))) ++at;
            if (at >= xml.size())
                return fail(i, "open element");
            if (xml[at] == '>' || xml.substr(at).starts_with("/>"))
                break;
            const std::size_t attributeEnd = nameEnd(at);
            if (closing || attributeEnd == at || xml.substr(attributeEnd, 2) != "=\"")
                return fail(at, "bad attribute");
            const std::size_t quote = xml.find('"', attributeEnd + 2);
            if (quote == std::string_view::npos ||
                xml.substr(at, quote - at).find('<') != std::string_view::npos)
                return fail(at, "bad attribute value");
            at = quote + 1;
        }
        if (closing) {
            if (open.empty() || open.back() != name)
                return fail(i, "mismatched end tag");
            open.pop_back();
        } else if (xml[at] == '>') {
            open.push_back(name);
        }
        i = xml[at] == '>' ? at : at + 1;
    }
    return open.empty() ? ::testing::AssertionSuccess() : fail(xml.size(), "unclosed element");
}

TEST(PlaylistPath, ResolvesWhatListsFromAnywhereWrite) {
    const std::string list = "/data/Lists/Rock/list.m3u";
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a.mp3", "/data/Lists/Rock/a.mp3"},
        {"./Sub/a.mp3", "/data/Lists/Rock/Sub/a.mp3"},
        {"../../Music/a.mp3", "/data/Music/a.mp3"},
        {"../../../../../a.mp3", "/a.mp3"},
        // Relative paths of lists made on Windows.
        {"..\\..\\lib\\a.mp3", "/data/lib/a.mp3"},
        {"sub\\c.wma", "/data/Lists/Rock/sub/c.wma"},
        {"/music/b.mp3", "/music/b.mp3"},
        {"file:///music/a%20b%23.mp3", "/music/a b#.mp3"},
        {"FILE://localhost/music/caf%E9.mp3", "/music/caf\xE9.mp3"},
        {"file:/music/x.mp3", "/music/x.mp3"},
        // No file name holds a NUL: one would cut the path short at another file.
        {"file:///music/a%00b.mp3", ""},
        {std::string_view("a\0b.mp3", 7), ""},
        // What names no file here stays as written.
        {"file://server/share/x.mp3", "file://server/share/x.mp3"},
        {"http://radio.example/stream", "http://radio.example/stream"},
        {"D:\\Music\\a.mp3", "D:\\Music\\a.mp3"},
        {"\\Music\\a.mp3", "\\Music\\a.mp3"},
    };
    for (const auto& [written, full] : cases) EXPECT_EQ(ResolvePlaylistPath(written, list), full) << written;
    // The readers give no entry for such a path.
    const std::string nul("a\0b.mp3", 7);
    EXPECT_EQ(test::ListEntries(PlaylistKind::M3U, "#EXTM3U\n" + nul + "\nc.mp3\n", list).size(), 1u);
    EXPECT_EQ(
        test::ListEntries(PlaylistKind::Pls, "[playlist]\nFile1=" + nul + "\nFile2=c.mp3\n", list).size(),
        1u);
}

TEST(PlaylistFiles, M3UAndPLSAreWrittenLineForLine) {
    const auto grid =
        CatalogOf({{"/m/Lists/", "in list folder.mp3", "Árvíztűrő", "Tükörfúrógép", "75:03", ""},
                   {"/m/Other/", "b.mp3", "", "Song", "3:00", ""},
                   {"/m/Other/", "c.mp3", "X", "Y", "bad", ""}});
    EXPECT_EQ(WriteM3U("/m/Lists/x.m3u", CatalogPlaylistEntries(*grid)),
              "#EXTM3U\r\n#EXTINF:4503,Árvíztűrő - Tükörfúrógép\r\nin list folder.mp3\r\n"
              "#EXTINF:180, - Song\r\n/m/Other/b.mp3\r\n#EXTINF:-1,X - Y\r\n/m/Other/c.mp3\r\n");
    EXPECT_EQ(WritePLS(CatalogPlaylistEntries(*grid)),
              "[playlist]\r\nFile1=/m/Lists/in list folder.mp3\r\nTitle1=Árvíztűrő - "
              "Tükörfúrógép\r\nLength1=4503\r\n"
              "File2=/m/Other/b.mp3\r\nTitle2= - Song\r\nLength2=180\r\n"
              "File3=/m/Other/c.mp3\r\nTitle3=X - Y\r\nLength3=-1\r\nNumberOfEntries=3\r\nVersion=2\r\n");
}

TEST(PlaylistFiles, WPLEscapesPathsAndTitleAndSumsLengthsAndRatings) {
    const auto grid = CatalogOf({{"/m/", "Tom & Jerry's.mp3", "", "", "1:00", "\r\n4"},
                                 {"/m/", "b.mp3", "", "", "0:30", "\r\n1"},
                                 {"/m/", "c.mp3", "", "", "", ""}});
    const std::string bytes = WriteWPL("/m/a&b.wpl", *grid);
    EXPECT_EQ(bytes,
              "<?wpl version=\"1.0\"?>\r\n<smil>\r\n\t<head>\r\n"
              "\t\t<meta name=\"Generator\" content=\"Sonvela v4.5\"/>\r\n"
              "\t\t<meta name=\"AverageRating\" content=\"2\"/>\r\n"
              "\t\t<meta name=\"TotalDuration\" content=\"90\"/>\r\n"
              "\t\t<meta name=\"ItemCount\" content=\"3\"/>\r\n\t\t<title>a&amp;b</title>\r\n\t</head>\r\n"
              "\t<body>\r\n\t\t<seq>\r\n\t\t\t<media src=\"/m/Tom &amp; Jerry&apos;s.mp3\"/>\r\n"
              "\t\t\t<media src=\"/m/b.mp3\"/>\r\n\t\t\t<media src=\"/m/c.mp3\"/>\r\n"
              "\t\t</seq>\r\n\t</body>\r\n</smil>\r\n");
    EXPECT_TRUE(WellFormedXml(bytes));
}

// Every form written from rows holding what breaks lines, markup and
// encodings, and imported back: the same paths byte for byte, the texts with
// line breaks and control characters as blanks.
TEST(PlaylistFiles, EveryFormComesBackFromTheImportAfterBlanking) {
    const std::vector<Row> rows = {
        {"/m/Lists/", "beside.mp3", "Say \"Hi\", Bob", "<b> & 'co'", "75:03", ""},
        {"/m/Å & <b>/", "caf\xE9 \"q\".mp3", "Line\r\nBreak",
         "Tab\there\x07"
         "bell\nend",
         "0:05", ""},
        {"/m/x/", "two\nlines.mp3", "Ærø", "Кино №1", "bad", ""},
        {"/m/x/", "back\\slash, comma.mp3", "", "Only Title", "1:00", ""},
        {"/m/Lists/", "#1 hit.mp3", "A", "", "2:00", ""},
        {"/m/Lists/", " blank.mp3", "Caf\xE9", "x\x01y", "0:01", ""},
        // Bare names that a reader would take for a drive path or a URL.
        {"/m/Lists/", "A:side.mp3", "B", "C", "0:02", ""},
        {"/m/Lists/", "file:x.mp3", "D", "E", "0:03", ""},
    };
    const struct {
        std::string artist, title;
    } blanked[] = {{"Say \"Hi\", Bob", "<b> & 'co'"},
                   {"Line Break", "Tab\there bell end"},
                   {"Ærø", "Кино №1"},
                   {"", "Only Title"},
                   {"A", ""},
                   {"Café", "x y"},
                   {"B", "C"},
                   {"D", "E"}};
    const auto grid = CatalogOf(rows);
    const std::pair<PlaylistKind, std::string> lists[] = {
        {PlaylistKind::M3U, WriteM3U("/m/Lists/l.m3u", CatalogPlaylistEntries(*grid))},
        {PlaylistKind::Pls, WritePLS(CatalogPlaylistEntries(*grid))},
        {PlaylistKind::Wpl, WriteWPL("/m/Lists/l.wpl", *grid)}};
    for (const auto& [form, bytes] : lists) {
        const std::string list = form == PlaylistKind::M3U   ? "/m/Lists/l.m3u"
                                 : form == PlaylistKind::Pls ? "/m/Lists/l.pls"
                                                             : "/m/Lists/l.wpl";
        EXPECT_TRUE(platform::isValidUtf8(bytes)) << list;
        if (form == PlaylistKind::Wpl) {
            EXPECT_TRUE(WellFormedXml(bytes));
        }
        platform::StringGrid back(CatalogFileColumnCount, 2);
        ASSERT_EQ(FillRowsFromPlaylist(back, form, MemoryByteSource(bytes), list, false).filled,
                  static_cast<int>(rows.size()))
            << list;
        for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
            const Row& row = rows[static_cast<std::size_t>(r - 1)];
            EXPECT_EQ(back.cell(ccFilePath, r), row.folder) << list << " row " << r;
            EXPECT_EQ(back.cell(ccFileName, r), row.name) << list << " row " << r;
            if (form == PlaylistKind::Wpl)
                continue;
            EXPECT_EQ(back.cell(ccArtist, r), blanked[r - 1].artist) << list << " row " << r;
            EXPECT_EQ(back.cell(ccTitle, r), blanked[r - 1].title) << list << " row " << r;
            EXPECT_EQ(back.cell(ccDuration, r), row.duration == "bad" ? "0:00" : row.duration);
        }
    }
}

TEST(PlaylistFiles, ForeignWPLListsGiveEveryMediaElement) {
    const auto entries = test::ListEntries(
        PlaylistKind::Wpl,
        "<?wpl version=\"1.0\"?><smil><body><seq><media src=\"..\\Music\\a.mp3\"/><media\r\n"
        "  tid=\"{x}\" src='b&#39;s &amp; c.wma'/><mediaX src=\"no.mp3\"/><media "
        "src=\"\"/></seq></body></smil>",
        "/data/Lists/x.wpl");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "/data/Music/a.mp3");
    EXPECT_EQ(entries[1].path, "/data/Lists/b's & c.wma");

    // Elements that never close are read in one pass, not one pass each.
    std::string broken;
    for (int i = 0; i < 200000; ++i) broken += "<media src=\"";
    EXPECT_TRUE(test::ListEntries(PlaylistKind::Wpl, broken, "/x.wpl").empty());
}

TEST(PlaylistFiles, ImportSplitsArtistAndTitleAsEachFormSays) {
    EXPECT_EQ(EntryArtistTitle(PlaylistKind::M3U, "Alpha-Beta - Gamma").artist, "Alpha-Beta");
    EXPECT_EQ(EntryArtistTitle(PlaylistKind::M3U, "Mr. X. Song").artist, "Mr");
    EXPECT_EQ(EntryArtistTitle(PlaylistKind::M3U, "Mr. X. Song").title, "X. Song");
    EXPECT_EQ(EntryArtistTitle(PlaylistKind::M3U, "01.Intro").title, "Intro");
    EXPECT_EQ(EntryArtistTitle(PlaylistKind::Pls, "01.Intro").title, "01.Intro");
    EXPECT_EQ(EntryArtistTitle(PlaylistKind::Pls, "Song").artist, "");
}

TEST(PlaylistFiles, DurationTexts) {
    EXPECT_EQ(DurationCellSeconds("75:03"), 4503);
    EXPECT_EQ(DurationCellSeconds(" 3: 07"), 187);
    EXPECT_EQ(DurationCellSeconds("3"), -1);
    EXPECT_EQ(DurationCellSeconds(""), -1);
    EXPECT_EQ(DurationCellSeconds("1:02:03"), 3723);
    EXPECT_EQ(DurationCellSeconds("-1:30"), -1);
}

}  // namespace

namespace {

std::string Utf16(std::string_view utf8, bool littleEndian) {
    const std::u16string units = platform::utf8ToUtf16(utf8);
    std::string bytes(2 + 2 * units.size(), '\0');
    bytes[0] = littleEndian ? '\xFF' : '\xFE';
    bytes[1] = littleEndian ? '\xFE' : '\xFF';
    for (std::size_t i = 0; i < units.size(); ++i) {
        bytes[2 + 2 * i + (littleEndian ? 0 : 1)] = static_cast<char>(units[i] & 0xFF);
        bytes[2 + 2 * i + (littleEndian ? 1 : 0)] = static_cast<char>(units[i] >> 8);
    }
    return bytes;
}

std::vector<std::string> LinesOf(std::string_view bytes) {
    const MemoryByteSource source(bytes);
    PlaylistLines lines(source);
    std::vector<std::string> all;
    std::string_view line;
    while (lines.next(line)) all.emplace_back(line);
    return all;
}

}  // namespace

// Lines of a list and the text that holds them.
struct ListText {
    std::string text;
    std::vector<std::string> lines;
    void add(std::string line, std::string_view end) {
        text += line + std::string(end);
        lines.push_back(std::move(line));
    }
    // Lines of `width` characters (with their line feed) up to `characters`.
    void fill(std::size_t characters, std::size_t width) {
        for (std::size_t done = 0; done < characters; done += width)
            add(std::string(std::min(width, characters - done) - 1, 'x'), "\n");
    }
};

// Lists are read in pieces of a megabyte: a surrogate pair or a character of
// several bytes and a CR LF that straddle the end of a piece, and a line
// longer than a piece, come out as they went in, in every encoding.
TEST(PlaylistText, LinesAreTheSameWhereverThePiecesEnd) {
    constexpr std::size_t Piece = 1u << 20;
    // UTF-8: "𝄞" from byte Piece - 2; a CR as the last byte of the second piece.
    ListText utf8;
    utf8.fill(Piece - 2, 1024);
    utf8.add("𝄞 straddles", "\r\n");
    utf8.add(std::string(2 * Piece - 1 - utf8.text.size(), 'c'), "\r\n");
    utf8.add(std::string(Piece + 1000, 'L') + "ж", "\r");
    utf8.add("last line without an end", "");
    EXPECT_EQ(LinesOf(utf8.text), utf8.lines);
    EXPECT_EQ(LinesOf("\xEF\xBB\xBF" + utf8.text), utf8.lines);
    // UTF-16, after its two bytes of byte order mark: the pair from byte Piece - 2, a CR from 2 * Piece - 2.
    ListText utf16;
    utf16.fill((Piece - 4) / 2, 1024);
    utf16.add("𝄞 straddles", "\r\n");
    utf16.add(std::string((2 * Piece - 2 - 2) / 2 - platform::utf8ToUtf16(utf16.text).size(), 'c'), "\r\n");
    utf16.add(std::string(Piece / 2 + 1000, 'L') + "ж", "\r");
    utf16.add("last line without an end", "");
    EXPECT_EQ(LinesOf(Utf16(utf16.text, true)), utf16.lines);
    EXPECT_EQ(LinesOf(Utf16(utf16.text, false)), utf16.lines);
    // Half a character at the very end is no character.
    EXPECT_EQ(LinesOf(Utf16("a\r\nb", true) + std::string(1, '\0')),
              (std::vector<std::string>{"a", "b\uFFFD"}));
    EXPECT_EQ(LinesOf(Utf16("a\n", true) + "\x3D\xD8"), (std::vector<std::string>{"a", "\uFFFD"}));
}

// PLS keys by number: in order as programs write them, or in any other
// order; of a key given twice the first counts, either way.
TEST(PlaylistFiles, PLSKeysInAnyOrderAndTwice) {
    for (const char* list : {"[playlist]\nFile1=a.mp3\nFile1=x.mp3\nTitle1=A\nTitle1=X\nFile2=b.mp3\n",
                             "[playlist]\nFile2=b.mp3\nFile1=a.mp3\nTitle1=A\nFile1=x.mp3\nTitle1=X\n"}) {
        const auto entries = test::ListEntries(PlaylistKind::Pls, list, "/l/x.pls");
        ASSERT_EQ(entries.size(), 2u) << list;
        EXPECT_EQ(entries[0].path, "/l/a.mp3");
        EXPECT_EQ(entries[0].text, "A");
        EXPECT_EQ(entries[1].path, "/l/b.mp3");
    }
}

// An entry's text beyond what the readers keep is cut at the start of the
// character across the bound and marked, in every form that carries a text
// (PLS in order and out of order); the entries after it are read as usual,
// and the import's row keeps no more than the cut text.
TEST(PlaylistFiles, AnEntryTextBeyondTheBoundIsCutAndMarked) {
    const std::string kept(MaxEntryTextBytes - 1, 'x');
    // "ж" takes the bound's last byte and the one after it.
    const std::string longText = kept + "ж" + std::string(std::size_t{3} << 20, 'y');
    const std::pair<PlaylistKind, std::string> lists[] = {
        {PlaylistKind::M3U, "#EXTM3U\n#EXTINF:5," + longText + "\n/m/a.mp3\n#EXTINF:7,B - b\n/m/b.mp3\n"},
        {PlaylistKind::Pls,
         "[playlist]\nFile1=/m/a.mp3\nTitle1=" + longText + "\nLength1=5\nFile2=/m/b.mp3\nTitle2=B - b\n"},
        {PlaylistKind::Pls,
         "[playlist]\nFile2=/m/b.mp3\nTitle1=" + longText + "\nFile1=/m/a.mp3\nLength1=5\nTitle2=B - b\n"},
    };
    for (const auto& [form, list] : lists) {
        const auto entries = test::ListEntries(form, list, "/m/x.list");
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].text, kept + "\u2026");
        EXPECT_EQ(entries[0].path, "/m/a.mp3");
        EXPECT_EQ(entries[0].seconds, 5);
        EXPECT_EQ(entries[1].text, "B - b");
        platform::StringGrid sg(CatalogMasterColumnCount, 2);
        ASSERT_EQ(FillRowsFromPlaylist(sg, form, MemoryByteSource(list), "/m/x.list", false).filled, 2);
        EXPECT_EQ(sg.cell(ccTitle, 1), kept + "\u2026");
    }
    // A text of just the bound stays whole; a text that is not UTF-8 is cut where the bound is.
    const std::string full(MaxEntryTextBytes, 'z');
    EXPECT_EQ(test::ListEntries(PlaylistKind::M3U, "#EXTINF:1," + full + "\n/m/a.mp3\n", "/m/x.m3u")[0].text,
              full);
    const std::string legacy(MaxEntryTextBytes + 10, '\xe9');
    EXPECT_EQ(
        test::ListEntries(PlaylistKind::M3U, "#EXTINF:1," + legacy + "\n/m/a.mp3\n", "/m/x.m3u")[0].text,
        platform::cp1252ToUtf8(legacy.substr(0, MaxEntryTextBytes)) + "\u2026");
}

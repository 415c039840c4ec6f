/*
 * Checks how catalog rows are grouped by artist, rating, folder and so on, and how a view filtered
 * by such a group stays tied to its master grid. The fixture fills the master, sgtmp, from a small
 * table. CollectGroupValues lists the values a group offers, MatchGroupRows turns chosen values
 * into master row numbers, and FillFilteredView copies those rows into a view that remembers where
 * each came from. RestoreCatalogFromMaster brings the whole list back, and MarkChangedRows carries
 * edits from the view to the master. The last tests search and scroll a plain list of values and
 * need no grid.
 */
#include "catalog/Groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/ChangedMark.h"

using namespace sv;
using platform::StringGrid;

namespace {

using Values = std::vector<std::string>;
using Rows = std::vector<int>;

// Holds the cells that the expectations depend on; the fixture adds an album and a size to each
// row itself.
struct MasterRow {
    const char* artist;
    const char* title;
    const char* rating;
    const char* fileName;
    const char* folder;
};

// Rock, Rock/80s, Rockabilly and Jazz below the source folder, a folder that
// differs from Rock only in case, and a row outside the source folder.
constexpr char Source[] = "/music/";
// The order matters: the expected row numbers are 1-based positions in this table. "Rock Band"
// must stand before "rock band", because the spelling met first is the one offered.
const MasterRow smallCatalog[] = {
    {"Rock Band", "Alpha", "\r\n5", "a.mp3", "/music/Rock/"},
    {"rock band", "", "", "b.flac", "/music/Rock/80s/"},
    {"Zed", "beta", "\r\n1", "c.Ogg", "/music/Rockabilly/"},
    {"", "Éclair", "", "d.mp3", "/music/Jazz/"},
    {"Jazz Cat", "éa", "0", "e.wav", "/other/Live/"},
    {"Zed", "Zulu", "\r\n5", "noextension", "/music/rock/"},
};

// GoogleTest builds a new fixture for each test, so a test may change sgtmp without disturbing the
// others.
class GroupsTest : public ::testing::Test {
  protected:
    GroupsTest() {
        // One row more than the table has entries, since row 0 holds no file and the data begins
        // at row 1.
        sgtmp.setRowCount(static_cast<int>(std::size(smallCatalog)) + 1);
        int row = 1;
        for (const MasterRow& r : smallCatalog) {
            sgtmp.setCell(ccArtist, row, r.artist);
            sgtmp.setCell(ccTitle, row, r.title);
            // The row number makes each album distinct, so grouping by album must give one value
            // per row.
            sgtmp.setCell(ccAlbum, row, "Album " + std::to_string(row));
            sgtmp.setCell(ccRating, row, r.rating);
            sgtmp.setCell(ccFileName, row, r.fileName);
            sgtmp.setCell(ccFilePath, row, r.folder);
            sgtmp.setCell(ccFileSize, row, "1.00 MB");
            ++row;
        }
    }

    // Passing another source changes what a folder value means, so the cases that depend on it
    // name it themselves.
    Rows Match(GroupKind kind, const Values& values, std::string_view source = Source) const {
        return MatchGroupRows(sgtmp, kind, values, source);
    }

    StringGrid sgtmp{CatalogMasterColumnCount, 2};
};

TEST_F(GroupsTest, ValueListsOfEveryKind) {
    // Each list is compared whole, so order and spelling count too. The source decides the form of
    // a folder: with "/music/", row 2 is "Rock/80s" and row 5, which lies outside, keeps its full
    // path. With an empty source only the last folder name is left, "80s" and "Live". A source
    // without its closing slash gives the same list as one with it.
    const struct {
        GroupKind kind;
        const char* source;
        Values values;
    } cases[] = {
        {gkAll, Source, {}},
        // Case variants are one value, in the form met first; empty artists give an empty value.
        {gkArtist, Source, {"", "Jazz Cat", "Rock Band", "Zed"}},
        {gkAlbum, Source, {"Album 1", "Album 2", "Album 3", "Album 4", "Album 5", "Album 6"}},
        // First characters, not bytes; rows without a title give none.
        {gkTitleLetter, Source, {"A", "b", "Z", "É"}},
        {gkRating, Source, {"[1] Bad", "[5] Awesome", "No Rating"}},
        {gkFileType, Source, {"", "FLAC", "MP3", "OGG", "WAV"}},
        // Paths keep their case: "Rock" and "rock" are two folders.
        {gkFolder, Source, {"/other/Live/", "Jazz", "Rock", "rock", "Rock/80s", "Rockabilly"}},
        {gkFolder, "/music", {"/other/Live/", "Jazz", "Rock", "rock", "Rock/80s", "Rockabilly"}},
        {gkFolder, "", {"80s", "Jazz", "Live", "Rock", "rock", "Rockabilly"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CollectGroupValues(sgtmp, c.kind, c.source), c.values)
            << "kind " << c.kind << " " << c.source;
}

TEST_F(GroupsTest, ChosenValuesMatchTheirRowsOnce) {
    // "No Rating" gathers the empty ratings of rows 2 and 4 and the "0" of row 5. Choosing both
    // "Rock" and "Rock/80s" hits row 2 twice, yet it is listed once. With an empty source "Rock"
    // finds row 1 alone, because the last folder name of row 2 is "80s".
    const struct {
        GroupKind kind;
        Values chosen;
        Rows rows;
        const char* source = Source;
    } cases[] = {
        {gkArtist, {"ROCK BAND"}, {1, 2}},
        {gkArtist, {""}, {4}},
        {gkTitleLetter, {"é"}, {4, 5}},
        {gkRating, {"No Rating"}, {2, 4, 5}},
        {gkRating, {"[5] Awesome"}, {1, 6}},
        {gkFileType, {"MP3"}, {1, 4}},
        {gkFileType, {""}, {6}},
        // A folder holds its sub-folders but not a sibling that starts alike,
        // nor the folder whose name differs only in case.
        {gkFolder, {"Rock"}, {1, 2}},
        {gkFolder, {"rock"}, {6}},
        {gkFolder, {"Rock/80s"}, {2}},
        {gkFolder, {"/other/Live/"}, {5}},
        {gkFolder, {"Rock", "Rock/80s"}, {1, 2}},
        // Rows come value by value, in list order.
        {gkFolder, {"Jazz", "Rock"}, {4, 1, 2}},
        {gkFolder, {"Rock"}, {1}, ""},
        {gkFolder, {"Nowhere"}, {}},
    };
    // The failure message reads the first chosen value, so a new case needs at least one, even if
    // it is an empty string.
    for (const auto& c : cases) {
        EXPECT_EQ(Match(c.kind, c.chosen, c.source), c.rows) << "kind " << c.kind << " " << c.chosen.front();
    }
}

TEST_F(GroupsTest, OneLetterFolderIsPrefixedWithTheSource) {
    // Row 3 moves to a folder named by a single letter. "R" must then mean "/music/R/" and must
    // not pick up rows 1 and 2, whose folder merely starts with that letter.
    sgtmp.setCell(ccFilePath, 3, "/music/R/");
    EXPECT_EQ(Match(gkFolder, {"R"}), Rows{3});
}

TEST_F(GroupsTest, EmptyCatalogOffersNoValues) {
    // The two rows are row 0 and one blank data row. That blank row must not yield an empty
    // artist, although a real file without an artist does.
    StringGrid empty(CatalogMasterColumnCount, 2);
    EXPECT_TRUE(CollectGroupValues(empty, gkArtist, "").empty());
    EXPECT_TRUE(CollectGroupValues(empty, gkFolder, Source).empty());
}

TEST_F(GroupsTest, FilteredViewCarriesMasterRowsAndRestores) {
    StringGrid sg(CatalogFileColumnCount, 2);
    RestoreCatalogFromMaster(sg, sgtmp);
    // An object and a colour are put on row 1 first, so that the checks after the fill prove that
    // they do not survive onto the file that takes this place.
    sg.setObject(ccRating, 1, 1);
    sg.setRowColor(1, 0x0000FF);

    // The rows are 4, 1, 2, so view row 1 shows master row 4. The view then counts 4 rows, three
    // files and row 0.
    const Rows rows = Match(gkFolder, {"Jazz", "Rock"});
    FillFilteredView(sg, sgtmp, rows);
    ASSERT_EQ(sg.rowCount(), 4);
    for (int row = 1; row <= 3; ++row) {
        // View rows start at 1 and the vector at 0, hence the shift by one.
        const int master = rows[static_cast<size_t>(row - 1)];
        EXPECT_EQ(sg.cell(ccMasterRow, row), std::to_string(master));
        for (int col = ccArtist; col <= ccChanged; ++col)
            EXPECT_EQ(sg.cell(col, row), sgtmp.cell(col, master));
    }
    EXPECT_EQ(sg.object(ccRating, 1), platform::kNoGridObject);
    EXPECT_FALSE(sg.rowColor(1).has_value());

    // No matching rows leave row 0 alone, not a blank data row.
    FillFilteredView(sg, sgtmp, {});
    EXPECT_EQ(sg.rowCount(), 1);

    FillFilteredView(sg, sgtmp, rows);
    // Restoring must also empty the ccMasterRow cells. Numbers left over from the filter would
    // point at the wrong rows once view row n is master row n again.
    RestoreCatalogFromMaster(sg, sgtmp);
    ASSERT_EQ(sg.rowCount(), sgtmp.rowCount());
    for (int row = 1; row < sg.rowCount(); ++row) {
        EXPECT_EQ(sg.cell(ccFilePath, row), sgtmp.cell(ccFilePath, row));
        EXPECT_EQ(sg.cell(ccMasterRow, row), "");
    }
}

TEST_F(GroupsTest, EditsOfAFilteredViewReachTheirMasterRows) {
    StringGrid sg(CatalogFileColumnCount, 2);
    FillFilteredView(sg, sgtmp, Match(gkFolder, {"Jazz", "Rock"}));  // master rows 4, 1, 2
    sg.setCell(ccArtist, 2, "edited");
    sg.setCell(ccMasterRow, 3, "99");  // a broken link is left alone
    // The range runs to 9 while the view ends at row 3, so the surplus must be ignored. Every row
    // in range with a working link is marked, edited or not: view row 1 marks master row 4
    // although nothing in it changed.
    MarkChangedRows(sg, sgtmp, 1, 9, true);
    EXPECT_EQ(sgtmp.cell(ccArtist, 1), "edited");
    EXPECT_EQ(sgtmp.cell(ccChanged, 1), "+");
    EXPECT_EQ(sgtmp.cell(ccChanged, 4), "+");
    EXPECT_EQ(sgtmp.cell(ccChanged, 2), "");
    // The row with the broken link is not marked in the view either, so view and master agree that
    // nothing was carried over.
    EXPECT_EQ(sg.cell(ccChanged, 3), "");

    RestoreCatalogFromMaster(sg, sgtmp);
    sg.setCell(ccTitle, 6, "whole view");
    // After a restore the link cells are empty and the last argument is false; view row 6 then
    // writes straight to master row 6.
    MarkChangedRows(sg, sgtmp, 6, 6, false);
    EXPECT_EQ(sgtmp.cell(ccTitle, 6), "whole view");
    EXPECT_EQ(sgtmp.cell(ccChanged, 6), "+");
}

// "ab" from index 1 skips "ABBA" and finds index 2; from index 3 it gives -1 instead of starting
// over. An empty needle finds nothing, a start of -1 counts as the beginning, and case is ignored
// for accented letters too.
TEST(GroupSearch, FindsUpperCasedNeedleFromAnIndexWithoutWrapping) {
    const Values items = {"ABBA", "Beatles", "abba gold", "Café Noir"};
    const struct {
        const char* needle;
        int from;
        int found;
    } cases[] = {
        {"ab", 0, 0}, {"ab", 1, 2}, {"ab", 3, -1}, {"", 0, -1}, {"CAFÉ", 0, 3}, {"zz", 0, -1}, {"a", -1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FindGroupValue(items, c.needle, c.from), c.found) << c.needle;
}

TEST(GroupSearch, TopItemShowsTheFoundItemAtTheBottom) {
    // With 170 as the second argument the top lies 9 items above the found one: 30 gives 21 and 3
    // gives -6. The negative result is returned as it is, not raised to 0.
    EXPECT_EQ(GroupListTopFor(30, 170), 21);
    EXPECT_EQ(GroupListTopFor(3, 170), -6);
}

}  // namespace

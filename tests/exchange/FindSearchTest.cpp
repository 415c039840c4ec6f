/*
 * Tests the catalog search at three levels: whether one cell matches a query, how a run over
 * several columns fills the result grid, and how recent queries are kept. A run is built on a
 * result grid, which it resets, and is then given one column after another. The order of those
 * calls decides which field a row is listed under. The query history is a plain vector, newest
 * first, that passes through a settings store and back.
 */
#include "exchange/FindSearch.h"

#include <gtest/gtest.h>

#include "TempTree.h"
#include "catalog/CatalogColumnRows.h"
#include "settings/SettingsStore.h"

using namespace sv;

namespace {

TEST(FindSearch, MatchesByCaseAndWholeWords) {
    struct Case {
        const char* cell;
        const char* query;
        bool wholeWord, matchCase, matches;
    };
    // For whole words, blanks, line breaks, brackets and a full stop end a word, while '!' and '-'
    // do not: "love." matches but "love-song" does not.
    for (const Case& c : {
             Case{"ABC", "abc", false, false, true},
             Case{"Abc", "abc", false, true, false},
             Case{"abc", "abc", false, true, true},
             Case{"Love Song", "love", true, false, true},
             Case{"(Love)", "love", true, false, true},
             Case{"love.", "love", true, false, true},
             Case{"Lovely", "love", true, false, false},
             Case{"love!", "love", true, false, false},
             Case{"love-song", "love", true, false, false},
             Case{"first line\r\nlove", "love", true, false, true},  // a word after a line break
             Case{"first line\nlove", "love", true, false, true},
             Case{"Ärger ÜBER Öl", "über", true, false, true},  // letters beyond ASCII fold too
             Case{"ПЕСНЯ о любви", "песня", false, false, true},
             Case{"ПЕСНЯ", "песня", false, true, false},
             Case{"two  blanks", "", true, false, false},  // an empty query finds nothing
             Case{"anything", "", false, false, false},
             Case{"a b", "a b", true, false, false},
         }) {
        SCOPED_TRACE(std::string(c.cell) + " / " + c.query);
        EXPECT_EQ(FindMatches(c.cell, c.query, {c.wholeWord, c.matchCase}), c.matches);
    }
}

TEST(FindSearch, ListsEachRowOnceWithItsFirstField) {
    platform::StringGrid catalog(CatalogMasterColumnCount, 5);
    const auto row = [&](int r, const char* artist, const char* title, const char* name) {
        catalog.setCell(ccArtist, r, artist);
        catalog.setCell(ccTitle, r, title);
        catalog.setCell(ccFileName, r, name);
        catalog.setCell(ccFilePath, r, "/m/");
        catalog.setCell(ccYear, r, "1999");
    };
    row(1, "Rain", "Rain Song", "x.mp3");
    row(2, "Sun", "Rain", "y.mp3");
    row(3, "Sun", "Sun", "rain.mp3");
    row(4, "None", "None", "z.mp3");
    // Starts larger than needed and with an old cell, so that leftovers of an earlier search would
    // show.
    platform::StringGrid results(FindResultColumnCount, 7);
    results.setCell(frcPath, 5, "stale");
    FindRun run(results, "RAIN", {}, catalog.rowCount());
    // Row 1 matches in Artist and Title but is listed once, under Artist, which comes first.
    // Results stand in the order they were found: catalog rows 3, 1, 2.
    for (const auto& field : FindFields)
        run.SearchColumn(catalog, field.column,
                         std::string(CatalogColumnOf(field.column).headerKey->english));
    EXPECT_EQ(run.Found(), 3);
    ASSERT_EQ(results.rowCount(), 4);
    // File Name is searched first, then Artist, then Title.
    EXPECT_EQ(results.cell(frcPath, 1), "/m/rain.mp3");
    EXPECT_EQ(results.cell(frcFoundAt, 1), "File Name");
    EXPECT_EQ(results.cell(frcCatalogRow, 1), "3");
    EXPECT_EQ(results.cell(frcFoundAt, 2), "Artist");
    EXPECT_EQ(results.cell(frcYear, 2), "1999");
    EXPECT_EQ(results.cell(frcCatalogRow, 3), "2");
    EXPECT_EQ(results.cell(frcFoundAt, 3), "Title");

    FindRun none(results, "nowhere", {}, catalog.rowCount());
    none.SearchColumn(catalog, ccArtist, "Artist");
    EXPECT_EQ(none.Found(), 0);
    // The new run has cleared the three earlier hits, leaving the header and one empty row.
    EXPECT_EQ(results.rowCount(), 2);
    EXPECT_EQ(results.cell(frcPath, 1), "");
}

TEST(FindSearch, RecentQueriesMoveUpAndTheFirstTenAreStored) {
    std::vector<std::string> recent;
    for (int i = 0; i < 12; ++i) RememberQuery(recent, "query " + std::to_string(i));
    // Matches "query 3" without regard to case, so that entry moves to the front in its old
    // spelling and the list stays at 12. The empty query after it is not added.
    RememberQuery(recent, "QUERY 3");
    RememberQuery(recent, "");
    ASSERT_EQ(recent.size(), 12u);
    EXPECT_EQ(recent[0], "query 3");
    EXPECT_EQ(recent[1], "query 11");

    TempTree tree("find");
    SettingsStore store(tree.path("s.ini"));
    StoreFindHistory(store, recent);
    const std::vector<std::string> back = ReadFindHistory(store);
    // The list in memory keeps its 12 entries; the limit of ten applies to what is stored.
    ASSERT_EQ(back.size(), 10u);
    EXPECT_EQ(back[0], "query 3");
    EXPECT_EQ(back[9], recent[9]);
}

}  // namespace

#include "exchange/DuplicateSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempTree.h"
#include "exchange/DuplicateChecks.h"

using namespace sv;
using platform::StringGrid;

namespace {

struct Row {
    std::string artist{}, title{}, name{}, folder{}, size{};
};

// A catalog view with a header row whose captions could match a value. A row
// without a folder gets one of its own, so that no two rows name one file.
void SetRows(StringGrid& catalog, const std::vector<Row>& rows) {
    catalog.setRowCount(static_cast<int>(rows.size()) + 1);
    for (int col = 0; col < CatalogUserColumnCount; ++col) catalog.setCell(col, 0, "a.mp3");
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        catalog.setCell(ccArtist, r, rows[i].artist);
        catalog.setCell(ccTitle, r, rows[i].title);
        catalog.setCell(ccFileName, r, rows[i].name);
        catalog.setCell(ccFilePath, r,
                        rows[i].folder.empty() ? "/missing/" + std::to_string(r) + "/" : rows[i].folder);
        catalog.setCell(ccFileSize, r, rows[i].size);
    }
}

DupCriteria Only(std::initializer_list<DupCriterion> chosen) {
    DupCriteria criteria{};
    for (DupCriterion c : chosen) criteria[static_cast<size_t>(c)] = true;
    return criteria;
}

const DupCriteria DefaultCriteria = Only({dcFileName, dcFileSize});

// "+3 +5 -2": catalog rows with their group marks.
std::string Describe(const DuplicateList& list) {
    std::string text;
    for (const DuplicateEntry& entry : list)
        text += (text.empty() ? "" : " ") + std::string(entry.marked ? "+" : "-") +
                std::to_string(entry.catalogRow);
    return text;
}

}  // namespace

TEST(DuplicateSearch, DefaultCriteriaGroupEqualNamesOfEqualSize) {
    StringGrid catalog(CatalogMasterColumnCount, 2);
    SetRows(catalog, {{"", "", "a.mp3", "/m/x/", "3.00 MB"},
                      {"", "", "b.mp3", "/m/x/", "3.00 MB"},
                      {"", "", "a.mp3", "/m/y/", "3.00 MB"},
                      {"", "", "a.mp3", "/m/z/", "4.10 MB"},
                      {"", "", "b.mp3", "/m/z/", "3.00 MB"}});
    const DuplicateList list = SearchDuplicates(catalog, DefaultCriteria, true);
    EXPECT_EQ(Describe(list), "+1 +3 -2 -5") << "the header caption 'a.mp3' never takes part";
    EXPECT_EQ(CountDuplicatesBeyondFirst(list), 2);

    EXPECT_EQ(Describe(SearchDuplicates(catalog, Only({dcFileName}), true)), "+1 +3 +4 -2 -5")
        << "without the size, names of different sizes group together";
}

TEST(DuplicateSearch, RunsAtEveryPlaceOfTheSortedValues) {
    StringGrid catalog(CatalogMasterColumnCount, 2);
    // Pairs that sort first, directly after each other, and last; a single
    // value between them; one group of three.
    SetRows(catalog, {{"zed"}, {"b"}, {"a"}, {"mid"}, {"B"}, {"A"}, {"zed"}, {"k"}, {"k"}, {"k"}});
    const DuplicateList list = SearchDuplicates(catalog, Only({dcArtist}), false);
    EXPECT_EQ(Describe(list), "+3 +6 -2 -5 +8 +9 +10 -1 -7");
    EXPECT_EQ(CountDuplicatesBeyondFirst(list), 5);
}

TEST(DuplicateSearch, CaseSensitivityDecidesWhatIsEqual) {
    StringGrid catalog(CatalogMasterColumnCount, 2);
    // Ties of the caseless order must not hide the exact pairs: 'song.mp3'
    // twice with 'Song.mp3' between them still pairs up.
    SetRows(catalog,
            {{"", "", "song.mp3"}, {"", "", "Song.mp3"}, {"", "", "song.mp3"}, {"", "", "SONG.mp3"}});
    EXPECT_EQ(Describe(SearchDuplicates(catalog, Only({dcFileName}), true)), "+1 +3");
    EXPECT_EQ(Describe(SearchDuplicates(catalog, Only({dcFileName}), false)), "+1 +2 +3 +4");

    SetRows(catalog, {{"", "", "Song.mp3"}, {"", "", "song.mp3"}});
    EXPECT_TRUE(SearchDuplicates(catalog, Only({dcFileName}), true).empty());
}

TEST(DuplicateSearch, RefinementSplitsGroupsAndDropsLoners) {
    StringGrid catalog(CatalogMasterColumnCount, 2);
    SetRows(catalog, {{"p", "x"},
                      {"p", "y"},
                      {"p", "x"},
                      {"p", "y"},  // splits into two pairs
                      {"q", "1"},
                      {"q", "2"},  // all differ: the group vanishes
                      {"r", "s"},
                      {"r", "s"}});
    const DuplicateList byArtist = FindDuplicatesInColumn(catalog, ccArtist, true);
    EXPECT_EQ(Describe(byArtist), "+1 +2 +3 +4 -5 -6 +7 +8");
    const DuplicateList refined = RefineDuplicatesByColumn(catalog, ccTitle, true, byArtist);
    EXPECT_EQ(Describe(refined), "+1 +3 -2 -4 +7 +8") << "marks flip across group boundaries";
    EXPECT_EQ(refined, SearchDuplicates(catalog, Only({dcArtist, dcTitle}), true));
}

TEST(DuplicateSearch, NothingChosenOrNothingEqualLeavesOneEmptyRow) {
    StringGrid catalog(CatalogMasterColumnCount, 2);
    SetRows(catalog, {{"a"}, {"b"}});
    StringGrid result(DupResultColumnCount, 2);
    for (const DupCriteria& criteria : {DupCriteria{}, Only({dcArtist})}) {
        const DuplicateList list = SearchDuplicates(catalog, criteria, true);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(CountDuplicatesBeyondFirst(list), 0);
        result.setCell(drcFileName, 3, "stale");
        FillDuplicateGrid(catalog, list, result);
        EXPECT_EQ(result.rowCount(), 2);
        EXPECT_EQ(result.cell(drcFileName, 1), "");
        EXPECT_EQ(CountListedDuplicates(result), 0) << "the one empty row lists nothing";
    }
}

// Untagged files searched by their tags agree only in lacking them.
TEST(DuplicateSearch, RowsWithNothingInTheComparedColumnsAreNobodysDuplicates) {
    StringGrid catalog(CatalogMasterColumnCount, 2);
    SetRows(catalog, {{"", "", "a.wav"},
                      {"", "", "b.spx"},
                      {"Band", ""},
                      {"", "", "c.wav"},
                      {"Band", ""},
                      {"", "Song"},
                      {"", "Song"}});
    const DuplicateList list = SearchDuplicates(catalog, Only({dcArtist, dcTitle}), true);
    EXPECT_EQ(Describe(list), "+6 +7 -3 -5");
    EXPECT_EQ(Describe(SearchDuplicates(catalog, Only({dcArtist}), true)), "+3 +5");
    StringGrid result(DupResultColumnCount, 2);
    FillDuplicateGrid(catalog, list, result);
    EXPECT_EQ(CountListedDuplicates(result), 4);
}

TEST(DuplicateSearch, TheGridShowsTheCatalogCellsOfEachListedRow) {
    StringGrid catalog(CatalogMasterColumnCount, 2);
    SetRows(catalog, {{"Art", "T", "a.mp3", "/m/x/", "1.00 MB"}, {"Art", "U", "a.mp3", "/m/y/", "1.00 MB"}});
    catalog.setCell(ccTrack, 2, "7");
    catalog.setCell(ccDuration, 2, "3:05");
    StringGrid result(DupResultColumnCount, 2);
    FillDuplicateGrid(catalog, SearchDuplicates(catalog, DefaultCriteria, true), result);
    ASSERT_EQ(result.rowCount(), 3);
    EXPECT_EQ(result.cell(drcFilePath, 2), "/m/y/");
    EXPECT_EQ(result.cell(drcFileName, 2), "a.mp3");
    EXPECT_EQ(result.cell(drcTitle, 2), "U");
    EXPECT_EQ(result.cell(drcTrack, 2), "7");
    EXPECT_EQ(result.cell(drcDuration, 2), "3:05");
    EXPECT_EQ(result.cell(drcCatalogRow, 2), "2");
    EXPECT_EQ(result.cell(drcGroupMark, 2), "+");
}

// Two rows that name one file (the same path twice, the file through a linked
// folder or a hard link) are one file, never each other's duplicate.
TEST(DuplicateSearch, AFileIsNeverItsOwnDuplicate) {
    TempTree tree("dup-same");
    const std::string x = tree.folder("x");
    const std::string y = tree.folder("y");
    tree.file("x/a.mp3", "one");
    tree.file("y/a.mp3", "two");
    tree.file("x/c.mp3", "only");
    tree.link("linked", tree.path("x"));
    std::filesystem::create_hard_link(tree.path("x/c.mp3"), tree.path("y/c.mp3"));
    const std::string linked = tree.path("linked") + "/";
    StringGrid catalog(CatalogMasterColumnCount, 2);
    SetRows(catalog, {{"", "", "a.mp3", x},
                      {"", "", "a.mp3", x},       // the same path again
                      {"", "", "a.mp3", linked},  // the first file through the linked folder
                      {"", "", "a.mp3", y},       // a copy
                      {"", "", "c.mp3", x},
                      {"", "", "c.mp3", linked},  // the only file, listed twice more
                      {"", "", "c.mp3", y},       // and by a hard link
                      {"", "", "gone.mp3", x},
                      {"", "", "gone.mp3", x}});  // a missing file listed twice
    EXPECT_EQ(Describe(SearchDuplicates(catalog, Only({dcFileName}), true)), "+1 +4");
}

/*
 * Checks the sort order of catalog rows, the reading of numbers and durations from cell text, and
 * the reordering of a grid's rows. The sort cases fill one grid column, ask CatalogSortOrder for
 * the row numbers in both directions and compare them with lists worked out by hand. The last test
 * hands such a list of row numbers to reorderRows, which moves the rows.
 */
#include "catalog/CatalogSort.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalog/CatalogColumn.h"

using namespace sv;
using platform::SortOrder;
using platform::StringGrid;

namespace {

struct SortCase {
    const char* name;
    int column;
    std::vector<std::string> cells;  // rows 1, 2, ... in the grid
    std::vector<int> ascending;      // the rows in sorted order
    std::vector<int> descending;
};

class CatalogSorting : public ::testing::TestWithParam<SortCase> {};

TEST_P(CatalogSorting, OrdersByTheColumnsStyleAndKeepsTies) {
    const SortCase& c = GetParam();
    // Row 0 is the header and takes no part in sorting, hence one row more than there are cells.
    StringGrid sg(CatalogFileColumnCount, static_cast<int>(c.cells.size()) + 1);
    for (std::size_t i = 0; i < c.cells.size(); ++i)
        sg.setCell(c.column, static_cast<int>(i) + 1, c.cells[i]);
    EXPECT_EQ(CatalogSortOrder(sg, c.column, SortOrder::Ascending), c.ascending);
    EXPECT_EQ(CatalogSortOrder(sg, c.column, SortOrder::Descending), c.descending);
}

// In TrackAsNumber the empty cell of row 3 sorts below the numbers and "3/12" counts as 3.
// Descending is not ascending reversed: rows 2 and 5 both hold 2 and keep that order both ways.
INSTANTIATE_TEST_SUITE_P(
    Catalog, CatalogSorting,
    ::testing::Values(
        SortCase{"TrackAsNumber", ccTrack, {"10", "2", "", "3/12", "2"}, {3, 2, 5, 4, 1}, {1, 4, 2, 5, 3}},
        SortCase{"BitrateAsNumber", ccBitrate, {"320", "64", "128"}, {2, 3, 1}, {1, 3, 2}},
        SortCase{"RatingFromItsDigit", ccRating, {"\r\n4", "\r\n1", "\r\n4"}, {2, 1, 3}, {1, 3, 2}},
        SortCase{"SizeAsNumberWithEitherSeparator",
                 ccFileSize,
                 {"10.00 MB", "9,50 MB", "100.25 MB"},
                 {2, 1, 3},
                 {3, 1, 2}},
        SortCase{"DurationInSeconds",
                 ccDuration,
                 {"59:59", "1:00:00", "3:20", "120:00", "3:20"},
                 {3, 5, 1, 2, 4},
                 {4, 2, 1, 3, 5}},
        SortCase{"TextWithoutRegardToCase",
                 ccArtist,
                 {"beta", "Alpha", "alpha", "Gamma"},
                 {2, 3, 1, 4},
                 {4, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// 75:05 is 75 * 60 + 5 = 4505 seconds. Text without a number gives NaN, which equals nothing,
// itself included, hence isnan.
TEST(CatalogSort, NumbersAndDurationsReadLikeTheirCells) {
    EXPECT_EQ(LeadingNumber(" 3/12"), 3);
    EXPECT_EQ(LeadingNumber("3,50 MB"), 3.5);
    EXPECT_TRUE(std::isnan(LeadingNumber("MB")));
    EXPECT_EQ(DurationSeconds("75:05"), 4505);
    EXPECT_EQ(DurationSeconds("1:02:03"), 3723);
    EXPECT_TRUE(std::isnan(DurationSeconds("")));
}

TEST(CatalogSort, ReorderingMovesWholeRowsAndRefusesWhatIsNoOrder) {
    StringGrid sg(3, 4);
    for (int r = 1; r < 4; ++r) sg.setCell(0, r, std::to_string(r));
    sg.setCell(2, 3, "third's other cell");
    // The list names the old row for each new place: old row 3 becomes row 1, and old row 2
    // becomes row 3.
    sg.reorderRows(std::vector<int>{3, 1, 2});
    EXPECT_EQ(sg.cell(0, 1), "3");
    EXPECT_EQ(sg.cell(2, 1), "third's other cell");
    EXPECT_EQ(sg.cell(0, 3), "2");
    // A repeated row or a short list would lose rows, so both throw and leave the earlier order
    // standing.
    EXPECT_THROW(sg.reorderRows(std::vector<int>{1, 1, 2}), std::out_of_range);
    EXPECT_THROW(sg.reorderRows(std::vector<int>{1, 2}), std::out_of_range);
    EXPECT_EQ(sg.cell(0, 1), "3");
}

}  // namespace

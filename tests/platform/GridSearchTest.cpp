/*
 * Checks text matching on its own, then cell search over a small grid with a hidden column. The
 * search cases share one table of start cell, direction and options, and an expected nullopt means
 * no further match.
 */
#include "platform/GridSearch.h"

#include <gtest/gtest.h>

using namespace sv::platform;

namespace {

// 3 columns, the middle one hidden; rows 1 to 3.
struct SearchGrid {
    SearchGrid() {
        const char* texts[3][3] = {{"Björk", "rock", "Rock"}, {"ROCK band", "", "x"}, {"", "", "Jazz"}};
        for (int row = 1; row <= 3; ++row)
            for (int col = 0; col < 3; ++col) grid.setCell(col, row, texts[row - 1][col]);
        grid.hideColumn(1);
    }
    // Initialised before the constructor body runs, so setCell already has a grid. Row 0 is never
    // filled.
    StringGrid grid{3, 4};
};

}  // namespace

TEST(GridSearch, TextContainsIgnoresCaseUnlessAsked) {
    EXPECT_TRUE(textContains("The ROCK band", "rock", false));
    EXPECT_FALSE(textContains("The ROCK band", "rock", true));
    EXPECT_TRUE(textContains("BJÖRK", "björk", false));
    EXPECT_FALSE(textContains("anything", "", false));
}

TEST(GridSearch, FindsShownCellsInReadingOrderWithoutWrapping) {
    SearchGrid s;
    const struct {
        GridCell from;
        bool forward;
        GridSearchOptions options;
        std::optional<GridCell> found;
    } cases[] = {
        {{0, 1}, true, {}, GridCell{2, 1}},  // the hidden column is skipped
        {{2, 1}, true, {}, GridCell{0, 2}},
        {{0, 2}, true, {}, std::nullopt},  // no wrap past the last row
        {{0, 2}, false, {}, GridCell{2, 1}},
        {{2, 1}, false, {}, std::nullopt},
        {{0, 1}, true, {true, -1}, std::nullopt},    // match case: only "rock", hidden
        {{2, 1}, true, {false, 0}, GridCell{0, 2}},  // one column only
    };
    // The start cell itself is not tested: {2, 1} holds "Rock", yet searching forward from it
    // gives {0, 2}.
    for (const auto& c : cases)
        EXPECT_EQ(findInGrid(s.grid, "rock", c.from, c.forward, c.options), c.found)
            << c.from.col << "," << c.from.row;
}

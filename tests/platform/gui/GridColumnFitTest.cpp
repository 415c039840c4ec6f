// How a grid's columns share its width: texts get the room, no header is cut,
// and a grid too narrow for its texts cuts the longest to one width but
// leaves each a readable part, scrolling rather than cutting a name to "Son…".
#include "platform/gui/GridColumnFit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <numeric>
#include <string>
#include <vector>

using sv::platform::ColumnNeed;
using sv::platform::SampleRows;
using sv::platform::SpreadOverWidth;

namespace {

constexpr int Readable = 100;

struct SpreadCase {
    const char* what;
    std::vector<ColumnNeed> needs;
    int available;
    std::vector<int> widths;
};

class ColumnSpread : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(ColumnSpread, GivesEachColumnItsShare) {
    const SpreadCase& c = GetParam();
    EXPECT_EQ(SpreadOverWidth(c.needs, c.available, Readable), c.widths) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, ColumnSpread,
    ::testing::Values(
        // File Name to Tag: the room goes to Artist and Title, empty columns keep their headers.
        SpreadCase{"room goes to the texts", {{60, 100}, {50, 0}, {40, 200}}, 500, {150, 50, 300}},
        SpreadCase{"headers share the room of a grid without texts", {{50, 0}, {100, 0}}, 300, {100, 200}},
        // The widest texts are cut to one width first; a short column stays whole.
        SpreadCase{"longest cut to one width", {{40, 300}, {40, 250}, {40, 35}}, 440, {200, 200, 40}},
        // A catalog of many columns: Artist and Title keep a readable part while
        // empty columns keep their headers, and the view scrolls.
        SpreadCase{"texts stay readable where the headers fill the grid",
                   {{40, 300}, {40, 250}, {90, 0}, {90, 0}},
                   250,
                   {100, 100, 90, 90}},
        SpreadCase{"a header is never cut", {{150, 0}, {40, 300}}, 120, {150, 100}}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

TEST(ColumnSpread, FillsTheGridExactlyWhereTheTextsFitOrAreCut) {
    const std::vector<ColumnNeed> needs = {{37, 113}, {41, 0}, {29, 57}, {53, 401}, {31, 9}};
    for (const int available : {300, 301, 333, 640, 641, 997}) {
        const std::vector<int> widths = SpreadOverWidth(needs, available, 20);
        EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), available) << available;
        for (size_t i = 0; i < needs.size(); ++i) EXPECT_GE(widths[i], needs[i].header) << available;
    }
}

TEST(ColumnSample, MeasuresAFewHundredRowsOfAMillionFromFirstToLast) {
    const std::vector<int> rows = SampleRows(0, 999'999, 256);
    ASSERT_EQ(rows.size(), 256u);
    EXPECT_EQ(rows.front(), 0);
    EXPECT_EQ(rows.back(), 999'999);
    EXPECT_EQ(SampleRows(3, 5, 256), (std::vector<int>{3, 4, 5}));
}

}  // namespace

/*
 * Checks track numbering from the number texts up to the grid column they fill, then the reading
 * of number fields and the placing of a counter in a name template.
 */
#include <gtest/gtest.h>

#include "platform/StringGrid.h"
#include "texttools/TrackNumbering.h"

namespace sv {
namespace {

TEST(TrackNumbering, NumberTexts) {
    using Texts = std::vector<std::string>;
    EXPECT_EQ(TrackNumberTexts(1, 1, 9, true).back(), "9");
    EXPECT_EQ(TrackNumberTexts(1, 1, 12, true).front(), "01");
    EXPECT_EQ(TrackNumberTexts(1, 1, 12, true).back(), "12");
    const Texts fives = TrackNumberTexts(5, 5, 20, true);
    EXPECT_EQ(fives.front(), "005");
    EXPECT_EQ(fives.back(), "100");
    // The last number alone does not set the width: this run ends at 9 yet is padded to two
    // digits, while 1 to 9 in steps of 1 stays at one. Step times count, 10 against 9, tells them
    // apart.
    EXPECT_EQ(TrackNumberTexts(1, 2, 5, true), (Texts{"01", "03", "05", "07", "09"}));
    EXPECT_EQ(TrackNumberTexts(4, 0, 3, true), (Texts{"4", "4", "4"}));
    EXPECT_EQ(TrackNumberTexts(1, 1, 12, false).front(), "1");
}

TEST(TrackNumbering, SingleSelectedRowNumbersEveryRow) {
    platform::StringGrid grid(6, 26);
    // One selected row counts as no choice, so rows 1 to 25 are all numbered; row 0 is not a
    // track.
    grid.setSelection({0, 5, 3, 5});
    NumberTrackCells(grid, 4, 1, 1, true);
    EXPECT_EQ(grid.cell(4, 1), "01");
    EXPECT_EQ(grid.cell(4, 25), "25");

    // Three selected rows limit the run to rows 3 to 5, and one undo brings back the earlier
    // numbers.
    grid.setSelection({4, 3, 4, 5});
    NumberTrackCells(grid, 4, 7, 1, false);
    EXPECT_EQ(grid.cell(4, 2), "02");
    EXPECT_EQ(grid.cell(4, 3), "7");
    EXPECT_EQ(grid.cell(4, 5), "9");
    EXPECT_EQ(grid.cell(4, 6), "06");
    EXPECT_TRUE(grid.undo());
    EXPECT_EQ(grid.cell(4, 3), "03");
}

TEST(TrackNumbering, FieldValues) {
    EXPECT_EQ(NumberFieldValue("12"), 12);
    EXPECT_EQ(NumberFieldValue(""), std::nullopt);
    EXPECT_EQ(NumberFieldValue("1a"), std::nullopt);
    EXPECT_EQ(NumberFieldValue("99999999999"), std::nullopt);
}

TEST(TrackNumbering, CounterGoesToAnEndOfTheTemplate) {
    const std::string counter = CounterText("1", "1", true);
    EXPECT_EQ(counter, "%#[1,1,1]");
    EXPECT_EQ(CounterText("", "2", false), "%#[,2,0]");
    // The counter goes in front only for a caret at 0 with nothing selected; any other caret, even
    // in mid-text, puts it at the end. An empty template gets no separator.
    EXPECT_EQ(AddCounterToTemplate("%ARTIST - %TITLE", 16, false, counter), "%ARTIST - %TITLE - %#[1,1,1]");
    EXPECT_EQ(AddCounterToTemplate("%ARTIST - %TITLE", 0, false, counter), "%#[1,1,1] - %ARTIST - %TITLE");
    EXPECT_EQ(AddCounterToTemplate("%ARTIST - %TITLE", 0, true, counter), "%ARTIST - %TITLE - %#[1,1,1]");
    EXPECT_EQ(AddCounterToTemplate("%ARTIST", 3, false, counter), "%ARTIST - %#[1,1,1]");
    EXPECT_EQ(AddCounterToTemplate("", 0, false, "%#[1,1,0]"), "%#[1,1,0]");
}

}  // namespace
}  // namespace sv

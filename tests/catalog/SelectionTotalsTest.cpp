/*
 * Checks the text that sums up the selected rows, and the hint and spoken texts of single cells.
 * Sizes, bit rates and lengths are stored in the grid as text, so the sums depend on how each cell
 * is read. Fill writes such cells and Totals asks for the summary of given rows. The hint tests
 * call their functions directly with a column and a cell text.
 */
#include "catalog/SelectionTotals.h"

#include <gtest/gtest.h>

#include <numeric>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogHints.h"

using namespace sv;
using platform::StringGrid;

namespace {

// The values are kept as text so that a case can hold an empty or malformed cell.
struct Row {
    std::string size;
    std::string bitrate;
    std::string duration;
};

// Rows are written from 1 on, so the numbers passed to Totals are 1-based positions in the list.
void Fill(StringGrid& sg, const std::vector<Row>& rows) {
    sg.setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        sg.setCell(ccFilePath, r, "/music/");
        sg.setCell(ccFileSize, r, rows[i].size);
        sg.setCell(ccBitrate, r, rows[i].bitrate);
        sg.setCell(ccDuration, r, rows[i].duration);
    }
}

std::string Totals(const StringGrid& sg, std::vector<int> rows, char separator = '.') {
    return SelectionTotalsText(sg, rows, {}, separator);
}

TEST(SelectionTotals, TextsForKnownSelections) {
    StringGrid sg(CatalogFileColumnCount, 2);
    Fill(sg, {{"3.50 MB", "128", "3:20"},
              {"4.25 MB", "192", "4:45"},
              {"1.00 MB", "", "1:00"},
              {"", "128", ""},
              {"2.00 MB", "100", ""}});
    // 3.50 + 4.25 = 7.75 MB, and 3:20 + 4:45 = 8:05. The bit rate is the plain mean, (128 + 192) /
    // 2 = 160, not weighted by length.
    EXPECT_EQ(Totals(sg, {1, 2}),
              "2 items selected (7.75 MB selected, 0:08:05 total length, 160 kbps in average)");
    EXPECT_EQ(Totals(sg, {1, 2}, ','),
              "2 items selected (7,75 MB selected, 0:08:05 total length, 160 kbps in average)");
    // A single row uses a different wording: its length appears without an hour part and its bit
    // rate is not called an average.
    EXPECT_EQ(Totals(sg, {1}), "1 item selected (3.50 MB selected, 3:20 length, 128 kbps)");
    // A bit rate or size that does not read leaves the count.
    EXPECT_EQ(Totals(sg, {1, 2, 3}), "3 items selected");
    EXPECT_EQ(Totals(sg, {4}), "1 items selected");
    // An empty duration adds nothing.
    EXPECT_EQ(Totals(sg, {2, 5}),
              "2 items selected (6.25 MB selected, 0:04:45 total length, 146 kbps in average)");

    StringGrid empty(CatalogFileColumnCount, 2);
    // Row 1 exists but is blank, so it is not counted as an item.
    EXPECT_EQ(Totals(empty, {1}), "0 items selected");
}

TEST(SelectionTotals, LengthsWithHoursOrABlankKeepEveryPart) {
    StringGrid sg(CatalogFileColumnCount, 2);
    // Lengths of 3723 and 185 seconds, plus 180 from "3:xx", whose unreadable seconds count as 0,
    // make 4088 seconds or 1:08:08. The blank before "3:05" must not cost its minutes.
    Fill(sg, {{"1.00 MB", "128", "1:02:03"}, {"1.00 MB", "128", " 3:05"}, {"1.00 MB", "128", "3:xx"}});
    EXPECT_EQ(Totals(sg, {1, 2, 3}),
              "3 items selected (3.00 MB selected, 1:08:08 total length, 128 kbps in average)");
}

TEST(SelectionTotals, ManyRowsSumWithoutDrift) {
    StringGrid sg(CatalogFileColumnCount, 2);
    // Adding 0.01 as a binary fraction this many times would gather rounding errors, while the
    // result must be exactly 1000.00. The 100000 seconds are 27 hours, 46 minutes and 40 seconds.
    Fill(sg, std::vector<Row>(100000, {"0.01 MB", "128", "0:01"}));
    std::vector<int> rows(100000);
    std::iota(rows.begin(), rows.end(), 1);
    EXPECT_EQ(Totals(sg, rows),
              "100000 items selected (1000.00 MB selected, 27:46:40 total length, 128 kbps in average)");
}

TEST(CatalogHints, RatingInWordsAndOtherTextsAsTheyAre) {
    const RatingHintTexts texts;
    // The line break in front of the digit must not hide the rating. In "54" the last digit
    // decides, which gives 4. Text that is no rating leaves the bare label, and an empty cell
    // gives no hint at all.
    EXPECT_EQ(CatalogCellHint(ccRating, "\r\n3", texts), "Rating: [3] Good");
    EXPECT_EQ(CatalogCellHint(ccRating, "54", texts), "Rating: [4] Very Good");
    EXPECT_EQ(CatalogCellHint(ccRating, "none", texts), "Rating: ");
    EXPECT_EQ(CatalogCellHint(ccRating, "", texts), "");
    EXPECT_EQ(CatalogCellHint(ccArtist, "Simon & Garfunkel", texts), "Simon & Garfunkel");
    // A screen reader hears the rating's words alone: its column names the rating.
    EXPECT_EQ(CatalogCellSpokenText(ccRating, "\r\n5", texts), "[5] Awesome");
    EXPECT_EQ(CatalogCellSpokenText(ccRating, "", texts), "No Rating") << "what an unrated cell shows";
    EXPECT_EQ(CatalogCellSpokenText(ccLyrics, "First line\r\nSecond line", texts),
              "First line\r\nSecond line");
}

}  // namespace

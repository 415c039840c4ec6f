/*
 * Checks two independent helpers: one picks the top row that brings a wanted row to the middle of
 * the grid, the other picks a highlight colour from a toolbar styler.
 */
#include <gtest/gtest.h>

#include "catalog/CatalogScroll.h"
#include "catalog/HighlightColor.h"

using namespace sv;

TEST(CenteredTopRow, CentresTheRowExceptNearTheEnds) {
    // 1000 data rows, 20 rows visible, the grid full of rows.
    EXPECT_EQ(CenteredTopRow(3, 1001, 20, 22), 1);
    // Half of the 20 visible rows go above the wanted one: 500 - 10 = 490. For row 995 that would
    // be 985, but the top stops at 1001 - 20 = 981, where the last row is just visible.
    EXPECT_EQ(CenteredTopRow(500, 1001, 20, 22), 490);
    EXPECT_EQ(CenteredTopRow(995, 1001, 20, 22), 981);
    // Fewer rows than fit: no scrolling.
    EXPECT_EQ(CenteredTopRow(3, 6, 5, 22), std::nullopt);
}

TEST(HighlightColor, ComesFromTheStylersColourOfItsStyle) {
    TToolBarOfficeStyler styler;
    // Each field gets its own number, so the result tells which one was used: 3, for example, can
    // only come from ColorHot.
    styler.Color = 1;
    styler.ColorTo = 2;
    styler.ColorHot = 3;
    styler.RightHandleColorHot = 4;
    const struct {
        TToolBarStyle style;
        TColor colorTo;
        TColor expected;
    } cases[] = {
        {TToolBarStyle::bsOffice2007Luna, 2, 1},   {TToolBarStyle::bsOffice2007Obsidian, 2, 1},
        {TToolBarStyle::bsOffice2007Silver, 2, 1}, {TToolBarStyle::bsCustom, 2, 3},
        {TToolBarStyle::bsOffice2003Blue, 2, 2},   {TToolBarStyle::bsWindowsXP, clNone, 4},
    };
    for (const auto& c : cases) {
        styler.Style = c.style;
        // Set again for each case, since the bsWindowsXP case needs clNone here to get the fourth
        // colour.
        styler.ColorTo = c.colorTo;
        EXPECT_EQ(GetHighlightColor(styler), c.expected) << static_cast<int>(c.style);
    }
}

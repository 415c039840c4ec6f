/*
 * Checks the tables of colours behind the program's styles and the contrast rules that choose text
 * colours for them. An index is first brought into range, then picks a grid scheme and a program
 * palette; the contrast functions decide which text reads on those colours. The last test joins
 * both parts by going through the styles and measuring their texts on the surfaces they are drawn
 * on.
 */
#include <gtest/gtest.h>

#include "settings/ProgramStyles.h"

namespace sv {
namespace {

TEST(ProgramStyles, AnIndexOutsideTheTableIsTheDefaultStyle) {
    // 12 is the first index past the table, as 11 is still valid below. The lookups take a bad
    // index too and return the default style's own entry, hence the compared addresses.
    for (int index : {-1, 12, 99, -2147483647}) EXPECT_EQ(ValidStyleIndex(index), kDefaultStyle) << index;
    EXPECT_EQ(ValidStyleIndex(11), 11);
    EXPECT_EQ(ValidStyleIndex(0), 0);
    EXPECT_EQ(&gridScheme(-1), &gridScheme(kDefaultStyle));
    EXPECT_EQ(&programPalette(40), &programPalette(kDefaultStyle));
}

TEST(ProgramStyles, GridSchemesKeepTheirBlueFirstColourValues) {
    // Obsidian's header ends in 0xECECE5: red E5, green EC, blue EC.
    EXPECT_EQ(gridScheme(4).headerEnd, 0xECECE5);
    // Read from the right, this is red FF, green D0 and blue 91.
    EXPECT_EQ(gridScheme(4).selectionTo, 0x91D0FF);
    EXPECT_EQ(gridScheme(6).headerStart, kClBtnFace);
    EXPECT_EQ(gridScheme(6).activeRow, kClBtnFace);
    EXPECT_EQ(gridScheme(11).activeRow, 0x939393);
    EXPECT_EQ(programPalette(6).playerTo, 0xE4E4E4);
    EXPECT_EQ(programPalette(6).playerFrom, kClBtnFace);
    EXPECT_TRUE(isOffice2003Style(2));
    EXPECT_FALSE(isOffice2003Style(3));
}

TEST(ProgramStyles, ContrastRatiosFollowTheirDefinition) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so white on black
    // gives 1.05 / 0.05 = 21 and equal colours give 1.
    EXPECT_DOUBLE_EQ(contrastRatio(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(0x123456, 0x123456), 1.0);
    EXPECT_NEAR(contrastRatio(0x000000, 0x545454), 2.77, 0.01);  // black on a dark tool bar
    EXPECT_NEAR(contrastRatio(0xFFFFFF, 0x767676), 4.54, 0.01);
    // White reaches about 7.6 on this grey, against 2.77 for black.
    EXPECT_EQ(readableTextOn({0x545454}), 0xFFFFFF);
    EXPECT_EQ(readableTextOn({0xF0F0F0, 0xC0C0C0}), 0x000000);
    EXPECT_EQ(readableOr(0xFF0000, {0xFFFFFF}), 0xFF0000);  // blue stays on white
    // Black reaches only about 3.9 on this grey and white about 5.4, so the preferred black gives
    // way.
    EXPECT_EQ(readableOr(0x000000, {0x6A6A6A}), 0xFFFFFF);
}

// Every text a style puts on a surface reads on it: the program's own texts,
// and the grids' default black texts on the grid style's colours.
TEST(ProgramStyles, EveryStyleKeepsItsTextsReadable) {
    constexpr int32_t kDefaultText = 0x000000;
    for (int style = 0; style < kStyleCount; ++style) {
        SCOPED_TRACE(kStyleNames[static_cast<size_t>(style)]);
        const ProgramPalette& colours = programPalette(style);
        const ProgramTextColours text = programTextColours(style);
        const GridScheme& grid = gridScheme(style);
        // A surface with two colours is measured at both ends, as its text may lie over either.
        // The header text is chosen for both ends together and then checked against each. Selected
        // cells and the active row get plain black with no adjustment, so a new scheme must keep
        // those colours light enough.
        const struct {
            const char* what;
            int32_t text;
            int32_t background;
        } pairs[] = {
            {"tool bar labels", text.bars, colours.toolbarFrom},
            {"tool bar labels", text.bars, colours.toolbarTo},
            {"window texts", text.face, colours.face},
            {"hot tool button", text.hot, colours.handleHot},
            {"player panel", text.player, colours.playerFrom},
            {"player panel", text.player, colours.playerTo},
            {"hints", text.hint, colours.hintTo},
            {"grid headers", readableOr(kDefaultText, {grid.headerStart, grid.headerEnd}), grid.headerStart},
            {"grid headers", readableOr(kDefaultText, {grid.headerStart, grid.headerEnd}), grid.headerEnd},
            {"selected cells", kDefaultText, grid.selection},
            {"selected cells", kDefaultText, grid.selectionTo},
            {"active row", kDefaultText, grid.activeRow},
        };
        for (const auto& pair : pairs)
            EXPECT_GE(contrastRatio(pair.text, pair.background), kReadableContrast) << pair.what;
    }
}

}  // namespace
}  // namespace sv

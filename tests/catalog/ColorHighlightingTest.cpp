/*
 * Checks how a file name's extension picks an audio type and how ColorCatalogRows paints the data
 * rows by that type. The colour tests pass a table indexed by type, then read the colours back
 * from the grid or collect the percentages reported on the way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "catalog/CatalogColumn.h"
#include "catalog/ColorHighlighting.h"

using namespace sv;

// The whole extension has to match, so "a.wvc" is not taken for wv and falls back to MP3, as an
// empty name does.
TEST(HighlightTypeOf, LowerCasedExtensionFromTheLastDotAndMp3ForTheRest) {
    const struct {
        const char* name;
        AudioFileType type;
    } cases[] = {
        {"a.mp3", aftMp3},  {"a.ogg", aftOgg},         {"a.WMA", aftWma}, {"a.ape", aftApe},
        {"a.fla", aftFlac}, {"a.FLAC", aftFlac},       {"a.wav", aftWav}, {"Track01.cda", aftCda},
        {"a.vqf", aftVqf},  {"a.spx", aftSpx},         {"a.tta", aftTta}, {"a.aac", aftAac},
        {"a.mpc", aftMpc},  {"a.ac3", aftAc3},         {"a.wv", aftWv},   {"no extension", aftMp3},
        {"a.m4a", aftMp3},  {"mix.ogg.flac", aftFlac}, {"a.wvc", aftMp3}, {"", aftMp3},
    };
    for (const auto& c : cases) EXPECT_EQ(HighlightTypeOf(c.name), c.type) << c.name;
}

namespace {

// No two types share a colour here, so a row painted with another type's colour fails the test.
HighlightColors DistinctColors() {
    HighlightColors colors{};
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = 0x100000u + static_cast<platform::GridColor>(i);
    return colors;
}

}  // namespace

TEST(ColorCatalogRows, ColoursEveryDataRowByTypeAndTakesTheColoursAwayAgain) {
    platform::StringGrid sg(CatalogUserColumnCount, 4);
    sg.setCell(ccFileName, 1, "one.FLAC");
    sg.setCell(ccFileName, 2, "two.wv");
    sg.setCell(ccFileName, 3, "three");
    const HighlightColors colors = DistinctColors();

    ColorCatalogRows(sg, true, colors);
    EXPECT_FALSE(sg.rowColor(0).has_value());
    EXPECT_EQ(sg.rowColor(1), colors[aftFlac]);
    EXPECT_EQ(sg.rowColor(2), colors[aftWv]);
    EXPECT_EQ(sg.rowColor(3), colors[aftMp3]);

    ColorCatalogRows(sg, false, colors);
    for (int row = 1; row < 4; ++row) EXPECT_FALSE(sg.rowColor(row).has_value()) << row;
}

TEST(ColorCatalogRows, ProgressMovesInStepsOfAtLeastThreePercent) {
    // With 200 data rows one row is half a percent, so a report for each row would break the three
    // percent step. The last report may stop at 97 to 99.
    platform::StringGrid sg(CatalogUserColumnCount, 201);
    std::vector<int> steps;
    ColorCatalogRows(sg, true, DistinctColors(), [&](int percent) { steps.push_back(percent); });
    ASSERT_FALSE(steps.empty());
    EXPECT_GE(steps.front(), 3);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i] - steps[i - 1], 3);
    EXPECT_GE(steps.back(), 97);
    EXPECT_LT(steps.back(), 100);
}

#include <gtest/gtest.h>

#include "settings/ProgramStyles.h"

namespace sv {
namespace {

TEST(ProgramStyles, AnIndexOutsideTheTableIsTheDefaultStyle) {
    for (int index : {-1, 12, 99, -2147483647}) EXPECT_EQ(ValidStyleIndex(index), kDefaultStyle) << index;
    EXPECT_EQ(ValidStyleIndex(11), 11);
    EXPECT_EQ(ValidStyleIndex(0), 0);
    EXPECT_EQ(&gridScheme(-1), &gridScheme(kDefaultStyle));
    EXPECT_EQ(&programPalette(40), &programPalette(kDefaultStyle));
}

TEST(ProgramStyles, GridSchemesKeepTheirBlueFirstColourValues) {
    // Obsidian's header ends in 0xECECE5: red E5, green EC, blue EC.
    EXPECT_EQ(gridScheme(4).headerEnd, 0xECECE5);
    EXPECT_EQ(gridScheme(4).selectionTo, 0x91D0FF);
    EXPECT_EQ(gridScheme(6).headerStart, kClBtnFace);
    EXPECT_EQ(gridScheme(6).activeRow, kClBtnFace);
    EXPECT_EQ(gridScheme(11).activeRow, 0x939393);
    EXPECT_EQ(programPalette(6).playerTo, 0xE4E4E4);
    EXPECT_EQ(programPalette(6).playerFrom, kClBtnFace);
    EXPECT_TRUE(isOffice2003Style(2));
    EXPECT_FALSE(isOffice2003Style(3));
}

}  // namespace
}  // namespace sv

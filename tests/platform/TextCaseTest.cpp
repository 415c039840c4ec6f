#include "platform/TextCase.h"

#include <gtest/gtest.h>

using namespace sv::platform;

TEST(TextCase, CaseVariantsFoldAlikeAndOrderTogether) {
    EXPECT_TRUE(sameTextIgnoreCase("Éclair", "éCLAIR"));
    EXPECT_FALSE(sameTextIgnoreCase("Rock", "Rocks"));
    EXPECT_EQ(upperCase("café ärger"), "CAFÉ ÄRGER");
    EXPECT_EQ(foldCaseKey("Rock BAND"), "rock band");
    EXPECT_EQ(foldCaseKey("ÉCLAIR au Café"), "éclair au café");
    EXPECT_EQ(compareTextIgnoreCase("abc", "ABC") == 0, true);
    EXPECT_LT(compareTextIgnoreCase("apple", "Banana"), 0);
    EXPECT_GT(compareTextIgnoreCase("banana", "Apple"), 0);
    EXPECT_LT(caselessSortKey("Zebra").compare(caselessSortKey("zebras")), 0);
    EXPECT_EQ(caselessSortKey("/Music/Rock BAND/[01] Z.MP3"), caselessSortKey("/music/rock band/[01] z.mp3"));
    EXPECT_EQ(caselessSortKey("/Music/ÉCLAIR/A.mp3"), caselessSortKey("/music/éclair/a.mp3"));
    EXPECT_NE(caselessSortKey("/Music/A@.mp3"), caselessSortKey("/Music/A`.mp3"));
}

TEST(TextCase, AsciiLowerCaseLowersOnlyAToZ) {
    const struct {
        std::string_view text;
        std::string_view lower;
    } cases[] = {{"", ""}, {"Recent FILES", "recent files"}, {"@[`{", "@[`{"}, {"ÉCLAIR", "Éclair"}};
    for (const auto& c : cases) EXPECT_EQ(asciiLowerCase(c.text), c.lower) << c.text;
}

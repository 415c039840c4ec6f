/*
 * The now-playing notification and the position label are compared as finished text, from the
 * values or file given to them.
 */
#include <gtest/gtest.h>

#include "TempTree.h"
#include "player/PlayerTexts.h"

namespace sv {
namespace {

TEST(PlayerTexts, NotificationOfAFileWithoutTags) {
    TempTree tree("player-texts");
    // Zero bytes hold no tag, so the title falls back to the file name without its extension.
    const NowPlayingInfo info = ReadNowPlaying(tree.file("Band & Co.mp3", std::string(200, '\0')));
    EXPECT_EQ(info.title, "Band & Co");
    const std::string markup = NowPlayingMarkup({.title = info.title, .album = "Rock & Roll"});
    EXPECT_EQ(markup,
              "<FONT  size=\"12\" face=\"Tahoma\">Band && Co</FONT><P></P>\r\n"
              "<FONT  size=\"10\" face=\"Tahoma\">Album:<IND    x=\"70\"> Rock && Roll</FONT><P></P>\r\n"
              "<FONT  size=\"10\" face=\"Tahoma\">Year:<IND     x=\"70\"> N/A</FONT><P></P>\r\n"
              "<FONT  size=\"10\" face=\"Tahoma\">Duration:<IND x=\"70\"> N/A</FONT>");
    // A title that is nothing but the separator counts as missing.
    EXPECT_NE(NowPlayingMarkup({.title = " - "}).find("Tahoma\">N/A</FONT>"), std::string::npos);
}

TEST(PlayerTexts, PositionLabel) {
    struct Case {
        int64_t position, length;
        bool remaining, hours;
        const char* expected;
    } cases[] = {
        {65, 200, false, false, "01:05/03:20"},       {65, 200, true, false, "-02:15/03:20"},
        {3725, 4000, false, true, "1:02:05/1:06:40"}, {65, 200, false, true, "01:05/03:20"},
        {0, 200, true, true, "-03:20/03:20"},         {0, 3599, false, true, "00:00/59:59"},
        {0, 3600, false, true, "00:00/1:00:00"},      {0, 4500, false, false, "00:00/75:00"},
        {250, 200, true, false, "-00:00/03:20"},
    };
    // At 65 of 200 seconds, 135 remain, shown as -02:15. Hours appear, when asked for, in each
    // part that reaches 3600 seconds; otherwise minutes run on, as in 75:00. A position past the
    // end leaves zero remaining, not a negative time.
    for (const Case& c : cases)
        EXPECT_EQ(PlayerPositionText(c.position, c.length, c.remaining, c.hours), c.expected);
    EXPECT_EQ(StartPositionText("3:25"), "00:00/03:25");
    EXPECT_EQ(StartPositionText("12:05"), "00:00/12:05");
}

}  // namespace
}  // namespace sv

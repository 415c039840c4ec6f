/*
 * Checks how a table of contents becomes a 32-bit disc id and a query command, and when neither
 * exists. The id holds the digit sums modulo 255, the seconds from first track to lead-out and the
 * track count.
 */
#include "cddb/DiscId.h"

#include <gtest/gtest.h>

#include "TocBuilder.h"

using namespace sv;
using namespace sv::testing;

TEST(DiscId, DigitSum) {
    const struct { int n, sum; } cases[] = {{0, 0}, {-45, 0}, {7, 7}, {180, 9}, {1234, 10}, {2147483647, 46}};
    for (const auto& c : cases) EXPECT_EQ(DigitSum(c.n), c.sum) << c.n;
}

TEST(DiscId, IdsAndQueryCommands) {
    TCdToc ninetyNine;
    for (int i = 0; i < 99; ++i)
        ninetyNine.Tracks[ninetyNine.TrackCount++] = position({(2 + i * 4) / 60, (2 + i * 4) % 60}, true);
    // The lead-out at 6:38 is 398 seconds, four after the last track at 394.
    ninetyNine.LeadOut = position({6, 38}, false);

    // For one track from 0:02 to 3:02 the digit sum is 2 and the length 180 seconds or 0xB4, so
    // the id is 0x0200B401; the query ends with the full 182.
    const struct {
        const char* name;
        TCdToc toc;
        uint32_t id;
        const char* query;
    } cases[] = {
        {"the example disc", exampleToc(), 0x1301DE03, "cddb query 1301de03 3 150 12913 25500 480"},
        {"one track", makeToc({{0, 2}}, {3, 2}), 0x0200B401, "cddb query 0200b401 1 150 182"},
        {"frames are not counted", makeToc({{0, 2, 74}}, {3, 2, 74}), 0x0200B401,
         "cddb query 0200b401 1 224 182"},
        {"longest disc", makeToc({{0, 2}}, {255, 59}), 0x023BFD01, "cddb query 023bfd01 1 150 15359"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComputeDiscID(c.toc), c.id) << c.name;
        EXPECT_EQ(BuildQueryArguments(c.toc), c.query) << c.name;
    }
    // 99 tracks: the digit sums of 2, 6, ..., 394 seconds, reduced modulo 255.
    int sum = 0;
    for (int i = 0; i < 99; ++i) sum += DigitSum(2 + i * 4);
    const uint32_t expected = static_cast<uint32_t>(sum % 255) << 24 | (398 - 2) << 8 | 99;
    EXPECT_EQ(ComputeDiscID(ninetyNine), expected);
    EXPECT_EQ(DiscIdText(0x0200B401), "0200b401");
}

TEST(DiscId, NoIdWithoutADisc) {
    TCdToc hundred = makeToc({}, {70, 0});
    // The lead-out at 70:00 lies after the tracks, so the count of 100 is what is refused; 99
    // still gives an id.
    for (int i = 0; i < 100; ++i) hundred.Tracks[hundred.TrackCount++] = position({0, 2}, true);
    const struct {
        const char* name;
        TCdToc toc;
    } cases[] = {
        {"no tracks", TCdToc{}},
        {"lead-out before track 1", makeToc({{3, 0}}, {2, 59})},
        {"100 tracks", hundred},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComputeDiscID(c.toc), std::nullopt) << c.name;
        EXPECT_EQ(BuildQueryArguments(c.toc), std::nullopt) << c.name;
    }
}

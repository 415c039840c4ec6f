/*
 * Feeds AdvancePercent rising amounts of work and checks that it reports a move only when the
 * whole percentage changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "jobs/ProgressPercent.h"

using sv::AdvancePercent;

namespace {

// The positions pushed to the bar for done = 0 .. total - 1, then done = total.
std::vector<int> Pushed(int total) {
    std::vector<int> pushed;
    int position = 0;
    int last = 0;
    // Position starts at 0, so done = 0 pushes nothing. With a total of 3 the next steps give 33,
    // 66 and 100, rounded down.
    for (int done = 0; done <= total; ++done)
        if (AdvancePercent(position, last, done, total))
            pushed.push_back(position);
    return pushed;
}

}  // namespace

TEST(ProgressPercent, TheBarMovesOnlyWhenTheWholePercentageChanges) {
    const std::vector<int> of250 = Pushed(250);
    ASSERT_EQ(of250.size(), 100u);  // 1 to 99 while working, 100 at the end
    for (int i = 0; i < 100; ++i) EXPECT_EQ(of250[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(Pushed(3), (std::vector<int>{33, 66, 100}));
    EXPECT_EQ(Pushed(10000).size(), 100u);
}

TEST(ProgressPercent, EmptyAndHugeJobsStayInRange) {
    int position = -1;
    int last = 0;
    // A total of zero reports no move but still brings the position from -1 to 0.
    EXPECT_FALSE(AdvancePercent(position, last, 0, 0));
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(AdvancePercent(position, last, 2'000'000'000, 2'000'000'001));
    EXPECT_EQ(position, 99);
}

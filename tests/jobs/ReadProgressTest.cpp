#include "jobs/ReadProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <vector>

#include "FakeJobViews.h"

using namespace sv;
using namespace std::chrono_literals;

namespace {

// A clock that moves only when told.
struct StepClock {
    std::chrono::steady_clock::time_point now{};
    ReadProgress::Clock clock() {
        return [this] { return now; };
    }
};

std::vector<int> Percents(int from, int to) {
    std::vector<int> percents(static_cast<std::size_t>(to - from + 1));
    std::iota(percents.begin(), percents.end(), from);
    return percents;
}

// A list of short lines is a million rows: the dialog gets its turn when the
// bar moves and, between, only once the interval has passed, never per row.
TEST(ReadProgress, TheDialogGetsATurnWhenTheBarMovesOrTheIntervalHasPassed) {
    test::FakeJobView view;
    StepClock time;
    ReadProgress progress(view, time.clock());
    for (std::uint64_t row = 0; row < 1'000'000; ++row) progress.Step(row, 1'000'000);
    EXPECT_EQ(view.steps, Percents(0, 99));

    view.steps.clear();
    for (int row = 0; row < 1000; ++row) {
        time.now += 1ms;
        progress.Step(999'999, 1'000'000);
    }
    // A second of rows of 1 ms each: a turn every 25 ms.
    EXPECT_EQ(view.steps, std::vector<int>(40, 99));
}

// Passes over one file share the bar in order, and Stop ends the reading at
// the step that meets it.
TEST(ReadProgress, PassesShareTheBarAndStopEndsTheReading) {
    test::FakeJobView view;
    StepClock time;
    ReadProgress progress(view, time.clock());
    const ReadStep steps = progress.Steps();
    for (std::uint64_t done = 0; done <= 10; ++done) PassSteps(steps, 0, 2)(done, 10);
    for (std::uint64_t done = 0; done <= 10; ++done) PassSteps(steps, 1, 2)(done, 10);
    EXPECT_EQ(view.steps, (std::vector<int>{0,  5,  10, 15, 20, 25, 30, 35, 40, 45, 50,
                                            55, 60, 65, 70, 75, 80, 85, 90, 95, 100}));
    EXPECT_FALSE(PassSteps({}, 0, 2)) << "no steps asked, none made";

    test::FakeJobView stopping;
    stopping.cancelAtStep = 30;
    ReadProgress stopped(stopping, time.clock());
    std::uint64_t reached = 0;
    EXPECT_THROW(for (; reached <= 100; ++reached) stopped.Step(reached, 100), ImportStopped);
    EXPECT_EQ(reached, 30u);
}

// A reader's progress through a source it reads in pieces shows without the
// reader telling it, its passes over the source each a share.
TEST(ReadProgress, ASourceTellsHowMuchOfItWasRead) {
    const std::string bytes(1000, 'x');
    const MemoryByteSource memory(bytes);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
    const CountedSource source(
        memory, [&](std::uint64_t done, std::uint64_t total) { told.emplace_back(done, total); }, 2);
    char buffer[600];
    source.readAt(0, buffer, sizeof buffer);
    source.readAt(600, buffer, sizeof buffer);
    source.readAt(0, buffer, sizeof buffer);
    EXPECT_EQ(told, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{
                        {600, 2000}, {1000, 2000}, {1600, 2000}}));
}

}  // namespace

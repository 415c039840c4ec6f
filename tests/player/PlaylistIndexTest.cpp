/*
 * Checks how the next or previous playlist row is chosen: at a track's end, by a manual step, and
 * in shuffle with its history. Rows count from 1, and -1 means there is nothing to go to. Random
 * numbers come through a PickRandom callable, either the system's or a scripted one.
 * ShuffleHistory carries state from one step to the next, so the replay tests pass the same object
 * to each call.
 */
#include <gtest/gtest.h>

#include <deque>

#include "player/PlaylistIndex.h"

namespace sv {
namespace {

// Hands out the scripted numbers in turn (each within 1..count).
struct ScriptedPick {
    std::deque<int> numbers;
    PickRandom pick() {
        // The callable keeps a pointer to this object, so the script must outlive it; callables
        // from repeated pick() calls drain the same queue.
        return [this](int count) {
            // A used-up script answers 1, the lowest number allowed, instead of reading an empty
            // deque.
            int n = numbers.empty() ? 1 : numbers.front();
            if (!numbers.empty())
                numbers.pop_front();
            EXPECT_GE(n, 1);
            EXPECT_LE(n, count);
            return n;
        };
    }
};

PlaylistPosition At(int items, int current) {
    return {.itemCount = items, .current = current, .firstRowHasFile = items > 0};
}

TEST(PlaylistIndex, TrackEndFollowsRepeatAndStopsAtTheEnd) {
    // firstRowHasFile decides the wrap: one row with repeat on gives 1 when that row has a file
    // and -1 when it has none.
    struct Case {
        int items, current;
        bool repeat, firstRowHasFile;
        int expected;
    } cases[] = {
        {1, 1, false, true, -1},
        {1, 1, true, true, 1},
        {1, 1, true, false, -1},
        {5, 5, false, true, -1},
        {5, 5, true, true, 1},
        {5, 2, false, true, 3},
        {5, -2, false, true, 2},
        {0, -2, true, false, -1},
        // A current item left beyond the list after rows were removed.
        {3, 7, false, true, -1},
        {3, 7, true, true, 1},
    };
    for (const Case& c : cases) {
        ShuffleHistory history;
        PlaylistPosition at{c.items, c.current, c.firstRowHasFile};
        EXPECT_EQ(NextPlaylistIndex(at, {.shuffle = false, .repeat = c.repeat}, history, SystemRandomPick()),
                  c.expected)
            << c.items << " items, current " << c.current;
    }
}

TEST(PlaylistIndex, ManualStepsWrapWhateverRepeatSays) {
    ShuffleHistory history;
    const PickRandom pick = SystemRandomPick();
    EXPECT_EQ(StepPlaylistIndex(false, At(5, 5), false, history, pick), 1);
    EXPECT_EQ(StepPlaylistIndex(true, At(5, 1), false, history, pick), 5);
    EXPECT_EQ(StepPlaylistIndex(true, At(5, 3), false, history, pick), 2);
    EXPECT_EQ(StepPlaylistIndex(false, At(1, 1), false, history, pick), 1);
    EXPECT_EQ(StepPlaylistIndex(true, At(1, 1), true, history, pick), 1);
    EXPECT_EQ(StepPlaylistIndex(true, At(0, -2), false, history, pick), -1);
    // From a current row beyond a list of three, back lands on the last row and forward wraps to
    // the first.
    EXPECT_EQ(StepPlaylistIndex(true, At(3, 9), false, history, pick), 3);
    EXPECT_EQ(StepPlaylistIndex(false, At(3, 9), false, history, pick), 1);
}

TEST(PlaylistIndex, ShuffleNeverPicksTheCurrentItemAndNeverStops) {
    ShuffleHistory history;
    const PickRandom pick = SystemRandomPick();
    int current = 1;
    for (int i = 0; i < 50; ++i) {
        const int next = NextPlaylistIndex(At(2, current), {.shuffle = true, .repeat = false}, history, pick);
        EXPECT_EQ(next, current == 1 ? 2 : 1);
        current = next;
    }
    // Fifty steps are more than the history holds, so the position rests at its upper bound.
    EXPECT_EQ(history.pos, ShuffleHistory::Slots - 1);
    for (int i = 0; i < 200; ++i) {
        const int next = NextPlaylistIndex(At(7, 4), {.shuffle = true}, history, pick);
        EXPECT_NE(next, 4);
        EXPECT_GE(next, 1);
        EXPECT_LE(next, 7);
    }
}

TEST(PlaylistIndex, ShuffleHistoryReplaysAfterPrevious) {
    ShuffleHistory history;
    // A draw counts the rows without the current one: from row 2 the third of 1, 3, 4 is 4, and
    // from row 4 the fifth of 1, 2, 3, 5, 6 is 6.
    ScriptedPick script{{3, 5, 1}};
    // Current 2 of 9: the picks among the other eight items are 4, 6 and 1.
    const int first = StepPlaylistIndex(false, At(9, 2), true, history, script.pick());
    const int second = StepPlaylistIndex(false, At(9, first), true, history, script.pick());
    const int third = StepPlaylistIndex(false, At(9, second), true, history, script.pick());
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 6);
    EXPECT_EQ(third, 1);
    // The script is empty by now and would answer 1, so these rows can come only from the history.
    EXPECT_EQ(StepPlaylistIndex(true, At(9, third), true, history, script.pick()), second);
    EXPECT_EQ(StepPlaylistIndex(true, At(9, second), true, history, script.pick()), first);
    EXPECT_EQ(StepPlaylistIndex(false, At(9, first), true, history, script.pick()), second);
}

TEST(PlaylistIndex, ShufflePreviousAtStartPicksIntoTheFirstSlot) {
    ShuffleHistory history;
    ScriptedPick script{{2, 5}};
    EXPECT_EQ(StepPlaylistIndex(true, At(6, 3), true, history, script.pick()), 2);
    EXPECT_EQ(history.slot[1], 2);
    EXPECT_EQ(history.pos, 0);
    // The position stayed 0, so this second pick overwrites slot 1 instead of taking a new one.
    EXPECT_EQ(StepPlaylistIndex(true, At(6, 2), true, history, script.pick()), 6);
    EXPECT_EQ(history.slot[1], 6);
}

TEST(PlaylistIndex, FullHistoryShiftsOnNext) {
    ShuffleHistory history;
    history.pos = ShuffleHistory::Slots - 1;
    for (int i = 1; i <= ShuffleHistory::Slots; ++i) history.slot[i] = i;
    ScriptedPick script{{1}};
    EXPECT_EQ(StepPlaylistIndex(false, At(30, 5), true, history, script.pick()), 1);
    // The oldest entry drops out, the others move down one, and the new pick takes the last slot.
    EXPECT_EQ(history.slot[1], 2);
    EXPECT_EQ(history.slot[19], 20);
    EXPECT_EQ(history.slot[20], 1);
}

}  // namespace
}  // namespace sv

/*
 * Works out the 1-based item to play next from the list size, the current item and the shuffle
 * history, with -1 meaning there is nothing to play. The automatic step after a track and the
 * manual steps share one ShuffleHistory, which the caller owns and which both change in place.
 * Random numbers come through the PickRandom argument, so the same arithmetic runs with whatever
 * source the caller passes.
 */
#include "player/PlaylistIndex.h"

#include <algorithm>
#include <memory>
#include <random>

namespace sv {

namespace {

// The current item as the order sees it: the first one when there is none.
int CurrentOrFirst(const PlaylistPosition& at) {
    return at.current >= 1 ? at.current : 1;
}

// A random item other than the current one (every item when the current one
// lies outside the list).
int PickOther(const PlaylistPosition& at, const PickRandom& pick) {
    const int c = CurrentOrFirst(at);
    if (c > at.itemCount)
        return pick(at.itemCount);
    // Draws from one number fewer and skips over the current item, so the others stay equally
    // likely. With 5 items and item 3 current, draws 1 to 4 become 1, 2, 4, 5.
    const int r = pick(at.itemCount - 1);
    return r >= c ? r + 1 : r;
}

void ShiftHistoryDown(ShuffleHistory& history) {
    // Slots 2 to 20 move to 1 to 19, dropping the oldest pick; slot 20 keeps its old value until
    // the caller overwrites it.
    std::copy(history.slot.begin() + 2, history.slot.end(), history.slot.begin() + 1);
}

}  // namespace

PickRandom SystemRandomPick() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    // The shared pointer lets copies of the returned function advance one engine; `count` must be
    // at least 1.
    return [engine](int count) { return std::uniform_int_distribution<int>(1, count)(*engine); };
}

int NextPlaylistIndex(const PlaylistPosition& at, const PlaylistOrder& order, ShuffleHistory& history,
                      const PickRandom& pick) {
    const int n = at.itemCount;
    if (n < 1)
        return -1;
    // A single item has to be settled before shuffle, since PickOther would ask for a number from
    // 1 to 0.
    if (n == 1)
        return order.repeat && at.firstRowHasFile ? 1 : -1;
    if (order.shuffle) {
        const int choice = PickOther(at, pick);
        if (history.pos == ShuffleHistory::Slots - 1) {
            ShiftHistoryDown(history);
            history.slot[ShuffleHistory::Slots] = choice;
        } else {
            // After steps back this overwrites the pick that followed, where a manual Next would
            // replay it.
            ++history.pos;
            history.slot[history.pos + 1] = choice;
        }
        return choice;
    }
    const int c = CurrentOrFirst(at);
    if (c < n)
        return c + 1;
    return order.repeat ? 1 : -1;
}

int StepPlaylistIndex(bool backward, const PlaylistPosition& at, bool shuffle, ShuffleHistory& history,
                      const PickRandom& pick) {
    const int n = at.itemCount;
    if (n < 1)
        return -1;
    if (n == 1)
        return at.firstRowHasFile ? 1 : -1;
    const int c = CurrentOrFirst(at);
    int result = 0;
    if (shuffle && backward) {
        if (history.pos > 0) {
            --history.pos;
            result = history.slot[history.pos + 1];
        } else {
            result = PickOther(at, pick);
            history.slot[1] = result;
        }
    } else if (shuffle) {
        if (history.pos == ShuffleHistory::Slots - 1) {
            ShiftHistoryDown(history);
            result = PickOther(at, pick);
            history.slot[ShuffleHistory::Slots] = result;
        } else {
            ++history.pos;
            result = history.slot[history.pos + 1];
            // A slot filled earlier is replayed after a Previous; 0 marks one not yet picked.
            if (result == 0) {
                result = PickOther(at, pick);
                history.slot[history.pos + 1] = result;
            }
        }
    } else if (backward) {
        // A current item left beyond the list (rows were removed) steps to the last one.
        result = std::min(c - 1, n);
    } else {
        result = c < n ? c + 1 : 1;
    }
    // Zero comes from stepping back off item 1, or back into slot 1 while it is still empty; both
    // go to the last item.
    if (result == 0)
        return backward ? n : 1;
    return result;
}

}  // namespace sv

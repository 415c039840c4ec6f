#pragma once
// Which playlist item plays next: after a track has ended, and for the manual
// Next and Previous steps, with the shuffle history that lets Previous walk
// back through random picks.
#include <array>
#include <functional>

namespace sv {

// The last twenty shuffle picks, slots 1 to 20 (slot 0 unused); 0 = empty.
// The latest pick is in slot pos + 1. Never cleared while the program runs.
struct ShuffleHistory {
    static constexpr int Slots = 20;
    std::array<int, Slots + 1> slot{};
    int pos = 0;
};

// A uniform random number from 1 to `count`.
using PickRandom = std::function<int(int count)>;
PickRandom SystemRandomPick();

struct PlaylistPosition {
    int itemCount = 0;  // rows below the header
    int current = -2;   // the current item; below 1 = none
    bool firstRowHasFile = false;
};

struct PlaylistOrder {
    bool shuffle = false;
    bool repeat = false;
};

// The item after the end of a track, or -1 for stop. Shuffle never stops.
int NextPlaylistIndex(const PlaylistPosition& at, const PlaylistOrder& order, ShuffleHistory& history,
                      const PickRandom& pick);

// The item of a manual step (Previous when `backward`), or -1 for none. Next
// wraps to the first item and Previous to the last, whatever repeat says.
int StepPlaylistIndex(bool backward, const PlaylistPosition& at, bool shuffle, ShuffleHistory& history,
                      const PickRandom& pick);

}  // namespace sv

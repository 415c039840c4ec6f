#pragma once
// Where a window goes at start-up: centred on a screen, or at its stored bounds
// as long as they still meet a screen.
#include <span>

namespace sv {

struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Centred on the area, halves truncated toward zero.
ScreenRect centredIn(const ScreenRect& area, int width, int height);
// `bounds` when they meet one of the screens' available areas; else centred on
// the first area (a window saved on a screen that is no longer there).
ScreenRect placedOnScreens(const ScreenRect& bounds, std::span<const ScreenRect> availableAreas);

}  // namespace sv

#pragma once
// Where a window goes at start-up: centred on a screen, or at its stored bounds
// as long as they still meet a screen.
#include <array>
#include <optional>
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

// The windows a first run lays out besides the main window, in this order.
enum class FirstRunWindow { TagEdit, TagFName, FNameTag, Find, DupFinder, Count };

struct FirstRunPlacement {
    std::optional<ScreenRect> bounds;  // none: the window keeps its design size
    bool centred = false;              // centred on the screen with the size it then has
    bool maximized = false;
};

// A first run (nothing stored yet): the main window 800 × 600 centred, then
// maximized; the tag editor sized for the common screen sizes; the tool windows
// centred, except on an 800 × 600 screen, where they get fixed bounds and most
// are maximized.
struct FirstRunLayout {
    ScreenRect main;
    std::array<FirstRunPlacement, static_cast<size_t>(FirstRunWindow::Count)> windows;
    // The tag editor's grid panel height and tag panel width; 0 keeps its own.
    int tagEditPanelHeight = 0;
    int tagEditID3v2Width = 0;

    const FirstRunPlacement& operator[](FirstRunWindow window) const {
        return windows[static_cast<size_t>(window)];
    }
};

FirstRunLayout firstRunLayout(int screenWidth, int screenHeight, int workAreaHeight);

}  // namespace sv

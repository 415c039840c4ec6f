#pragma once
// No window is larger than the screen it opens on. As a window shows it is
// made to fit the available area of its screen (the screen less its panels):
// a size stored on a larger screen, or a design size at twice the scale,
// shrinks to that area and the window moves onto it. Where the window's
// content cannot shrink so far, the part above the controls that report and
// command (a row of buttons, a progress bar, a status line) scrolls, so
// those stay in sight. Once it has taken its size (after its own show step,
// which may change its texts, and before the screen shows it) the window is
// placed: centred on its owner unless it keeps a place of its own.
class QWidget;

namespace sv::platform {

// Where a window opens.
enum class WindowPlace {
    // Centred on the window that owns it (on its screen when it has none in sight).
    OnOwner,
    // Where it stands: a position stored by an earlier run, or the user's.
    Kept,
    // In the bottom right corner of its screen's free area (a notice).
    ScreenCorner,
};

// How `window` is placed from now on; a window not told is placed OnOwner.
void SetWindowPlace(QWidget* window, WindowPlace place);

// From now on every window fits its screen as it shows; called before the
// first window is made.
void InstallWindowFitting();

// Fits `window` to the available area of its screen now and places it.
void FitToScreen(QWidget* window);

}  // namespace sv::platform

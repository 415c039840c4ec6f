#pragma once
// No window is larger than the screen it opens on. As a window shows it is
// made to fit the available area of its screen (the screen less its panels):
// a size stored on a larger screen, or a design size at twice the scale,
// shrinks to that area and the window moves onto it. Where the window's
// content cannot shrink so far, the part above the controls that report and
// command (a row of buttons, a progress bar, a status line) scrolls, so
// those stay in sight.
class QWidget;

namespace sv::platform {

// From now on every window fits its screen as it shows; called before the
// first window is made.
void InstallWindowFitting();

// Fits `window` to the available area of its screen now.
void FitToScreen(QWidget* window);

}  // namespace sv::platform

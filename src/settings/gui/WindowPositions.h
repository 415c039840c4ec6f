#pragma once
// The bounds of the six windows kept in section "Positions", and the layout a
// first run gets instead.
#include "settings/SettingsStore.h"
#include "settings/WindowPlacement.h"

class QWidget;

namespace sv {

// Each window at its stored bounds (centred where none are stored), moved back
// onto the screen when they meet no screen; maximized when stored so.
void RestoreWindowPositions(const SettingsStore& store);
// A maximized window keeps its stored bounds and writes only that it is maximized.
void StoreWindowPositions(SettingsStore& store);
// The first-run layout on the primary screen.
void LayOutFirstRun();

// Moves the window's top-left corner to (left, top).
void SetControlPos(QWidget* window, int left, int top);

}  // namespace sv

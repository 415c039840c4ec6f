#pragma once
// What each window registers about its settings, so that the start-up and
// close passes, the grid options and the styles loop over the windows without
// knowing them. A window registers from its constructor (its *SettingRows.cpp);
// every entry is dropped when the window or grid it names is destroyed. The
// main window and the options window keep their rows through their own
// interfaces and come first.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "settings/SettingsSchema.h"
#include "settings/SettingsWriteOrder.h"
#include "settings/WindowPlacement.h"
#include "settings/gui/SettingsBinding.h"

class QObject;
class QWidget;

namespace sv {

namespace platform {
class GridView;
}

// ---- Setting rows.
// The close pass writes the windows' rows block by block in the order of the
// settings each block begins with (SettingsBlockStart); the column widths of
// the registered grids come last. Start-up reads each row by its step and its
// order there, whatever the write order.
void RegisterSettingRows(QObject* owner, SettingsBlockStart start,
                         std::function<void(SettingsBindings&)> bind);
// Every registered window's rows, in write order.
void BindRegisteredRows(SettingsBindings& bindings);

// A window that reads and writes its own block of settings, named `name`.
template <typename Window>
void RegisterSettingsBlock(Window& window, const char* name, SettingsBlockStart start, StartupStep step,
                           int order) {
    RegisterSettingRows(&window, start, [&window, name, step, order](SettingsBindings& bindings) {
        bindings.add({name,
                      step,
                      order,
                      [&window](const SettingsStore& store) { window.ReadSettings(store); },
                      [&window](SettingsStore& store) { window.WriteSettings(store); },
                      {}});
    });
}

// ---- Positions and the first-run layout.
struct WindowPositionEntry {
    QWidget* window = nullptr;
    // Its prefix in section "Positions" (kWindowPositions).
    std::string_view positionPrefix;
    // Its place in the first-run layout, if it has one.
    std::optional<FirstRunWindow> firstRun;
    // Puts the window's panes where the first-run layout wants them.
    std::function<void(const FirstRunLayout&)> firstRunPanes;
};
void RegisterWindowPosition(WindowPositionEntry entry);
// The registered windows in the order of kWindowPositions, each with its keys.
struct PositionedWindow {
    const WindowPositionEntry* entry;
    const WindowPositionSettings* keys;
};
std::vector<PositionedWindow> RegisteredPositions();

// ---- Grids the grid options and styles reach.
struct GridEntry {
    platform::GridView* grid = nullptr;
    // Its place among the option grids; the catalog grid comes before them all.
    int order = 0;
    // Takes the band colours.
    bool bands = true;
    // Takes a grid style's search-bar colours and active-row colour.
    bool styleSearchBar = true;
    bool styleActiveRow = true;
    // Grid options meant for lists the user edits pass it over.
    bool searchResults = false;
    // Its own section of column widths, read at start-up and written at exit.
    std::optional<ColumnWidthGrid> columnWidths;
};
// What sets a grid apart from the others, for RegisterGrid's `traits`.
enum GridTrait : unsigned {
    NoBands = 1,
    NoStyleSearchBar = 2,
    NoStyleActiveRow = 4,
    SearchResults = 8,
};
// The window's grid of that object name.
void RegisterGrid(QWidget& window, const char* name, int order, unsigned traits = 0,
                  std::optional<ColumnWidthGrid> columnWidths = std::nullopt);
// The registered grids by their order.
std::vector<GridEntry> RegisteredGrids();
const GridEntry* RegisteredGrid(const platform::GridView* grid);

// ---- The end of start-up.
// Runs once every step has read its rows, in registration order, each guarded on its own.
void RegisterStartupEnd(QObject* owner, std::function<void()> action);
void RunStartupEnd();

}  // namespace sv

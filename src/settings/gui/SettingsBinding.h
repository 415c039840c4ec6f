#pragma once
// The one table that ties every stored setting to the control or state that
// holds it while the program runs. The start-up pass reads the rows step by
// step into their controls; the close pass writes every row back. A window
// adds its rows in one place (its own *SettingRows.cpp, through the settings
// registry; the main window's in app/), and both passes follow from them.
//
// Section, value name, kind and default come from the settings schema; a row
// adds the control, the start-up step it belongs to and its order there.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/SettingsSchema.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;

namespace sv {

// The start-up steps that read rows, in the order they run. Steps 1 and 2
// (working values, language) and 13 (end) read none.
enum class StartupStep : uint8_t {
    OptionsBasics = 3,
    MainWindow = 4,
    Player = 5,
    WindowOptions = 6,
    VisibleColumns = 7,
    FindAndScan = 8,
    SymbolReplacement = 9,
    Patterns = 10,
    ColumnWidthsAndLook = 11,
    Layout = 12,
};

struct SettingBinding {
    // What the row drives, as "window.control" (a window's own block: "window").
    std::string target;
    StartupStep step;
    // Start-up reads the rows of a step by this order, then by the order added.
    int order = 0;
    std::function<void(const SettingsStore&)> read;
    std::function<void(SettingsStore&)> write;
    // Written instead of the value when reading the control fails (a
    // setting's default); empty for a block of several values.
    std::function<void(SettingsStore&)> writeDefault;
};

class SettingsBindings {
  public:
    void add(SettingBinding row);

    // One setting each; the control must live as long as the table.
    void bindCheck(StartupStep step, int order, Setting setting, QAction* item);
    void bindCheck(StartupStep step, int order, Setting setting, QAbstractButton* box);
    void bindText(StartupStep step, int order, Setting setting, QLineEdit* edit);
    // The text of an editable drop-down.
    void bindText(StartupStep step, int order, Setting setting, QComboBox* box);
    // The selected index; a stored index outside the entries selects the default's.
    void bindIndex(StartupStep step, int order, Setting setting, QComboBox* box);
    void bindInteger(StartupStep step, int order, Setting setting, std::function<int32_t()> get,
                     std::function<void(int32_t)> set);

    // Runs the rows of `step` in order; the first failure ends the step
    // silently, the way each start-up step is guarded on its own.
    void readStep(const SettingsStore& store, StartupStep step) const;
    // Writes every row. Each row is guarded on its own: one that fails writes
    // its setting's default where it has one, and the pass goes on.
    void writeAll(SettingsStore& store) const;

    const std::vector<SettingBinding>& rows() const { return rows_; }

  private:
    std::vector<SettingBinding> rows_;
};

}  // namespace sv

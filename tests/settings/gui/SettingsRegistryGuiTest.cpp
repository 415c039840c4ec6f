/*
 * Checks that what is registered under a window goes when that window is destroyed. The one test
 * registers a setting row, a window position, a grid and an end-of-startup callback, confirms that
 * each is found or run, then destroys the window and repeats the same lookups.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <memory>

#include "platform/StringGrid.h"
#include "platform/gui/GridView.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv::test {
namespace {

// Gathers the bindings afresh on each call, so the answer follows the rows registered at that
// moment.
bool boundRow(const char* target) {
    SettingsBindings bindings;
    BindRegisteredRows(bindings);
    return std::any_of(bindings.rows().begin(), bindings.rows().end(),
                       [target](const SettingBinding& row) { return row.target == target; });
}

bool positioned(const QWidget* window) {
    const auto windows = RegisteredPositions();
    return std::any_of(windows.begin(), windows.end(),
                       [window](const PositionedWindow& each) { return each.entry->window == window; });
}

TEST(SettingsRegistry, AWindowsEntriesLeaveWithIt) {
    platform::StringGrid cells(2, 2);
    auto window = std::make_unique<QWidget>();
    // The window is the grid's Qt parent and deletes it, so nothing here frees it.
    auto* grid = new platform::GridView(cells, window.get());
    grid->setObjectName(QStringLiteral("sg"));
    int ended = 0;
    RegisterSettingRows(window.get(), Setting::FindCount, [](SettingsBindings& bindings) {
        bindings.add({"frmProbe", StartupStep::FindAndScan, 0, {}, {}, {}});
    });
    RegisterWindowPosition({window.get(), "Find", FirstRunWindow::Find, {}});
    RegisterGrid(*window, "sg", 3, NoBands, ColumnWidthGrid::Find);
    RegisterStartupEnd(window.get(), [&ended] { ++ended; });

    EXPECT_TRUE(boundRow("frmProbe"));
    EXPECT_TRUE(positioned(window.get()));
    const GridEntry* entry = RegisteredGrid(grid);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->bands);
    EXPECT_EQ(entry->columnWidths, ColumnWidthGrid::Find);
    RunStartupEnd();
    EXPECT_EQ(ended, 1);

    // Kept only as an address: positioned() compares pointers and never follows this one.
    const QWidget* gone = window.get();
    window.reset();
    EXPECT_FALSE(boundRow("frmProbe"));
    EXPECT_FALSE(positioned(gone));
    EXPECT_EQ(RegisteredGrid(grid), nullptr);
    // A callback that still ran would raise the count to 2.
    RunStartupEnd();
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace sv::test

/*
 * Restores, stores and first lays out the bounds of the main window and the registered windows.
 * Restoring and storing share one list that pairs each window with its setting keys. Stored bounds
 * are fitted to the screens' work areas before use, while the first-run layout is computed from
 * the primary screen. Moves go through SetControlPos, which also marks the window as placed.
 */
#include "settings/gui/WindowPositions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/gui/MainWindowServices.h"
#include "platform/gui/WindowFit.h"
#include "settings/SettingsSchema.h"
#include "settings/gui/PaneSizes.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {
namespace {

// The main window, then the registered windows, in the order of kWindowPositions.
std::vector<std::pair<QWidget*, const WindowPositionSettings*>> positionedWindows() {
    // The first entry of kWindowPositions belongs to the main window, which is skipped while its
    // services are not set up.
    std::vector<std::pair<QWidget*, const WindowPositionSettings*>> windows;
    if (HasMainWindowServices())
        windows.emplace_back(MainWindow().Window(), &kWindowPositions[0]);
    for (const PositionedWindow& each : RegisteredPositions())
        windows.emplace_back(each.entry->window, each.keys);
    return windows;
}

ScreenRect toRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

ScreenRect primaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? toRect(screen->geometry()) : ScreenRect{0, 0, 1024, 768};
}

ScreenRect primaryWorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? toRect(screen->availableGeometry()) : ScreenRect{0, 0, 1024, 768};
}

std::vector<ScreenRect> workAreas() {
    std::vector<ScreenRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(toRect(screen->availableGeometry()));
    return areas;
}

void setBounds(QWidget* window, const ScreenRect& bounds) {
    window->resize(bounds.width, bounds.height);
    SetControlPos(window, bounds.left, bounds.top);
}

// Adding the flag to the present state keeps the other state bits, such as minimized.
void maximize(QWidget* window) {
    if (window)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void centreOnScreen(QWidget* window) {
    if (!window)
        return;
    const ScreenRect screen = primaryScreen();
    // On a 1920 pixel wide screen an 800 pixel wide window gets left = 960 - 400 = 560. The
    // window's present size is used, so any resize has to come first.
    SetControlPos(window, screen.width / 2 - window->width() / 2, screen.height / 2 - window->height() / 2);
}

}  // namespace

void SetControlPos(QWidget* window, int left, int top) {
    window->move(left, top);
    // Marked after the move, so that the window opens at this place.
    platform::SetWindowPlace(window, platform::WindowPlace::Kept);
}

void RestoreWindowPositions(const SettingsStore& store) {
    const ScreenRect screen = primaryScreen();
    const std::vector<ScreenRect> areas = workAreas();
    const DesktopExtent desktop = CurrentDesktop();
    for (const auto& [window, positionKeys] : positionedWindows()) {
        const WindowPositionSettings& keys = *positionKeys;
        // No window is saved without a size: a stored 0 keeps the window's own.
        const auto stored = [&](Setting setting, int current) {
            const int size = readSettingSize(store, setting, desktop, current);
            return size > 0 ? size : current;
        };
        // A stored size below the minimum is raised to it: 200 with a minimum of 320 gives 320. A
        // stored 0 first becomes the window's present width.
        const int width = std::max(stored(keys.width, window->width()), window->minimumWidth());
        const int height = std::max(stored(keys.height, window->height()), window->minimumHeight());
        // The centred position handed over with the key depends on the final width and height,
        // which is why the size is settled first.
        const int left = readSettingInteger(store, keys.left, screen.width / 2 - width / 2);
        const int top = readSettingInteger(store, keys.top, screen.height / 2 - height / 2);
        // Normal bounds are set even for a window about to be maximized, so it has a size and
        // place to return to.
        setBounds(window, placedOnScreens({left, top, width, height}, areas));
        if (readSettingBool(store, keys.maximized))
            maximize(window);
    }
}

void StoreWindowPositions(SettingsStore& store) {
    for (const auto& [window, positionKeys] : positionedWindows()) {
        const WindowPositionSettings& keys = *positionKeys;
        // Each window on its own: one that fails leaves the others written.
        try {
            const bool maximized = window->windowState() & Qt::WindowMaximized;
            writeSettingBool(store, keys.maximized, maximized);
            // A maximized window's geometry is that of the screen, so only the flag is written.
            // The bounds stored earlier stay, and the next restore sets them before maximizing.
            if (maximized)
                continue;
            writeSettingInteger(store, keys.left, window->x());
            writeSettingInteger(store, keys.top, window->y());
            writeSettingInteger(store, keys.height, window->height());
            writeSettingInteger(store, keys.width, window->width());
        } catch (...) {
            // Its stored bounds stay as they were.
        }
    }
}

// Needs the main window services in place, since the main window is used here without a check.
void LayOutFirstRun() {
    const ScreenRect screen = primaryScreen();
    const FirstRunLayout layout = firstRunLayout(screen.width, screen.height, primaryWorkArea().height);
    QWidget* main = MainWindow().Window();
    setBounds(main, layout.main);
    maximize(main);

    for (const PositionedWindow& each : RegisteredPositions()) {
        const WindowPositionEntry& entry = *each.entry;
        if (!entry.firstRun)
            continue;
        // The order matters: bounds give the size, centring uses that size and replaces the
        // position, and maximizing comes last, over the normal bounds.
        const FirstRunPlacement& place = layout[*entry.firstRun];
        if (place.bounds)
            setBounds(entry.window, *place.bounds);
        if (place.centred)
            centreOnScreen(entry.window);
        if (place.maximized)
            maximize(entry.window);
    }
    // Panes wait for a second pass, when every placement has been applied and the windows have
    // their first-run sizes. A window without a placement of its own can still have its panes set.
    for (const PositionedWindow& each : RegisteredPositions())
        if (each.entry->firstRunPanes)
            each.entry->firstRunPanes(layout);
}

}  // namespace sv

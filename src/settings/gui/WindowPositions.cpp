#include "settings/gui/WindowPositions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QWidget>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/gui/MainWindowServices.h"
#include "exchange/gui/Duplicatefinder.h"
#include "exchange/gui/Find.h"
#include "rename/gui/Filenametotag.h"
#include "rename/gui/Tagtofilename.h"
#include "settings/SettingsSchema.h"
#include "settings/gui/PaneSizes.h"
#include "tagedit/gui/Tagedit.h"

namespace sv {
namespace {

// The windows of kWindowPositions, in its order.
std::array<QWidget*, 6> positionedWindows() {
    return {MainWindow().Window(), frmTagEdit, frmTagFName, frmFNameTag, frmFind, frmDupFinder};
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
    window->move(bounds.left, bounds.top);
}

void maximize(QWidget* window) {
    if (window)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void centreOnScreen(QWidget* window) {
    if (!window)
        return;
    const ScreenRect screen = primaryScreen();
    SetControlPos(window, screen.width / 2 - window->width() / 2, screen.height / 2 - window->height() / 2);
}

}  // namespace

void SetControlPos(QWidget* window, int left, int top) {
    window->move(left, top);
}

void RestoreWindowPositions(const SettingsStore& store) {
    const ScreenRect screen = primaryScreen();
    const std::vector<ScreenRect> areas = workAreas();
    const DesktopExtent desktop = CurrentDesktop();
    const auto windows = positionedWindows();
    for (size_t i = 0; i < windows.size(); ++i) {
        QWidget* window = windows[i];
        if (!window)
            continue;
        const WindowPositionSettings& keys = kWindowPositions[i];
        // No window is saved without a size: a stored 0 keeps the window's own.
        const auto stored = [&](Setting setting, int current) {
            const int size = readSettingSize(store, setting, desktop, current);
            return size > 0 ? size : current;
        };
        const int width = std::max(stored(keys.width, window->width()), window->minimumWidth());
        const int height = std::max(stored(keys.height, window->height()), window->minimumHeight());
        const int left = readSettingInteger(store, keys.left, screen.width / 2 - width / 2);
        const int top = readSettingInteger(store, keys.top, screen.height / 2 - height / 2);
        setBounds(window, placedOnScreens({left, top, width, height}, areas));
        if (readSettingBool(store, keys.maximized))
            maximize(window);
    }
}

void StoreWindowPositions(SettingsStore& store) {
    const auto windows = positionedWindows();
    for (size_t i = 0; i < windows.size(); ++i) {
        const QWidget* window = windows[i];
        if (!window)
            continue;
        const WindowPositionSettings& keys = kWindowPositions[i];
        // Each window on its own: one that fails leaves the others written.
        try {
            const bool maximized = window->windowState() & Qt::WindowMaximized;
            writeSettingBool(store, keys.maximized, maximized);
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

void LayOutFirstRun() {
    const ScreenRect screen = primaryScreen();
    const FirstRunLayout layout = firstRunLayout(screen.width, screen.height, primaryWorkArea().height);
    QWidget* main = MainWindow().Window();
    setBounds(main, layout.main);
    maximize(main);

    const std::pair<FirstRunWindow, QWidget*> windows[] = {{FirstRunWindow::TagEdit, frmTagEdit},
                                                           {FirstRunWindow::TagFName, frmTagFName},
                                                           {FirstRunWindow::FNameTag, frmFNameTag},
                                                           {FirstRunWindow::Find, frmFind},
                                                           {FirstRunWindow::DupFinder, frmDupFinder}};
    for (const auto& [which, window] : windows) {
        if (!window)
            continue;
        const FirstRunPlacement& place = layout[which];
        if (place.bounds)
            setBounds(window, *place.bounds);
        if (place.centred)
            centreOnScreen(window);
        if (place.maximized)
            maximize(window);
    }
    if (frmTagEdit && layout.tagEditPanelHeight > 0) {
        if (auto* grids = frmTagEdit->findChild<QSplitter*>(QStringLiteral("SplitterGrids")))
            SetFirstPaneSize(*grids, layout.tagEditPanelHeight);
        if (auto* tags = frmTagEdit->findChild<QSplitter*>(QStringLiteral("SplitterID3v2TxtPic")))
            SetFirstPaneSize(*tags, layout.tagEditID3v2Width);
    }
}

}  // namespace sv

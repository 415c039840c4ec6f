#include "settings/gui/WindowPositions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <vector>

#include "catalog/gui/MainWindowServices.h"
#include "exchange/gui/Duplicatefinder.h"
#include "exchange/gui/Find.h"
#include "rename/gui/Filenametotag.h"
#include "rename/gui/Tagtofilename.h"
#include "settings/SettingsSchema.h"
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
    const auto windows = positionedWindows();
    for (size_t i = 0; i < windows.size(); ++i) {
        QWidget* window = windows[i];
        if (!window)
            continue;
        const WindowPositionSettings& keys = kWindowPositions[i];
        // A size of nothing, or larger than the screen allows, is no size a window was saved with.
        const QSize most = window->maximumSize().boundedTo(
            QSize(4 * std::max(screen.width, 1), 4 * std::max(screen.height, 1)));
        int width = readSettingInteger(store, keys.width, window->width());
        int height = readSettingInteger(store, keys.height, window->height());
        if (width <= 0 || width > most.width())
            width = window->width();
        if (height <= 0 || height > most.height())
            height = window->height();
        width = std::max(width, window->minimumWidth());
        height = std::max(height, window->minimumHeight());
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
        const bool maximized = window->windowState() & Qt::WindowMaximized;
        writeSettingBool(store, keys.maximized, maximized);
        if (maximized)
            continue;
        writeSettingInteger(store, keys.left, window->x());
        writeSettingInteger(store, keys.top, window->y());
        writeSettingInteger(store, keys.height, window->height());
        writeSettingInteger(store, keys.width, window->width());
    }
}

void LayOutFirstRun() {
    const ScreenRect screen = primaryScreen();
    const int W = screen.width;
    const int H = screen.height;
    QWidget* main = MainWindow().Window();
    setBounds(main, {W / 2 - 400, H / 2 - 300, 800, 600});
    maximize(main);

    if (W == 800 && H == 600) {
        if (frmTagEdit)
            setBounds(frmTagEdit, {25, 0, 750, primaryWorkArea().height});
        if (frmTagFName)
            setBounds(frmTagFName, {50, 50, 700, 500});
        if (frmFNameTag)
            setBounds(frmFNameTag, {36, 50, 728, 500});
        if (frmFind)
            setBounds(frmFind, {132, 50, 535, 500});
        for (QWidget* window :
             std::initializer_list<QWidget*>{frmTagEdit, frmTagFName, frmFNameTag, frmDupFinder})
            maximize(window);
        return;
    }
    if (frmTagEdit) {
        // The tag editor's panel sizes for these screens come with its stored panel sizes.
        if (W == 1024 && H == 768) {
            setBounds(frmTagEdit, {W / 2 - 443, H / 2 - 320, 886, 640});
            maximize(frmTagEdit);
        } else if (W == 1280 && H == 1024) {
            setBounds(frmTagEdit, {W / 2 - 500, H / 2 - 400, 1000, 800});
            maximize(frmTagEdit);
        } else {
            const ScreenRect centred =
                centredIn(primaryWorkArea(), frmTagEdit->width(), frmTagEdit->height());
            frmTagEdit->move(centred.left, centred.top);
        }
    }
    for (QWidget* window : std::initializer_list<QWidget*>{frmTagFName, frmFNameTag, frmFind, frmDupFinder})
        centreOnScreen(window);
}

}  // namespace sv

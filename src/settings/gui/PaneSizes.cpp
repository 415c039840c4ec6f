/*
 * Measures the whole desktop and turns one wanted pane size into the pair of sizes a splitter
 * takes.
 */
#include "settings/gui/PaneSizes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

#include <algorithm>
#include <limits>

namespace sv {

DesktopExtent CurrentDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen both extents are the largest int32_t, so no stored size can exceed them.
    if (!screen)
        return {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
    const QSize desktop = screen->virtualSize();
    return {desktop.width(), desktop.height()};
}

namespace {

// Pane `sized` (0 or 1) of a two-pane splitter gets `size` pixels, the other the rest.
void SetPaneSize(QSplitter& splitter, int sized, int size) {
    const QList<int> sizes = splitter.sizes();
    const int total = sizes.value(0) + sizes.value(1);
    QList<int> wanted(2, std::max(size, 0));
    // With panes of 300 and 500, asking 200 for one leaves 600; asking 900 leaves -100, raised to
    // 1 so the other pane stays open.
    wanted[1 - sized] = std::max(total - wanted[sized], 1);
    splitter.setSizes(wanted);
}

}  // namespace

void SetFirstPaneSize(QSplitter& splitter, int size) {
    SetPaneSize(splitter, 0, size);
}

void SetLastPaneSize(QSplitter& splitter, int size) {
    SetPaneSize(splitter, 1, size);
}

}  // namespace sv

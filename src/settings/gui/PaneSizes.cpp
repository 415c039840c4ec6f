#include "settings/gui/PaneSizes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

#include <algorithm>
#include <limits>

namespace sv {

DesktopExtent CurrentDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
    const QSize desktop = screen->virtualSize();
    return {desktop.width(), desktop.height()};
}

void SetFirstPaneSize(QSplitter& splitter, int size) {
    const QList<int> sizes = splitter.sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int first = std::max(size, 0);
    splitter.setSizes({first, std::max(total - first, 1)});
}

void SetLastPaneSize(QSplitter& splitter, int size) {
    const QList<int> sizes = splitter.sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int last = std::max(size, 0);
    splitter.setSizes({std::max(total - last, 1), last});
}

}  // namespace sv

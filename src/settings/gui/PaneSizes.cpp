#include "settings/gui/PaneSizes.h"

#include <QScreen>
#include <QSplitter>

#include <algorithm>

namespace sv {

void SetFirstPaneSize(QSplitter& splitter, int size) {
    // No pane is wider or higher than the screen; a larger stored size is no size it had.
    if (const QScreen* screen = splitter.screen()) {
        const QSize room = screen->availableSize();
        size = std::min(size, splitter.orientation() == Qt::Horizontal ? room.width() : room.height());
    }
    const QList<int> sizes = splitter.sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int first = std::max(size, 0);
    splitter.setSizes({first, std::max(total - first, 1)});
}

}  // namespace sv

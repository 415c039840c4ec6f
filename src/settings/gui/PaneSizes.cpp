#include "settings/gui/PaneSizes.h"

#include <QSplitter>

#include <algorithm>

namespace sv {

void SetFirstPaneSize(QSplitter& splitter, int size) {
    const QList<int> sizes = splitter.sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int first = std::max(size, 0);
    splitter.setSizes({first, std::max(total - first, 1)});
}

}  // namespace sv

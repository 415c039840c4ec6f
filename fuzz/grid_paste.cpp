// Clipboard text is whatever another program put there: a paste must never
// grow the grid, and what is copied back must paste into the same cells.
#include "platform/StringGrid.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using sv::platform::GridRect;
using sv::platform::StringGrid;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    StringGrid grid(4, 4);
    grid.hideColumn(2);
    grid.pasteText(1, 2, text);
    if (grid.rowCount() != 4 || grid.colCount() != 4)
        std::abort();

    const GridRect all{0, 1, 3, 3};
    StringGrid copy(4, 4);
    copy.hideColumn(2);
    copy.pasteText(0, 1, grid.copyText(all));
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (copy.cellView(c, r) != grid.cellView(c, r))
                std::abort();
    // The paste was one undo level; undoing it empties the grid again.
    grid.undo();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!grid.cellView(c, r).empty())
                std::abort();
    return 0;
}

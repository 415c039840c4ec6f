// Catalog and playlist files come from anywhere: reading one must neither
// crash nor let its header claim memory its bytes do not describe, and what
// was read must write and read back to the same shape.
#include "catalog/GridTextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using sv::platform::StringGrid;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    StringGrid grid(3, 3);
    try {
        sv::ReadGridText(grid, bytes);
    } catch (const sv::GridTextError&) {
        return 0;
    }
    if (static_cast<size_t>(grid.rowCount()) > size + 3 || static_cast<size_t>(grid.colCount()) > size + 3)
        std::abort();
    StringGrid again(1, 1);
    sv::ReadGridText(again, sv::WriteGridText(grid, {.saveHiddenCells = true}));
    if (again.rowCount() != grid.rowCount() || again.colCount() != grid.colCount())
        std::abort();
    return 0;
}

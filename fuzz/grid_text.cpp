// Catalog and playlist files come from anywhere: reading one must neither
// crash nor let its header claim memory its bytes do not describe, and what
// was read must write and read back to the same shape.
#include "catalog/GridTextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ScratchFile.h"

using sv::platform::StringGrid;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ScratchFile file("grid.svl", std::string_view(reinterpret_cast<const char*>(data), size));
    StringGrid grid(3, 3);
    try {
        sv::LoadGridTextFile(grid, file.path());
    } catch (const sv::GridTextError&) {
        return 0;
    }
    if (static_cast<size_t>(grid.rowCount()) > size + 3 || grid.colCount() > sv::MaxGridTextColumns)
        std::abort();
    // A row costs its slot, and one with text four bytes for each column up
    // to the cap: a line of a few bytes is the least that buys either.
    if (grid.textMemoryBytes() > 4096 + 64 * size)
        std::abort();
    const ScratchFile back("grid-back.svl", "");
    sv::SaveGridTextFile(grid, back.path(), {.saveHiddenCells = true});
    StringGrid again(1, 1);
    sv::LoadGridTextFile(again, back.path());
    if (again.rowCount() != grid.rowCount() || again.colCount() != grid.colCount())
        std::abort();
    return 0;
}

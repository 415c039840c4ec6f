// A catalog file comes from anywhere, and the last one opens at every start:
// loading one through the main window's load path must neither crash nor
// build more grid than its bytes describe, and a damaged file must report
// rows that lie inside what its header claimed.
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogLoad.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ScratchFile.h"

using sv::platform::StringGrid;

namespace {

// Every row costs its slot, and a row with text at most four bytes for each
// column up to the cap; a line of a few bytes is the least that buys either.
constexpr std::size_t kGridBytesPerInputByte = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ScratchFile file("fuzz.svl", std::string_view(reinterpret_cast<const char*>(data), size));
    StringGrid sg(sv::CatalogUserColumnCount, 2);
    sv::CatalogLoad load;
    try {
        load = sv::LoadCatalogFile(sg, file.path());
    } catch (const sv::GridTextError&) {
        return 0;
    }
    if (sg.colCount() != sv::CatalogFileColumnCount || sg.rowCount() < 2)
        std::abort();
    if (sg.textMemoryBytes() > 4096 + kGridBytesPerInputByte * size)
        std::abort();
    if (load.missing && (load.missing->first < 1 || load.missing->last < load.missing->first ||
                         sg.rowCount() > load.missing->first + 1))
        std::abort();
    return 0;
}

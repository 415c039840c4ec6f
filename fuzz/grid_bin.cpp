// Binary grid files come from other programs: any bytes load without a crash
// or an oversized allocation, or stop with the file's read error; a file that
// loaded writes back to bytes that load to the same cells.
#include "exchange/GridBinFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ScratchFile file("grid.bin", std::string_view(reinterpret_cast<const char*>(data), size));
    sv::platform::StringGrid grid(4, 2);
    try {
        sv::LoadFromBinFile(grid, file.path(), 4);
    } catch (const sv::GridBinError&) {
        return 0;
    }
    const ScratchFile back("grid-back.bin", "");
    sv::SaveToBinFile(grid, back.path());
    sv::platform::StringGrid again(4, 2);
    sv::LoadFromBinFile(again, back.path(), 4);
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < 4; ++col)
            if (grid.cell(col, row) != again.cell(col, row))
                std::abort();
    return 0;
}

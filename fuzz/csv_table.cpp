// Table files come from other programs: any bytes load without a crash, or
// stop with the reason they are no table.
#include "exchange/CsvTable.h"

#include <cstdint>
#include <string_view>

#include "ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ScratchFile file("table.csv", std::string_view(reinterpret_cast<const char*>(data), size));
    sv::platform::StringGrid grid(4, 2);
    try {
        sv::LoadCsvFile(grid, file.path(), 4);
    } catch (const sv::NotATableError&) {
    }
    return 0;
}

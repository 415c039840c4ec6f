// The shared strings of Excel books from other programs: any workbook stream
// parses without a crash or an allocation beyond its bytes.
#include "exchange/XlsSharedStrings.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)sv::ParseXlsSharedStrings(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

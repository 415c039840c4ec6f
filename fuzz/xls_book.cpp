// Excel books from other programs: any workbook stream, stored as a book is,
// loads or is refused without a crash, a hang or an allocation beyond its
// bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "exchange/XlsWorkbook.h"
#include "platform/SafeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/sv-fuzz-xls-" + std::to_string(::getpid()) + ".xls";
    sv::platform::writeFileAtomically(
        path, sv::XlsCompoundFile(std::string(reinterpret_cast<const char*>(data), size)));
    sv::platform::StringGrid grid(4, 2);
    try {
        sv::LoadXlsIntoGrid(grid, path, 4, 1 << 20);
    } catch (const std::exception&) {
    }
    std::remove(path.c_str());
    return 0;
}

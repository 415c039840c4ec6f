// Excel books from other programs: any bytes load or are refused without a
// crash, a hang or an allocation beyond their bytes. Bytes that begin as a
// compound file or a BIFF 2 to 4 book are the file itself, so that a damaged
// compound file and the hand-over of older books to libfreexl are reached;
// any other bytes are a workbook stream, stored as a book is.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "exchange/XlsWorkbook.h"
#include "platform/SafeFile.h"

namespace {

bool IsAFileOfItsOwn(std::string_view bytes) {
    if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return true;
    // The BOF records of BIFF 2, 3 and 4, which stand without a compound file.
    return bytes.size() >= 2 && bytes[1] <= 4 && bytes[1] % 2 == 0 && bytes[0] == '\x09';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/sv-fuzz-xls-" + std::to_string(::getpid()) + ".xls";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    sv::platform::writeFileAtomically(path, IsAFileOfItsOwn(bytes) ? bytes : sv::XlsCompoundFile(bytes));
    sv::platform::StringGrid grid(4, 2);
    try {
        sv::LoadXlsIntoGrid(grid, path, 4, 1 << 20);
    } catch (const std::exception&) {
    }
    std::remove(path.c_str());
    return 0;
}

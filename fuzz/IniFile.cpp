// INI text from any bytes: parsing never fails, and what we write back reads
// back to the same text.
#include "platform/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using sv::platform::IniFile;
    const IniFile ini = IniFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string text = ini.toText();
    if (IniFile::parse(text).toText() != text)
        std::abort();
    return 0;
}

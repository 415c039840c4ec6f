// Entry text as a server or a local database file would give it: lines are cut
// at LF (a CR before it dropped) and fill the 1024 entry lines; the parsed
// record is written back as an entry.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cddb/Xmcd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    sv::TEntryArray entry;
    for (auto& line : entry) {
        if (text.empty())
            break;
        const size_t end = text.find('\n');
        line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    sv::TCDInfo info;
    sv::ParseCDDBString(info, entry);
    sv::TEntryArray written;
    sv::CreateCDDBString(info, written, "fuzz");
    sv::ParseCDDBString(info, written);
    return 0;
}

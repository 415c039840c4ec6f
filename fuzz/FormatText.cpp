// Format strings from any bytes, against arguments of every kind: a pattern
// either formats or is reported as not fitting, and never reads past them.
#include "platform/TextFormat.h"

#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using sv::platform::FormatArg;
    if (size == 0)
        return 0;
    // The first byte chooses up to four arguments, two bits each.
    std::vector<FormatArg> args;
    for (int i = 0; i < 4; ++i) {
        switch ((data[0] >> (2 * i)) & 3) {
            case 0:
                break;
            case 1:
                args.emplace_back("text é");
                break;
            case 2:
                args.emplace_back(-1234567);
                break;
            case 3:
                args.emplace_back(3.14159);
                break;
        }
    }
    const std::string_view pattern(reinterpret_cast<const char*>(data + 1), size - 1);
    sv::platform::formatText(pattern, args);
    sv::platform::formatLocalized(pattern, "%d of %d", args);
    return 0;
}

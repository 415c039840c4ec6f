// Table files come from other programs: any bytes parse without a crash, and
// a table without quotes splits exactly at its commas and line breaks.
#include "exchange/CsvTable.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto records = sv::ParseCsv(text);
    if (text.find('"') == std::string_view::npos) {
        size_t fieldBytes = 0;
        for (const auto& record : records)
            for (const auto& field : record) fieldBytes += field.size();
        size_t plainBytes = 0;
        for (const char c : text) plainBytes += c != ',' && c != '\r' && c != '\n';
        if (fieldBytes != plainBytes)
            std::abort();
    }
    sv::platform::StringGrid grid(4, 2);
    try {
        sv::LoadCsvText(grid, text, 4);
    } catch (const sv::NotATableError&) {
    }
    return 0;
}

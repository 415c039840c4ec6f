#include "exchange/CsvTable.h"

#include <algorithm>

#include "platform/Encoding.h"

namespace sv {

std::vector<CsvRecord> ParseCsv(std::string_view text) {
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    std::size_t i = 0;
    const auto endRecord = [&] {
        record.push_back(std::move(field));
        field.clear();
        records.push_back(std::move(record));
        record.clear();
    };
    while (i < text.size()) {
        if (field.empty() && text[i] == '"') {
            // A quoted field: to the closing quote; "" stands for one quote.
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            // Whatever follows the closing quote up to the separator belongs to the field.
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
                field += text[i++];
            continue;
        }
        const char c = text[i++];
        if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i < text.size() && text[i] == '\n')
                ++i;
            endRecord();
        } else {
            field += c;
        }
    }
    if (!field.empty() || !record.empty())
        endRecord();
    return records;
}

std::vector<CsvRecord> ReadCsvTable(std::string_view bytes) {
    const auto control = [](unsigned char c) {
        return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
    };
    if (std::any_of(bytes.begin(), bytes.end(), control))
        throw NotATableError("the file holds control characters: it is no text table");
    std::vector<CsvRecord> records = ParseCsv(platform::decodeLegacyText(bytes));
    const auto hasText = [](const CsvRecord& record) {
        return std::any_of(record.begin(), record.end(),
                           [](const std::string& field) { return !field.empty(); });
    };
    if (std::none_of(records.begin(), records.end(), hasText))
        throw NotATableError("the file holds no line of a table");
    return records;
}

void LoadCsvIntoGrid(platform::StringGrid& grid, const std::vector<CsvRecord>& records, int columns) {
    platform::GridUpdate update(grid);
    grid.setRowCount(std::max<int>(2, static_cast<int>(records.size())));
    for (std::size_t r = 0; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const std::size_t count = std::min(record.size(), static_cast<std::size_t>(columns));
        for (std::size_t c = 0; c < count; ++c)
            grid.setCell(static_cast<int>(c), static_cast<int>(r), record[c]);
    }
}

}  // namespace sv

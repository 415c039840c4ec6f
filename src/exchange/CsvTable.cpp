#include "exchange/CsvTable.h"

#include <algorithm>

#include "platform/Encoding.h"

namespace sv {

namespace {

// Hands each record to `take` as soon as it is complete.
template <typename Take>
void ForEachCsvRecord(std::string_view text, Take&& take) {
    CsvRecord record;
    std::string field;
    std::size_t i = 0;
    const auto endRecord = [&] {
        record.push_back(std::move(field));
        field.clear();
        take(record);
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
}

}  // namespace

std::vector<CsvRecord> ParseCsv(std::string_view text) {
    std::vector<CsvRecord> records;
    ForEachCsvRecord(text, [&records](CsvRecord& record) { records.push_back(std::move(record)); });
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
    grid.setRowCount(1);
    int row = 0;
    std::vector<std::string_view> cells;
    for (const CsvRecord& record : records) {
        const std::size_t count = std::min(record.size(), static_cast<std::size_t>(columns));
        cells.assign(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(count));
        grid.setRowCells(row++, cells);
    }
    grid.setRowCount(std::max(2, row));
}

}  // namespace sv

#pragma once
// Comma-separated tables (RFC 4180): records end with CR LF (a lone CR or LF
// is accepted too), fields are separated by commas, and a field in double
// quotes may hold commas, line breaks and doubled quotes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

using CsvRecord = std::vector<std::string>;

// A quote that opens a field but never closes runs to the end of the text;
// a line break at the very end ends the last record and adds none.
std::vector<CsvRecord> ParseCsv(std::string_view text);

// The table into `grid` from row 0: field i goes to column i for the first
// `columns` fields of a record; the row count becomes the record count (at
// least 2, so an empty table still shows one empty row). The bytes are read
// as UTF-8, or as Windows-1252 when they are not valid UTF-8.
void LoadCsvIntoGrid(platform::StringGrid& grid, std::string_view bytes, int columns);

}  // namespace sv

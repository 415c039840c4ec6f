#pragma once
// Comma-separated tables (RFC 4180): records end with CR LF (a lone CR or LF
// is accepted too), fields are separated by commas, and a field in double
// quotes may hold commas, line breaks and doubled quotes.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

using CsvRecord = std::vector<std::string>;

// A quote that opens a field but never closes runs to the end of the text;
// a line break at the very end ends the last record and adds none.
std::vector<CsvRecord> ParseCsv(std::string_view text);

// Bytes that are no text table: binary data imported as one would replace the
// catalog, column titles included, with junk.
class NotATableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The records of a table file, read as UTF-8, or as Windows-1252 when the
// bytes are not valid UTF-8. Throws NotATableError when they hold a NUL or a
// control character other than tab, CR and LF, or no record with any text.
std::vector<CsvRecord> ReadCsvTable(std::string_view bytes);

// The table into `grid` from row 0: field i goes to column i for the first
// `columns` fields of a record; the row count becomes the record count (at
// least 2, so an empty table still shows one empty row).
void LoadCsvIntoGrid(platform::StringGrid& grid, const std::vector<CsvRecord>& records, int columns);

}  // namespace sv

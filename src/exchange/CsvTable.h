#pragma once
// Comma-separated tables (RFC 4180): records end with CR LF (a lone CR or LF
// is accepted too), fields are separated by commas, and a field in double
// quotes may hold commas, line breaks, control characters and doubled quotes.
#include <optional>
#include <stdexcept>
#include <string>

#include "jobs/ReadProgress.h"
#include "platform/StringGrid.h"

namespace sv {

// Bytes that are no text table: binary data imported as one would replace the
// catalog, column titles included, with junk; also a table damaged before its
// first row after the column titles.
class NotATableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// No catalog row comes near this; a longer one is damage (a quote that never
// closes swallows the rest of the file), and reading on would hold it whole.
inline constexpr std::size_t MaxCsvRowBytes = std::size_t{8} << 20;

// Where a table stops being one. `row` counts as a spreadsheet does: the
// column titles are row 1.
struct CsvDamage {
    enum class Kind { UnclosedQuote, RowTooLong };
    Kind kind;
    int row;
    bool operator==(const CsvDamage&) const = default;
};

// "row 7 opens a quoted field that never closes", "row 7 is longer than 8 MB".
std::string CsvDamageText(const CsvDamage& damage);
// What the user is told after the rows before the damage were imported.
std::string DamagedTableMessage(const std::string& path, const CsvDamage& damage);

// The table file into `grid` from row 0, read in pieces and record by record, so that
// the table is never held twice: field i goes to column i for the first
// `columns` fields of a record (the others are not kept); the row count
// becomes the record count (at least 2, so an empty table still shows one
// empty row). A field that is valid UTF-8 is taken as it is; one that is not
// is read as Windows-1252, except in the file name and folder columns, which
// keep their bytes: they name files. A UTF-8 byte order mark is dropped.
// A damaged table loads the rows before the damage, which is returned.
// Throws NotATableError, with the grid holding the records read so far, when
// the bytes hold a NUL or another control character (other than TAB, CR and
// LF) outside a closed quoted field, no record with any text, or damage
// before the first row after the column titles; platform::FileError when the
// file cannot be read. `found` is the damage CheckCsvFile found: its row is
// not even begun. `step` hears of each record and piece of file read.
std::optional<CsvDamage> LoadCsvFile(platform::StringGrid& grid, const std::string& path, int columns,
                                     const std::optional<CsvDamage>& found = std::nullopt,
                                     const ReadStep& step = {});
// Reads the file through without keeping it and throws as LoadCsvFile would,
// so that a catalog is emptied only for a file that is a table; returns the damage.
std::optional<CsvDamage> CheckCsvFile(const std::string& path, const ReadStep& step = {});

}  // namespace sv

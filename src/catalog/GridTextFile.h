#pragma once
// The grid text format of catalogs (.svl), playlists (.svp) and the
// converter's file list: one line "C,R", C lines "cw c,width", then one line
// "c,r,text" for every cell with text, rows outer. Lines end with CR LF; a
// cell text holding line breaks has CR, LF and NUL written as the bytes 0x09,
// 0x08 and 0x01, so that every cell stays on one line. A row without any text
// is written as an empty cell 0, so that every column and every row has a
// line and a forged header cannot claim more than the file holds.
//
// Files are written UTF-8. A file that is not valid UTF-8 was made by an older
// 8-bit program and is read as Windows-1252.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/StringGrid.h"

namespace sv {

// A file that cannot be read, holds no line, or claims more columns or rows
// than its bytes can describe.
class GridTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct GridTextWriteOptions {
    // Hidden columns count towards C; off, C is the number of shown columns.
    bool saveHiddenCells = false;
};

struct GridTextReadOptions {
    // A grid without multi-line cells keeps only the first line of a text.
    bool multiLineCells = true;
};

// The column and row counts the header line claims; absent when it is empty.
struct GridTextHeader {
    int columns = 0;
    int rows = 0;
};

// The number at the start of `text` as the format reads it: blanks skipped,
// an optional sign, decimal digits or hexadecimal ones after "$", "x", "X" or
// "0x"; reading stops at the first character that does not fit (0 when no
// digit was read). Values beyond the 32-bit range saturate.
int ReadGridNumber(std::string_view text);

std::string WriteGridText(const platform::StringGrid& grid, const GridTextWriteOptions& options = {});
// Replaces `path` atomically; throws platform::FileError.
void SaveGridTextFile(const platform::StringGrid& grid, const std::string& path,
                      const GridTextWriteOptions& options = {});

// Fills `grid` from the file's bytes; cells the file does not name keep their
// texts (a row the file names keeps only its cells within the column count).
// Returns the header's claim (nothing for an empty first line, which leaves
// the grid's counts as they were). Throws GridTextError.
std::optional<GridTextHeader> ReadGridText(platform::StringGrid& grid, std::string_view bytes,
                                           const GridTextReadOptions& options = {});
std::optional<GridTextHeader> LoadGridTextFile(platform::StringGrid& grid, const std::string& path,
                                               const GridTextReadOptions& options = {});

}  // namespace sv

#pragma once
// The grid text format of catalogs (.svl), playlists (.svp) and the
// converter's file list: one line "C,R", C lines "cw c,width", then one line
// "c,r,text" for every cell with text, rows outer. Lines end with CR LF; a
// cell's text is carried on its one line as GridCellText.h says, every byte
// of it coming back. A row without any text is written as an empty cell 0,
// so that every row has a line: a file cut short shows itself by the rows it
// lacks.
//
// Texts are written as the grid holds them: UTF-8, except file and folder
// names that are not, which are written as their bytes. The reader decides row
// by row: a row naming a path of this system (a text starting with '/') keeps
// every text byte for byte; in any other row, which may come from the 8-bit
// Windows versions, a text that is not valid UTF-8 is read as Windows-1252.
// Reading streams the file into the grid; the file is never held whole.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/StringGrid.h"

namespace sv {

// No grid of the program comes near this many columns (a catalog has 25); a
// header claiming more is forged, and taking it would cost every row read.
inline constexpr int MaxGridTextColumns = 64;

// A file that cannot be read, holds no line, or claims more columns than any
// grid has.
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
    // A first line without a column and a row count of at least 1 each is
    // refused before the grid changes, rather than read as counts of 1: every
    // catalog file names both.
    bool requireCounts = false;
    // Called each time a row's cells are in the grid (a row the file names in
    // parts, once per part), while its texts are still at hand.
    std::function<void(int row)> rowRead = nullptr;
};

// The column and row counts the header line claims.
struct GridTextHeader {
    int columns = 0;
    int rows = 0;
};

// What a read found, for a caller that must tell a whole file from one cut short.
struct GridTextRead {
    // Absent for an empty first line, which leaves the grid's counts as they were.
    std::optional<GridTextHeader> header;
    // The highest row a cell line named within the grid; -1 when none did.
    int lastRowRead = -1;
    // The text (up to a NUL) ends with a line end, as every file written ends.
    bool endsWithLineEnd = false;
};

// The number at the start of `text` as the format reads it: blanks skipped,
// an optional sign, decimal digits or hexadecimal ones after "$", "x", "X" or
// "0x"; reading stops at the first character that does not fit (0 when no
// digit was read). Values beyond the 32-bit range saturate.
int ReadGridNumber(std::string_view text);

// Replaces `path` atomically; throws platform::FileError.
void SaveGridTextFile(const platform::StringGrid& grid, const std::string& path,
                      const GridTextWriteOptions& options = {});

// Fills `grid` from the file; cells the file does not name keep their
// texts (a row the file names keeps only its cells within the column count).
// The grid gets the header's column count and its row count, the latter held
// to the lines the file has (a file cut short claims rows it lacks; the claim
// is returned). Throws GridTextError.
GridTextRead LoadGridTextFile(platform::StringGrid& grid, const std::string& path,
                              const GridTextReadOptions& options = {});

}  // namespace sv

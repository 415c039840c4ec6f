#pragma once
// The export's forms by the export dialog's filter index, the extension rule
// and the writer of each form; and the grid of the selected rows.
#include <optional>
#include <string>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

enum class ExchangeFormat {
    Bin = 1,
    Csv = 2,
    Html = 3,
    M3U = 4,
    Pls = 5,
    Text = 6,
    Xls = 7,
    Xml = 8,
    Wpl = 9,
};

// The export dialog's filter, in index order; its last entry is "All Files".
extern const char* const ExportDialogFilter;
inline constexpr int ExportAllFilesIndex = 10;
// The import dialog's filter: tables and playlists, "All Files" last.
extern const char* const ImportDialogFilter;

// The form of a filter index (1 to 9).
std::optional<ExchangeFormat> ExchangeFormatOfIndex(int filterIndex);
// The form whose extension a path carries (lower-cased; ".htm" is HTML).
std::optional<ExchangeFormat> ExchangeFormatOfPath(const std::string& path);

// The path with the form's extension appended unless it already carries it
// ("list.txt" for M3U becomes "list.txt.m3u"; "x.htm" stays for HTML).
std::string WithExportExtension(const std::string& path, ExchangeFormat format);

// Writes `grid` (row 0 its header) to `path` in `format`. Throws on failure;
// an existing file the user may not write is refused, and so is a table
// holding a text the form cannot carry (named by its rows), before anything
// is written.
void ExportGridToFile(ExchangeFormat format, const std::string& path, const platform::StringGrid& grid);

// A grid laid out like the catalog, holding the view's header row and the
// given view rows in their order: columns 0 to 22 copied; the columns hidden
// in the view and the three catalog-data columns hidden; the view's widths.
void BuildSelectedRowsGrid(const platform::StringGrid& view, const std::vector<int>& rows,
                           platform::StringGrid& scratch);

}  // namespace sv

#include "exchange/ExportFormat.h"

#include <array>
#include <stdexcept>

#include "catalog/CatalogColumn.h"
#include "exchange/ExportFile.h"
#include "exchange/GridBinFile.h"
#include "exchange/TableWriters.h"
#include "exchange/XlsWorkbook.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/Encoding.h"
#include "platform/Paths.h"
#include "playlists/PlaylistFiles.h"

namespace sv {

namespace {

constexpr std::array<const char*, 9> Extensions = {".bin", ".csv", ".html", ".m3u", ".pls",
                                                   ".txt", ".xls", ".xml",  ".wpl"};

const char* ExtensionOf(ExchangeFormat format) {
    return Extensions[static_cast<int>(format) - 1];
}

// HTML, text, XML and Excel books hold Unicode text only: a file or folder
// name whose bytes are not UTF-8 would come out as other characters, naming
// another file. Such a table is refused before anything is written, with its
// rows named. Only the columns the form writes count: every column of a book,
// the shown ones of the others.
void RefuseTextsNotUnicode(ExchangeFormat format, const platform::StringGrid& grid) {
    if (format != ExchangeFormat::Html && format != ExchangeFormat::Text && format != ExchangeFormat::Xls &&
        format != ExchangeFormat::Xml)
        return;
    std::vector<int> rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            if ((format == ExchangeFormat::Xls || !grid.isColumnHidden(col)) &&
                !platform::isValidUtf8(grid.cellView(col, row))) {
                rows.push_back(row);
                break;
            }
    if (!rows.empty())
        throw std::runtime_error(
            "This form holds Unicode text only, and the names in " + NamedRows(rows) +
            " have bytes that are not UTF-8: they would come out as other characters and no "
            "longer name their files. Nothing was written; the CSV, binary and playlist "
            "forms keep such names.");
}

}  // namespace

const char* const ExportDialogFilter =
    "Binary [*.bin]|*.bin|Excel Book [*.csv]|*.csv|Web Page [*.htm,*.html]|*.htm;*.html|"
    "M3U-Playlist [*.m3u]|*.m3u|PLS-Playlist [*.pls]|*.pls|ASCII-Text [*.txt]|*.txt|"
    "Excel Book [*.xls]|*.xls|XML-Data [*.xml]|*.xml|WPL-Playlist [*.wpl]|*.wpl|All Files|*";

const char* const ImportDialogFilter =
    "Binary [*.bin]|*.bin|Excel Book [*.csv]|*.csv|Playlist [*.m3u]|*.m3u|Playlist [*.pls]|*.pls|"
    "Excel Book [*.xls]|*.xls|SQL-File [*.sql]|*.sql|Windows Media Player Playlist [*.wpl]|*.wpl|"
    "All Files|*";

std::optional<ExchangeFormat> ExchangeFormatOfIndex(int filterIndex) {
    if (filterIndex < 1 || filterIndex > static_cast<int>(Extensions.size()))
        return std::nullopt;
    return static_cast<ExchangeFormat>(filterIndex);
}

std::optional<ExchangeFormat> ExchangeFormatOfPath(const std::string& path) {
    const std::string extension = LowerCaseExtension(path);
    if (extension == ".htm")
        return ExchangeFormat::Html;
    for (std::size_t i = 0; i < Extensions.size(); ++i)
        if (extension == Extensions[i])
            return static_cast<ExchangeFormat>(i + 1);
    return std::nullopt;
}

std::string WithExportExtension(const std::string& path, ExchangeFormat format) {
    const std::string extension = LowerCaseExtension(path);
    if (extension == ExtensionOf(format) || (format == ExchangeFormat::Html && extension == ".htm"))
        return path;
    return path + ExtensionOf(format);
}

void ExportGridToFile(ExchangeFormat format, const std::string& path, const platform::StringGrid& grid) {
    RefuseTextsNotUnicode(format, grid);
    switch (format) {
        case ExchangeFormat::Bin:
            return SaveToBinFile(grid, path);
        case ExchangeFormat::Csv:
            return WriteExportFile(path, WriteCsvTable(grid));
        case ExchangeFormat::Html:
            return WriteExportFile(path, WriteHtmlTable(grid, platform::extractFileName(path)));
        case ExchangeFormat::M3U:
            return WriteExportFile(path, WriteM3U(path, CatalogPlaylistEntries(grid)));
        case ExchangeFormat::Pls:
            return WriteExportFile(path, WritePLS(CatalogPlaylistEntries(grid)));
        case ExchangeFormat::Text:
            return WriteExportFile(path, WriteTextTable(grid));
        case ExchangeFormat::Xls:
            return WriteExportFile(path, BuildXlsWorkbook(grid, "Catalog"));
        case ExchangeFormat::Xml:
            return WriteExportFile(path, WriteXmlTable(grid));
        case ExchangeFormat::Wpl:
            return WriteExportFile(path, WriteWPL(path, grid));
    }
}

void BuildSelectedRowsGrid(const platform::StringGrid& view, const std::vector<int>& rows,
                           platform::StringGrid& scratch) {
    platform::GridUpdate update(scratch);
    scratch.setRowCount(1);
    scratch.setColCount(CatalogMasterColumnCount);
    scratch.setRowCount(static_cast<int>(rows.size()) + 1);
    std::array<std::string_view, CatalogUserColumnCount> cells;
    const auto copyRow = [&](int from, int to) {
        for (int col = 0; col < CatalogUserColumnCount; ++col) cells[col] = view.cellView(col, from);
        scratch.setRowCells(to, cells);
    };
    copyRow(0, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) copyRow(rows[i], static_cast<int>(i) + 1);
    for (int col = 0; col < CatalogMasterColumnCount; ++col) {
        const bool inView = col < view.colCount();
        scratch.setColumnHidden(col, col >= CatalogUserColumnCount || (inView && view.isColumnHidden(col)));
        if (inView)
            scratch.setColumnWidth(col, view.columnWidth(col));
    }
}

}  // namespace sv

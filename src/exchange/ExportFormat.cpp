#include "exchange/ExportFormat.h"

#include <array>

#include "catalog/CatalogColumn.h"
#include "exchange/ExportFile.h"
#include "exchange/GridBinFile.h"
#include "playlists/PlaylistFiles.h"
#include "exchange/TableWriters.h"
#include "exchange/XlsWorkbook.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/Paths.h"

namespace sv {

namespace {

constexpr std::array<const char*, 9> Extensions = {".bin", ".csv", ".html", ".m3u", ".pls",
                                                   ".txt", ".xls", ".xml",  ".wpl"};

const char* ExtensionOf(ExchangeFormat format) {
    return Extensions[static_cast<int>(format) - 1];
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

/*
 * Keeps the export forms in one constant table and answers from it which form a filter index or a
 * path means, how it is written and which extension it appends. A format's value is tied to its
 * row's position at compile time, so lookups by format or index are plain array accesses, while a
 * path is matched by walking the rows. The dialog filter and the extension list are built from the
 * same rows on first use and then shared.
 */
#include "exchange/ExportKinds.h"

#include "catalog/CatalogColumn.h"
#include "exchange/ExportFile.h"
#include "exchange/GridBinFile.h"
#include "exchange/TableWriters.h"
#include "exchange/XlsWorkbook.h"
#include "formats/dispatch/FileDispatch.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "playlists/PlaylistReadWrite.h"

namespace sv {

namespace {

using Grid = platform::StringGrid;

// The order matters: it gives the filter indices and the order of the dialog's entries, so a new
// form needs its row and its enum value at matching places. The writers capture nothing, which
// lets them convert to the plain function pointers the row type holds.
constexpr ExportFileRow forms[] = {
    {ExchangeFormat::Bin, ".bin", nullptr, "Binary [*.bin]|*.bin", "mExpBin", &texts::Main_mExpBin,
     NotUtf8Cells::Kept, [](const std::string& path, const Grid& grid) { SaveToBinFile(grid, path); }},
    {ExchangeFormat::Csv, ".csv", nullptr, "Excel Book [*.csv]|*.csv", "mExpCSV", &texts::Main_mExpCSV,
     NotUtf8Cells::Kept,
     [](const std::string& path, const Grid& grid) { WriteExportFile(path, WriteCsvTable(grid)); }},
    {ExchangeFormat::Html, ".html", ".htm", "Web Page [*.htm,*.html]|*.htm;*.html", "mExpHTML",
     &texts::Main_mExpHTML, NotUtf8Cells::Replaced,
     [](const std::string& path, const Grid& grid) {
         // The writer gets the file's name without its folder, and the two columns that together
         // make a row's path.
         WriteExportFile(path, WriteHtmlTable(grid, platform::extractFileName(path),
                                              FileColumns{.folder = ccFilePath, .name = ccFileName}));
     }},
    {ExchangeFormat::M3U, ".m3u", nullptr, "M3U-Playlist [*.m3u]|*.m3u", "mExpM3U", &texts::Main_mExpM3U,
     NotUtf8Cells::Kept,
     [](const std::string& path, const Grid& grid) {
         WriteExportFile(path, WriteM3U(path, CatalogPlaylistEntries(grid)));
     }},
    {ExchangeFormat::Pls, ".pls", nullptr, "PLS-Playlist [*.pls]|*.pls", "mExpPLS", &texts::Main_mExpPLS,
     NotUtf8Cells::Kept,
     [](const std::string& path, const Grid& grid) {
         WriteExportFile(path, WritePLS(CatalogPlaylistEntries(grid)));
     }},
    {ExchangeFormat::Text, ".txt", nullptr, "ASCII-Text [*.txt]|*.txt", "mExpASCII", &texts::Main_mExpASCII,
     NotUtf8Cells::Replaced,
     [](const std::string& path, const Grid& grid) { WriteExportFile(path, WriteTextTable(grid)); }},
    // A book carries every column, the hidden ones too.
    {ExchangeFormat::Xls, ".xls", nullptr, "Excel Book [*.xls]|*.xls", "mExpXLS", &texts::Main_mExpXLS,
     NotUtf8Cells::Refused,
     [](const std::string& path, const Grid& grid) {
         WriteExportFile(path, BuildXlsWorkbook(grid, "Catalog"));
     }},
    {ExchangeFormat::Xml, ".xml", nullptr, "XML-Data [*.xml]|*.xml", "mExpXML", &texts::Main_mExpXML,
     NotUtf8Cells::Replaced,
     [](const std::string& path, const Grid& grid) { WriteExportFile(path, WriteXmlTable(grid)); }},
    {ExchangeFormat::Wpl, ".wpl", nullptr, "WPL-Playlist [*.wpl]|*.wpl", "mExpWPL", &texts::Main_mExpWPL,
     NotUtf8Cells::Kept,
     [](const std::string& path, const Grid& grid) { WriteExportFile(path, WriteWPL(path, grid)); }},
};

// Bin in element 0 must have value 1 and Wpl in element 8 value 9. A row moved or inserted without
// renumbering the enum stops the build instead of sending an export to the wrong writer.
constexpr bool RowsFollowTheirIndices() {
    for (std::size_t i = 0; i < std::size(forms); ++i)
        if (static_cast<std::size_t>(forms[i].format) != i + 1)
            return false;
    return true;
}
static_assert(RowsFollowTheirIndices(), "a form's value is its row's position + 1");

bool CarriesExtension(const ExportFileRow& form, const std::string& extension) {
    // The comparison is exact, so the caller passes the extension in lower case. The second
    // extension is null for forms with just one and is tested first, since a string must not be
    // compared with a null pointer.
    return extension == form.extension || (form.otherExtension && extension == form.otherExtension);
}

}  // namespace

std::span<const ExportFileRow> ExportFileRows() {
    return forms;
}

const ExportFileRow& ExportFormOf(ExchangeFormat format) {
    // There is no range check: the format must be one of the enum's values.
    return forms[static_cast<std::size_t>(format) - 1];
}

const std::string& ExportDialogFilter() {
    static const std::string filter = [] {
        std::string text;
        // Each entry ends in a bar that separates it from the next, so "All Files" can follow the
        // last form directly.
        for (const ExportFileRow& form : forms) text.append(form.filterText).append("|");
        return text + "All Files|*";
    }();
    return filter;
}

int ExportAllFilesIndex() {
    // Filter indices start at 1, so nine forms take 1 to 9 and "All Files" is 10.
    return static_cast<int>(std::size(forms)) + 1;
}

const std::string& ExportExtensionsText() {
    static const std::string text = [] {
        std::string list;
        // The empty list marks the first form, which gets the opening bracket instead of a comma.
        // Only the main extension is listed, so ".htm" does not appear.
        for (const ExportFileRow& form : forms) list.append(list.empty() ? "(" : ", ").append(form.extension);
        return list + ")";
    }();
    return text;
}

std::optional<ExchangeFormat> ExchangeFormatOfIndex(int filterIndex) {
    // The "All Files" entry names no form either, so with nine forms both 0 and 10 give nothing.
    if (filterIndex < 1 || filterIndex >= ExportAllFilesIndex())
        return std::nullopt;
    return forms[filterIndex - 1].format;
}

std::optional<ExchangeFormat> ExchangeFormatOfPath(const std::string& path) {
    const std::string extension = LowerCaseExtension(path);
    // No two forms share an extension, so the order of the rows does not affect the answer.
    for (const ExportFileRow& form : forms)
        if (CarriesExtension(form, extension))
            return form.format;
    return std::nullopt;
}

std::string WithExportExtension(const std::string& path, ExchangeFormat format) {
    const ExportFileRow& form = ExportFormOf(format);
    // Only the comparison is in lower case: "LIST.M3U" comes back for M3U with its capitals kept.
    if (CarriesExtension(form, LowerCaseExtension(path)))
        return path;
    return path + form.extension;
}

}  // namespace sv

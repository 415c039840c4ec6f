/*
 * Writes a grid as CSV, HTML, plain text or XML, each built as one string from the header row
 * down. The CSV writer goes through all columns and quotes fields where needed; the other three
 * first ask VisibleColumns which columns to show and replace what their form can't hold. Nothing
 * is kept between calls and the grid is only read.
 */
#include "exchange/TableWriters.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/Encoding.h"
#include "platform/MarkupText.h"
#include "playlists/PlaylistPath.h"

namespace sv {

namespace {

// Gives grid column numbers, not positions among the visible ones, so they can be used directly to
// read cells.
std::vector<int> VisibleColumns(const platform::StringGrid& grid) {
    std::vector<int> columns;
    for (int col = 0; col < grid.colCount(); ++col)
        if (!grid.isColumnHidden(col))
            columns.push_back(col);
    return columns;
}

bool IsControl(unsigned char c) {
    // Bytes from 0x80 up are not control characters here, so the parts of a multi-byte UTF-8
    // character pass through.
    return c < 0x20 || c == 0x7F;
}

void AppendCsvField(std::string& out, std::string_view field) {
    // Control characters go in quotes, where the import takes them as text.
    const bool quoted =
        std::any_of(
            field.begin(), field.end(),
            [](char c) { return c == ',' || c == '"' || IsControl(static_cast<unsigned char>(c)); }) ||
        (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quoted) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        // A quote inside a quoted field is written twice: a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string WriteCsvTable(const platform::StringGrid& grid) {
    std::string out;
    // Two bytes a cell cover the commas and the CR LF: 3 columns need 2 + 2 = 4 of the 6 reserved.
    // The cast makes the product a std::size_t before it could overflow an int. Added quotes may
    // still make the string grow.
    out.reserve(grid.textMemoryBytes() + static_cast<std::size_t>(grid.rowCount()) * grid.colCount() * 2);
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 0; col < grid.colCount(); ++col) {
            if (col > 0)
                out += ',';
            AppendCsvField(out, grid.cellView(col, row));
        }
        out += "\r\n";
    }
    return out;
}

std::string WriteHtmlTable(const platform::StringGrid& grid, const std::string& title,
                           std::optional<FileColumns> links) {
    const std::vector<int> columns = VisibleColumns(grid);
    std::string out = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\"/>\r\n<title>";
    // Line breaks are not turned into <br/> here, since a title element can't hold other elements.
    AppendMarkupText(out, title, false);
    out += "</title>\r\n</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";
    for (int row = 0; row < grid.rowCount(); ++row) {
        const char* cellTag = row == 0 ? "th" : "td";
        out += "<tr>";
        for (const int col : columns) {
            out += '<';
            out += cellTag;
            out += '>';
            const std::string_view text = grid.cellView(col, row);
            // The folder is read straight from the grid, so it may be hidden; a hidden name column
            // gives no links, as the loop never reaches it.
            const bool linked = row > 0 && links && col == links->name && !text.empty() &&
                                grid.cellView(links->folder, row).starts_with('/');
            if (linked) {
                out += "<a href=\"";
                out += FileUrl(grid.cell(links->folder, row) + std::string(text));
                out += "\">";
                AppendMarkupText(out, text, true);
                out += "</a>";
            } else {
                AppendMarkupText(out, text, true);
            }
            out += "</";
            out += cellTag;
            out += '>';
        }
        out += "</tr>\r\n";
    }
    out += "</table>\r\n</body>\r\n</html>\r\n";
    return out;
}

std::string WriteTextTable(const platform::StringGrid& grid) {
    const std::vector<int> columns = VisibleColumns(grid);
    std::string out;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                out += '\t';
            const std::string text = platform::replaceMalformedUtf8(grid.cellView(columns[i], row));
            for (std::size_t k = 0; k < text.size(); ++k) {
                const char c = text[k];
                // Drops the CR of a CR LF pair, so the LF alone turns into one blank: "a\r\nb"
                // becomes "a b". A CR by itself becomes a blank too.
                if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n')
                    continue;
                out += IsControl(static_cast<unsigned char>(c)) ? ' ' : c;
            }
        }
        out += "\r\n";
    }
    return out;
}

std::string WriteXmlTable(const platform::StringGrid& grid) {
    const std::vector<int> columns = VisibleColumns(grid);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<list>\r\n";
    for (int row = 0; row < grid.rowCount(); ++row) {
        out += "  <record>\r\n";
        for (const int col : columns) {
            const std::string_view text = grid.cellView(col, row);
            // An empty cell gets no element, and the col numbers of the others show which one is
            // absent. A row of empty cells still gives a record.
            if (text.empty())
                continue;
            // The number is the column's place in the grid: with column 1 hidden, the fields are
            // numbered 0, 2 and so on.
            out += "    <field col=\"" + std::to_string(col) + "\">";
            AppendMarkupText(out, text, false);
            out += "</field>\r\n";
        }
        out += "  </record>\r\n";
    }
    out += "</list>\r\n";
    return out;
}

}  // namespace sv

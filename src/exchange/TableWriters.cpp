#include "exchange/TableWriters.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/Encoding.h"

namespace sv {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

std::vector<int> VisibleColumns(const platform::StringGrid& grid) {
    std::vector<int> columns;
    for (int col = 0; col < grid.colCount(); ++col)
        if (!grid.isColumnHidden(col))
            columns.push_back(col);
    return columns;
}

bool IsControl(unsigned char c) {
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
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// Markup text (HTML and XML) is UTF-8 that a strict parser accepts: bytes that
// are no UTF-8 are read as Windows-1252, the five special characters become
// references, and the control characters markup may not hold (all but TAB and
// the line breaks, C1 ones included) and the noncharacters U+FFFE and U+FFFF
// become U+FFFD. With `breaks`, a line break
// (CR LF, CR or LF) is written as <br/>; otherwise as character references.
void AppendMarkupText(std::string& out, std::string_view bytes, bool breaks) {
    const std::string text = platform::toValidUtf8(bytes);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '\t':
                out += c;
                break;
            case '\r':
            case '\n':
                if (breaks) {
                    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                        ++i;
                    out += "<br/>";
                } else {
                    out += c == '\r' ? "&#13;" : "&#10;";
                }
                break;
            default:
                if (IsControl(static_cast<unsigned char>(c))) {
                    out += Replacement;
                } else if (c == '\xC2' && i + 1 < text.size() &&
                           static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
                    out += Replacement;  // U+0080 to U+009F
                    ++i;
                } else if (text.compare(i, 3, "\xEF\xBF\xBE") == 0 ||
                           text.compare(i, 3, "\xEF\xBF\xBF") == 0) {
                    out += Replacement;  // U+FFFE and U+FFFF
                    i += 2;
                } else {
                    out += c;
                }
        }
    }
}

}  // namespace

std::string WriteCsvTable(const platform::StringGrid& grid) {
    std::string out;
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

std::string WriteHtmlTable(const platform::StringGrid& grid, const std::string& title) {
    const std::vector<int> columns = VisibleColumns(grid);
    std::string out = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\"/>\r\n<title>";
    AppendMarkupText(out, title, false);
    out += "</title>\r\n</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";
    for (int row = 0; row < grid.rowCount(); ++row) {
        const char* cellTag = row == 0 ? "th" : "td";
        out += "<tr>";
        for (const int col : columns) {
            out += '<';
            out += cellTag;
            out += '>';
            AppendMarkupText(out, grid.cellView(col, row), true);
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
            const std::string text = platform::toValidUtf8(grid.cellView(columns[i], row));
            for (std::size_t k = 0; k < text.size(); ++k) {
                const char c = text[k];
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
            if (text.empty())
                continue;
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

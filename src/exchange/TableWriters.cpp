#include "exchange/TableWriters.h"

#include <string_view>
#include <vector>

namespace sv {

namespace {

std::vector<int> VisibleColumns(const platform::StringGrid& grid) {
    std::vector<int> columns;
    for (int col = 0; col < grid.colCount(); ++col)
        if (!grid.isColumnHidden(col))
            columns.push_back(col);
    return columns;
}

void AppendCsvField(std::string& out, std::string_view field) {
    const bool quoted = field.find_first_of(",\"\r\n") != std::string_view::npos ||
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

// Markup text: the five special characters as references; with `breaks`, a
// line break (CR LF, CR or LF) as <br>.
void AppendEscaped(std::string& out, std::string_view text, bool breaks) {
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
            case '\r':
            case '\n':
                if (breaks) {
                    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                        ++i;
                    out += "<br>";
                } else {
                    out += c == '\r' ? "&#13;" : "&#10;";
                }
                break;
            default:
                // Control characters have no place in XML 1.0 text.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                    out += c;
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
    std::string out = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>";
    AppendEscaped(out, title, false);
    out += "</title>\r\n</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";
    for (int row = 0; row < grid.rowCount(); ++row) {
        const char* cellTag = row == 0 ? "th" : "td";
        out += "<tr>";
        for (const int col : columns) {
            out += '<';
            out += cellTag;
            out += '>';
            AppendEscaped(out, grid.cellView(col, row), true);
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
            const std::string_view text = grid.cellView(columns[i], row);
            for (std::size_t k = 0; k < text.size(); ++k) {
                const char c = text[k];
                if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n')
                    continue;
                out += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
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
            AppendEscaped(out, text, false);
            out += "</field>\r\n";
        }
        out += "  </record>\r\n";
    }
    out += "</list>\r\n";
    return out;
}

}  // namespace sv

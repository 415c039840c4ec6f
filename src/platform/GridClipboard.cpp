/*
 * Turns a block of cells into tab-separated text and back. Encoding quotes a cell only when it
 * would otherwise be misread; decoding walks the text once with an index and collects characters
 * into a cell, cells into a row and rows into the block. The two halves must stay matched:
 * whatever decoding treats as special has to be quoted by encoding.
 */
#include "platform/GridClipboard.h"

namespace sv::platform {
namespace {

// A quote further inside, as in 5" pipe, needs no quoting, because decoding lets a quote open a
// cell at its start only.
bool needsQuotes(std::string_view cell) {
    return cell.find_first_of("\t\r\n") != std::string_view::npos || (!cell.empty() && cell.front() == '"');
}

void appendCell(std::string& out, std::string_view cell) {
    if (!needsQuotes(cell)) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string encodeClipboardText(const ClipboardBlock& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += '\t';
            appendCell(out, row[c]);
        }
        // A row without cells also becomes a bare line break, which decoding reads as a row of one
        // empty cell.
        out += '\n';
    }
    return out;
}

ClipboardBlock decodeClipboardText(std::string_view text) {
    ClipboardBlock rows;
    std::vector<std::string> row;
    std::string cell;
    std::size_t i = 0;
    bool rowOpen = false;
    // False once the cell has text or a closed quoted part, so later quotes are plain text: "a"b"
    // reads as ab".
    bool cellStart = true;
    while (i < text.size()) {
        rowOpen = true;
        if (cellStart && text[i] == '"') {
            cellStart = false;
            // A quoted cell runs to the quote that is not doubled; an unterminated
            // one takes the rest of the text.
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
            }
            continue;
        }
        const char c = text[i++];
        cellStart = true;
        if (c == '\t') {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n' || (c == '\r' && i < text.size() && text[i] == '\n')) {
            // A CR without a LF after it does not get here; it stays in the cell as text.
            if (c == '\r')
                ++i;
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            rowOpen = false;
        } else {
            cell += c;
            cellStart = false;
        }
    }
    if (rowOpen) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace sv::platform

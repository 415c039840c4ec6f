#pragma once
// The table forms of the export, each as the file's bytes. CSV keeps every
// column at its position, hidden ones included, and every cell's bytes as they
// are, so that the table import reads it back cell for cell; HTML, text and
// XML are for reading and show the columns the grid shows. They are valid
// UTF-8: a byte that is no UTF-8 (a file name from elsewhere) is written as
// U+FFFD. Every form holds the header row first.
#include <optional>
#include <string>

#include "platform/StringGrid.h"

namespace sv {

// RFC 4180: CR LF after every record; fields with commas, quotes, line breaks,
// other control characters or outer blanks are quoted, with quotes doubled.
std::string WriteCsvTable(const platform::StringGrid& grid);
// The cells that name a row's file: its folder (with its trailing '/') and name.
struct FileColumns {
    int folder;
    int name;
};

// A web page with one table, also well-formed XML; texts escaped, line breaks
// as <br/>, control characters other than TAB as U+FFFD. With `links`, the
// name cell of each data row whose folder is a full path links to the file
// through a file URL of the path's own bytes, so a name shown with U+FFFD
// still opens its file.
std::string WriteHtmlTable(const platform::StringGrid& grid, const std::string& title,
                           std::optional<FileColumns> links = std::nullopt);
// One line per row, cells separated by TAB; line breaks, TABs and other
// control characters inside cells become blanks.
std::string WriteTextTable(const platform::StringGrid& grid);
// <list> of <record> elements, each with a <field col="n"> per non-empty cell;
// line breaks as character references, other control characters but TAB as
// U+FFFD (XML 1.0 cannot hold them).
std::string WriteXmlTable(const platform::StringGrid& grid);

}  // namespace sv

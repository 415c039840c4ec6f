#pragma once
// The table forms of the export, each as the file's bytes (UTF-8). CSV keeps
// every column at its position, hidden ones included, so that the table import
// reads it back cell for cell; HTML, text and XML are for reading and show the
// columns the grid shows. Every form holds the header row first.
#include <string>

#include "platform/StringGrid.h"

namespace sv {

// RFC 4180: CR LF after every record; fields with commas, quotes, line breaks
// or outer blanks are quoted, with quotes doubled.
std::string WriteCsvTable(const platform::StringGrid& grid);
// A web page with one table; texts escaped, line breaks as <br>.
std::string WriteHtmlTable(const platform::StringGrid& grid, const std::string& title);
// One line per row, cells separated by TAB; breaks and TABs inside cells become blanks.
std::string WriteTextTable(const platform::StringGrid& grid);
// <list> of <record> elements, each with a <field col="n"> per non-empty cell.
std::string WriteXmlTable(const platform::StringGrid& grid);

}  // namespace sv

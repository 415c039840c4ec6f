#pragma once
// Tab-separated clipboard text of a block of cells, as spreadsheets exchange it:
// cells separated by tabs, rows by line breaks. A cell holding a tab, a line
// break or a leading quote is quoted ("..." with inner quotes doubled), so that
// multi-line cells such as lyrics survive a copy and paste unchanged.
#include <string>
#include <string_view>
#include <vector>

namespace sv::platform {

using ClipboardBlock = std::vector<std::vector<std::string>>;

std::string encodeClipboardText(const ClipboardBlock& rows);

// Reads "\n" and "\r\n" line ends; a final line break ends the last row
// instead of starting an empty one.
ClipboardBlock decodeClipboardText(std::string_view text);

}  // namespace sv::platform

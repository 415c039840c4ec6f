/*
 * Writes a list of paths as grid text: a size line, the column widths, the header row, then eight
 * cell lines for each file that exists. Files the caller's check does not find go to a separate
 * list, and their row numbers stay unused.
 */
#include "player/ConvertList.h"

#include <array>

#include "platform/Paths.h"

namespace sv {

namespace {

// As the grid text writer keeps a cell on one line.
std::string OneLineCell(std::string text) {
    // A raw line break would end the cell's line early; each is replaced by one other byte, so the
    // text keeps its length.
    for (char& c : text) {
        if (c == '\r')
            c = '\x09';
        else if (c == '\n')
            c = '\x08';
    }
    return text;
}

}  // namespace

std::string ConvertFormatText(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(ConvertTargets)))
        return {};
    return ConvertTargets[index].format;
}

ConvertList BuildConvertList(const std::vector<std::string>& paths,
                             const std::function<bool(const std::string&)>& fileExists) {
    ConvertList list;
    std::string& text = list.text;
    auto line = [&text](const std::string& content) {
        text += content;
        text += "\r\n";
    };
    // Three paths give "8,4": eight columns, and three rows plus the header.
    line("8," + std::to_string(paths.size() + 1));
    static constexpr std::array<int, 8> widths = {38, 159, 125, 55, 60, 42, 60, 68};
    for (size_t col = 0; col < widths.size(); ++col)
        line("cw " + std::to_string(col) + "," + std::to_string(widths[col]));
    static constexpr std::array<const char*, 8> headers = {
        "#", "File Name", "File Folder", "Duration", "Size (MB)", "BitRate", "SampleRate", "Channel"};
    for (size_t col = 0; col < headers.size(); ++col) line(std::to_string(col) + ",0," + headers[col]);
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        if (!fileExists(path)) {
            list.missing.push_back(path);
            continue;
        }
        ++list.existing;
        // The number comes from the path's position, not from `existing`: with the second of three
        // files missing, rows 1 and 3 are written.
        const std::string row = std::to_string(i + 1);
        line("0," + row + "," + row + ".");
        line("1," + row + "," + OneLineCell(platform::extractFileName(path)));
        line("2," + row + "," + OneLineCell(platform::extractFilePath(path)));
        // The five remaining columns are written as empty cells, so a row has a line for each of
        // the eight columns.
        for (int col = 3; col < 8; ++col) line(std::to_string(col) + "," + row + ",");
    }
    return list;
}

}  // namespace sv

/*
 * Gives catalog rows the colour that belongs to their file name's extension, or takes the colours
 * away. ColorCatalogRows walks the data rows, asks HighlightTypeOf for each name's type and uses
 * that type as the index into the colours.
 */
#include "catalog/ColorHighlighting.h"

#include "catalog/CatalogColumn.h"
#include "formats/dispatch/FileTypes.h"

namespace sv {

namespace {

// Only `text` is folded, and only A to Z; `lower` must already be in lower case.
bool EqualsLowerCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char folded = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (folded != lower[i])
            return false;
    }
    return true;
}

// Moves the bar only in steps of at least three percent.
constexpr int MinProgressStep = 3;

}  // namespace

AudioFileType HighlightTypeOf(std::string_view fileName) {
    const size_t dot = fileName.find_last_of('.');
    if (dot == std::string_view::npos)
        return aftMp3;
    const std::string_view extension = fileName.substr(dot);
    for (const FileTypeRow& row : FileTypeRows())
        for (std::string_view mask : row.masks)
            if (!mask.empty() && EqualsLowerCase(extension, mask.substr(1)))
                return row.type;
    return aftMp3;
}

void ColorCatalogRows(platform::StringGrid& sg, bool enable, const HighlightColors& colors,
                      const std::function<void(int percent)>& progress) {
    const int n = sg.rowCount();
    int shown = 0;
    for (int row = 1; row < n; ++row) {
        if (enable)
            sg.setRowColor(row, colors[static_cast<size_t>(HighlightTypeOf(sg.cellView(ccFileName, row)))]);
        else
            sg.clearRowColor(row);
        if (progress) {
            // n counts the header row too, so the result stays below 100: with n = 201, row 7
            // gives 3 and is the first reported.
            const int percent = static_cast<int>(static_cast<long long>(row) * 100 / n);
            if (percent >= shown + MinProgressStep) {
                shown = percent;
                progress(percent);
            }
        }
    }
}

}  // namespace sv

/*
 * Turns the size, bit rate and duration cells of the selected rows into one line of text.
 * SelectionTotalsText tries the detailed summary first and falls back to a plain count when
 * SummaryText returns an empty string, which is its sign for "cannot be told". The cells are
 * parsed from their displayed text, so a change to how the grid writes them must be matched here.
 */
#include "catalog/SelectionTotals.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CellTexts.h"
#include "platform/Duration.h"
#include "platform/TextFormat.h"

namespace sv {

namespace {

constexpr std::size_t kSizeUnitLength = 3;  // " MB"

// A size cell without its unit, as a number; nothing when it does not read.
std::optional<double> SizeOf(std::string_view text, char decimalSeparator) {
    // "4.25 MB" becomes "4.25". Text shorter than the unit becomes empty; without the test the
    // unsigned subtraction would wrap around.
    text = text.substr(0, text.size() >= kSizeUnitLength ? text.size() - kSizeUnitLength : 0);
    try {
        return StrToFloatAnySeparator(text, decimalSeparator);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

// Outer spaces are dropped, then the whole rest must be one integer: " 320 " gives 320, while "320
// kbps", a blank cell or a number too large for long long gives nothing.
std::optional<long long> BitrateOf(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, last - first + 1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Needs at least one row, since the average divides by the row count; the caller checks that.
std::string SummaryText(const platform::StringGrid& sg, std::span<const int> rows,
                        const SelectionTotalsTexts& texts, char decimalSeparator) {
    const SelectionTotalsTexts english;
    // The separator that reads the cells also writes the result.
    const platform::FormatSettings settings{.decimalSeparator = std::string(1, decimalSeparator)};
    if (rows.size() == 1) {
        const int row = rows.front();
        if (sg.cellView(ccFileSize, row).empty())
            return {};
        const auto size = SizeOf(sg.cellView(ccFileSize, row), decimalSeparator);
        const auto bitrate = BitrateOf(sg.cellView(ccBitrate, row));
        if (!size || !bitrate)
            return {};
        return platform::formatLocalized(texts.summaryOne, english.summaryOne,
                                         {*size, sg.cellView(ccDuration, row), *bitrate}, settings);
    }
    double sizes = 0;
    long long bitrates = 0;
    long long seconds = 0;
    for (const int row : rows) {
        const auto size = SizeOf(sg.cellView(ccFileSize, row), decimalSeparator);
        const auto bitrate = BitrateOf(sg.cellView(ccBitrate, row));
        if (!size || !bitrate)
            return {};
        sizes += *size;
        bitrates += *bitrate;
        // Minutes and seconds, a part that does not read counting as 0.
        seconds += platform::readLenientDuration(sg.cellView(ccDuration, row));
    }
    // A plain mean per row, not weighted by length, with the fraction cut off: 320, 192 and 128
    // sum to 640, and 640 / 3 gives 213.
    const long long average = bitrates / static_cast<long long>(rows.size());
    return platform::formatLocalized(
        texts.summary, english.summary,
        {static_cast<long long>(rows.size()), sizes, platform::hoursDurationText(seconds), average},
        settings);
}

}  // namespace

std::string SelectionTotalsText(const platform::StringGrid& sg, std::span<const int> rows,
                                const SelectionTotalsTexts& texts, char decimalSeparator) {
    if (!rows.empty()) {
        std::string summary = SummaryText(sg, rows, texts, decimalSeparator);
        if (!summary.empty())
            return summary;
    }
    // An empty catalog still has a row that can be selected, so it is counted as 0.
    const std::size_t count = IsCatalogEmpty(sg) ? 0 : rows.size();
    return std::to_string(count) + " " + texts.countText;
}

}  // namespace sv

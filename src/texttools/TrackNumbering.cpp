/*
 * Computes runs of numbers and writes them into a grid column, or builds the counter text that
 * goes into a file name template. NumberTrackCells first takes the rows from TrackNumberRows, then
 * asks TrackNumberTexts for exactly as many texts, so one index serves both lists.
 */
#include "texttools/TrackNumbering.h"

#include <charconv>

#include "texttools/CounterNumbers.h"

namespace sv {

std::vector<std::string> TrackNumberTexts(int64_t start, int64_t step, int count, bool leadingZeros) {
    const int width = leadingZeros ? CounterPadWidth({start, step, 1}, count) : 0;
    std::vector<std::string> texts;
    // A negative count would turn into a huge size_t, so it is raised to 0; the loop then adds
    // nothing.
    texts.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) texts.push_back(PaddedNumber(start + step * i, width));
    return texts;
}

std::vector<int> TrackNumberRows(const platform::StringGrid& grid) {
    std::vector<int> rows;
    const std::vector<int> selected = grid.selectedRows();
    int first = 1;
    int last = grid.rowCount() - 1;
    // Rows between the ends are numbered even when not selected: rows 2, 3 and 7 give 2 to 7.
    // Otherwise numbering starts below the heading row 0, and a grid with only that row gives no
    // rows.
    if (selected.size() > 1) {
        first = selected.front();
        last = selected.back();
    }
    for (int row = first; row <= last; ++row) rows.push_back(row);
    return rows;
}

void NumberTrackCells(platform::StringGrid& grid, int column, int64_t start, int64_t step,
                      bool leadingZeros) {
    const std::vector<int> rows = TrackNumberRows(grid);
    const std::vector<std::string> texts =
        TrackNumberTexts(start, step, static_cast<int>(rows.size()), leadingZeros);
    grid.beginUndoGroup();
    for (size_t i = 0; i < rows.size(); ++i) grid.editCell(column, rows[i], texts[i]);
    grid.endUndoGroup();
}

std::optional<int64_t> NumberFieldValue(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12a" is refused, as are a leading blank or plus sign and
    // numbers beyond 32 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string CounterText(std::string_view startText, std::string_view stepText, bool leadingZeros) {
    std::string counter = "%#[";
    counter.append(startText).append(",").append(stepText).append(leadingZeros ? ",1]" : ",0]");
    return counter;
}

std::string AddCounterToTemplate(std::string_view templateText, int caret, bool allSelected,
                                 std::string_view counter) {
    if (templateText.empty())
        return std::string(counter);
    // With everything selected the caret may also stand at 0, so that case is told apart and the
    // counter goes after the template.
    if (caret == 0 && !allSelected)
        return std::string(counter).append(" - ").append(templateText);
    return std::string(templateText).append(" - ").append(counter);
}

}  // namespace sv

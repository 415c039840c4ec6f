#pragma once
// Consecutive track numbers for the tag grids, and the counter that numbers
// new file names instead.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

// The texts for `count` rows: start, start + step, ...; with leading zeros all
// as wide as start + step * count - 1.
std::vector<std::string> TrackNumberTexts(int64_t start, int64_t step, int count, bool leadingZeros);

// From the first to the last selected row; a selection of one row numbers every data row.
std::vector<int> TrackNumberRows(const platform::StringGrid& grid);

// Writes the numbers into `column` of those rows as one undoable user edit.
void NumberTrackCells(platform::StringGrid& grid, int column, int64_t start, int64_t step, bool leadingZeros);

// A whole number typed into a numbering field; none when it is empty or no number.
std::optional<int64_t> NumberFieldValue(std::string_view text);

// "%#[start,step,1]" (or ",0]" without leading zeros), the texts as typed.
std::string CounterText(std::string_view startText, std::string_view stepText, bool leadingZeros);

// The template with the counter put at one of its ends: before it when the
// caret is at its start (and not all of it is selected), else after it, joined
// by " - ". `caret` counts characters.
std::string AddCounterToTemplate(std::string_view templateText, int caret, bool allSelected,
                                 std::string_view counter);

}  // namespace sv

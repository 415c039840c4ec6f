#pragma once
// The totals of the selected catalog rows that the status bar shows: how
// many, their size, their length and their average bit rate.
#include <span>
#include <string>

#include "platform/StringGrid.h"

namespace sv {

// The three texts in the current language, with their English defaults.
struct SelectionTotalsTexts {
    std::string summary = "%d items selected (%f MB selected, %s total length, %d kbps in average)";
    std::string summaryOne = "1 item selected (%f MB selected, %s length, %d kbps)";
    std::string countText = "items selected";
};

// The text for the selected data rows `rows` (ascending) of the catalog view.
// A size or bit rate that does not read leaves only the count; so does an
// empty size cell of a single row. Sizes are summed in double precision, so
// that a large selection does not drift.
std::string SelectionTotalsText(const platform::StringGrid& sg, std::span<const int> rows,
                                const SelectionTotalsTexts& texts, char decimalSeparator);

}  // namespace sv

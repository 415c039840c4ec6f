#pragma once
// The arithmetic of column widths that fit their texts: which rows a grid
// measures, which of the measured widths stands for a column, and how the
// columns share the width of their view.
#include <span>
#include <vector>

namespace sv::platform {

// What a column asks for: its header whole, and the width of its texts
// (already capped by the caller).
struct ColumnNeed {
    int header = 0;
    int content = 0;
};

// The rows to measure among `first` to `last`: every one of them when they
// are at most `count`, else `count` rows spread evenly from the first to the
// last, so that a million rows cost what a few hundred do.
std::vector<int> SampleRows(int first, int last, int count);

// The width that nine in ten of `widths` stay within: one odd long text does
// not widen the column for the others. 0 for none.
int TypicalWidth(std::vector<int> widths);

// The widths that fill `available` pixels. Columns narrower together share
// the room left over in proportion to their texts, so the columns with the
// most text get the room (columns without texts share it by their headers
// only when no column has a text). Columns wider together give way from the
// widest down: the longest texts are cut first, all to the same width, but
// none below `readable` pixels of its text and no header is cut; where even
// that does not fit, the view scrolls.
std::vector<int> SpreadOverWidth(std::span<const ColumnNeed> needs, int available, int readable);

}  // namespace sv::platform

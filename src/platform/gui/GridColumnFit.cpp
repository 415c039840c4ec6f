#include "platform/gui/GridColumnFit.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace sv::platform {
namespace {

int Natural(const ColumnNeed& need) {
    return std::max(need.header, need.content);
}

// The column's width under a common `cap` on its texts: never narrower than
// its header, nor than `readable` of its text.
int UnderCap(const ColumnNeed& need, int cap, int readable) {
    return std::max({need.header, std::min(need.content, readable), std::min(Natural(need), cap)});
}

int64_t WidthUnderCap(std::span<const ColumnNeed> needs, int cap, int readable) {
    int64_t total = 0;
    for (const ColumnNeed& need : needs) total += UnderCap(need, cap, readable);
    return total;
}

}  // namespace

std::vector<int> SampleRows(int first, int last, int count) {
    std::vector<int> rows;
    if (last < first || count <= 0)
        return rows;
    const int64_t span = int64_t{last} - first + 1;
    if (span <= count) {
        rows.resize(static_cast<size_t>(span));
        std::iota(rows.begin(), rows.end(), first);
        return rows;
    }
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(first + static_cast<int>(count == 1 ? 0 : (span - 1) * i / (count - 1)));
    return rows;
}

int TypicalWidth(std::vector<int> widths) {
    if (widths.empty())
        return 0;
    const size_t at = (widths.size() * 9 + 9) / 10 - 1;
    std::nth_element(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(at), widths.end());
    return widths[at];
}

std::vector<int> SpreadOverWidth(std::span<const ColumnNeed> needs, int available, int readable) {
    std::vector<int> widths;
    widths.reserve(needs.size());
    for (const ColumnNeed& need : needs) widths.push_back(Natural(need));
    const int64_t asked = std::accumulate(widths.begin(), widths.end(), int64_t{0});
    if (needs.empty() || available <= 0 || asked == available)
        return widths;

    if (asked < available) {
        // The room goes to the texts; only a grid without any shares it by its headers.
        int64_t weights = 0;
        for (const ColumnNeed& need : needs) weights += need.content;
        const bool byText = weights > 0;
        if (!byText)
            weights = asked;
        const int64_t extra = available - asked;
        int64_t given = 0;
        for (size_t i = 0; i < needs.size(); ++i) {
            const int64_t share = weights > 0 ? extra * (byText ? needs[i].content : widths[i]) / weights : 0;
            widths[i] += static_cast<int>(share);
            given += share;
        }
        // What the rounding left goes a pixel at a time to the first columns that take a share.
        for (size_t i = 0; given < extra; i = (i + 1) % widths.size())
            if (!byText || needs[i].content > 0) {
                ++widths[i];
                ++given;
            }
        return widths;
    }

    // The widest cap under which the columns still fit; none narrower than what
    // is left at the smallest cap, where the view scrolls instead.
    int low = 0;
    int high = *std::max_element(widths.begin(), widths.end());
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (WidthUnderCap(needs, middle, readable) <= available)
            low = middle;
        else
            high = middle - 1;
    }
    int64_t used = 0;
    for (size_t i = 0; i < needs.size(); ++i) {
        widths[i] = UnderCap(needs[i], low, readable);
        used += widths[i];
    }
    // The pixels short of the next cap go to the columns the cap cut.
    for (size_t i = 0; i < needs.size() && used < available; ++i)
        if (widths[i] == low && Natural(needs[i]) > low) {
            ++widths[i];
            ++used;
        }
    return widths;
}

}  // namespace sv::platform

#include "platform/gui/GridColumnFit.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace sv::platform {
namespace {

int Natural(const ColumnNeed& need) {
    return std::max(need.header, need.content);
}

// Each column at most `cap` wide, never narrower than its header.
int64_t WidthUnderCap(std::span<const ColumnNeed> needs, int cap) {
    int64_t total = 0;
    for (const ColumnNeed& need : needs) total += std::max(need.header, std::min(Natural(need), cap));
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

std::vector<int> SpreadOverWidth(std::span<const ColumnNeed> needs, int available) {
    std::vector<int> widths;
    widths.reserve(needs.size());
    for (const ColumnNeed& need : needs) widths.push_back(Natural(need));
    const int64_t asked = std::accumulate(widths.begin(), widths.end(), int64_t{0});
    if (needs.empty() || available <= 0 || asked == available)
        return widths;

    if (asked < available) {
        const int64_t extra = available - asked;
        int64_t given = 0;
        for (int& width : widths) {
            const int64_t share = asked > 0 ? extra * width / asked : 0;
            width += static_cast<int>(share);
            given += share;
        }
        // What the rounding left goes a pixel at a time to the first columns.
        for (size_t i = 0; given < extra; ++given, i = (i + 1) % widths.size()) ++widths[i];
        return widths;
    }

    int64_t headers = 0;
    for (const ColumnNeed& need : needs) headers += need.header;
    if (headers >= available) {
        for (size_t i = 0; i < needs.size(); ++i) widths[i] = needs[i].header;
        return widths;
    }
    // The widest cap under which the columns still fit.
    int low = 0;
    int high = *std::max_element(widths.begin(), widths.end());
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (WidthUnderCap(needs, middle) <= available)
            low = middle;
        else
            high = middle - 1;
    }
    int64_t used = 0;
    for (size_t i = 0; i < needs.size(); ++i) {
        widths[i] = std::max(needs[i].header, std::min(Natural(needs[i]), low));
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

#include "catalog/CatalogSort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/CatalogColumn.h"
#include "platform/Duration.h"
#include "platform/LargeBlocks.h"
#include "platform/TextCase.h"

namespace sv {

namespace {

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Ties keep their order in both directions; cells without a number come first.
template <typename Key, typename Less>
std::vector<int> StableOrder(std::vector<Key>& keys, platform::SortOrder order, Less less) {
    std::vector<int> rows(keys.size());
    std::iota(rows.begin(), rows.end(), 1);
    const auto key = [&](int row) -> const Key& { return keys[static_cast<std::size_t>(row - 1)]; };
    if (order == platform::SortOrder::Ascending)
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return less(key(a), key(b)); });
    else
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return less(key(b), key(a)); });
    return rows;
}

// The distinct texts of a column and, for each data row, the index of its text
// among them. A catalog repeats its artists, albums and genres: each distinct
// text is collated once. A text is named by the first row holding it and read
// from the grid where it lies, so that no copy or view of a million titles is
// held; an open table of indices, without a node per text.
struct ColumnTexts {
    std::vector<int> firstRow;
    std::vector<int> ofRow;
};

ColumnTexts DistinctTexts(const platform::StringGrid& sg, int column, int rows) {
    ColumnTexts texts;
    texts.ofRow.resize(static_cast<std::size_t>(rows));
    // At most two thirds full.
    std::vector<int, platform::LargeBlockAllocator<int>> slots(
        std::bit_ceil(static_cast<std::size_t>(rows) * 3 / 2 + 2), -1);
    const std::size_t mask = slots.size() - 1;
    const std::hash<std::string_view> hash;
    const auto textOf = [&](int index) {
        return sg.cellView(column, texts.firstRow[static_cast<std::size_t>(index)]);
    };
    for (int r = 1; r <= rows; ++r) {
        const std::string_view text = sg.cellView(column, r);
        std::size_t slot = hash(text) & mask;
        while (slots[slot] >= 0 && textOf(slots[slot]) != text) slot = (slot + 1) & mask;
        if (slots[slot] < 0) {
            slots[slot] = static_cast<int>(texts.firstRow.size());
            texts.firstRow.push_back(r);
        }
        texts.ofRow[static_cast<std::size_t>(r - 1)] = slots[slot];
    }
    return texts;
}

// The rows by the rank of their texts, in one counting pass: rows of one rank
// keep their order in both directions.
std::vector<int> OrderByRank(const std::vector<int>& rankOfText, const std::vector<int>& textOfRow,
                             platform::SortOrder order) {
    const std::size_t ranks =
        rankOfText.empty()
            ? 0
            : static_cast<std::size_t>(*std::max_element(rankOfText.begin(), rankOfText.end()) + 1);
    std::vector<int> start(ranks + 1, 0);
    const auto slotOf = [&](int text) {
        const int rank = rankOfText[static_cast<std::size_t>(text)];
        return static_cast<std::size_t>(
            order == platform::SortOrder::Ascending ? rank : static_cast<int>(ranks) - 1 - rank);
    };
    for (const int text : textOfRow) ++start[slotOf(text) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<int> rows(textOfRow.size());
    for (std::size_t r = 0; r < textOfRow.size(); ++r)
        rows[static_cast<std::size_t>(start[slotOf(textOfRow[r])]++)] = static_cast<int>(r) + 1;
    return rows;
}

bool NumberLess(double a, double b) {
    if (std::isnan(a))
        return !std::isnan(b);
    return !std::isnan(b) && a < b;
}

}  // namespace

CatalogSortStyle SortStyleOf(int column) {
    switch (column) {
        case ccTrack:
        case ccRating:
        case ccBitrate:
        case ccFileSize:
            return CatalogSortStyle::Number;
        case ccDuration:
            return CatalogSortStyle::Duration;
        default:
            return CatalogSortStyle::Text;
    }
}

double LeadingNumber(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos)
        return kNoNumber;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    double value = 0;
    bool digits = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        digits = true;
    }
    if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') && IsDigit(text[i + 1])) {
        double scale = 0.1;
        for (++i; i < text.size() && IsDigit(text[i]); ++i, scale /= 10) value += (text[i] - '0') * scale;
        digits = true;
    }
    if (!digits)
        return kNoNumber;
    return negative ? -value : value;
}

double DurationSeconds(std::string_view text) {
    const std::optional<int64_t> seconds = platform::readDuration(text);
    return seconds ? static_cast<double>(*seconds) : kNoNumber;
}

std::vector<int> CatalogSortOrder(const platform::StringGrid& sg, int column, platform::SortOrder order) {
    const int rows = std::max(0, sg.rowCount() - 1);
    const CatalogSortStyle style = SortStyleOf(column);
    if (style == CatalogSortStyle::Text) {
        ColumnTexts texts = DistinctTexts(sg, column, rows);
        const std::vector<int> ranks = platform::caselessSortRanks(
            texts.firstRow.size(),
            [&](std::size_t text) { return sg.cellView(column, texts.firstRow[text]); });
        texts.firstRow = {};
        return OrderByRank(ranks, texts.ofRow, order);
    }
    std::vector<double> keys(static_cast<std::size_t>(rows));
    for (int r = 1; r <= rows; ++r) {
        const std::string_view text = sg.cellView(column, r);
        keys[static_cast<std::size_t>(r - 1)] =
            style == CatalogSortStyle::Duration ? DurationSeconds(text) : LeadingNumber(text);
    }
    return StableOrder(keys, order, NumberLess);
}

}  // namespace sv

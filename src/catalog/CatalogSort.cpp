#include "catalog/CatalogSort.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "catalog/CatalogColumn.h"
#include "platform/Duration.h"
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

// The place of each row's text among the column's distinct texts in the
// user's order, texts that collate alike sharing one. A catalog repeats its
// artists, albums and genres: each distinct text is collated once.
std::vector<int> TextRanks(const platform::StringGrid& sg, int column, int rows) {
    std::unordered_map<std::string_view, int> idOf;
    std::vector<std::string_view> distinct;
    std::vector<int> ids(static_cast<std::size_t>(rows));
    for (int r = 1; r <= rows; ++r) {
        const auto [it, added] = idOf.try_emplace(sg.cellView(column, r), static_cast<int>(distinct.size()));
        if (added)
            distinct.push_back(it->first);
        ids[static_cast<std::size_t>(r - 1)] = it->second;
    }
    std::vector<std::wstring> keys(distinct.size());
    for (std::size_t i = 0; i < distinct.size(); ++i) keys[i] = platform::caselessSortKey(distinct[i]);
    std::vector<int> byKey(distinct.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    std::vector<int> rankOf(distinct.size());
    for (std::size_t i = 0, rank = 0; i < byKey.size(); ++i) {
        if (i > 0 && keys[static_cast<std::size_t>(byKey[i])] != keys[static_cast<std::size_t>(byKey[i - 1])])
            ++rank;
        rankOf[static_cast<std::size_t>(byKey[i])] = static_cast<int>(rank);
    }
    for (int& id : ids) id = rankOf[static_cast<std::size_t>(id)];
    return ids;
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
        std::vector<int> ranks = TextRanks(sg, column, rows);
        return StableOrder(ranks, order, std::less<>());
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

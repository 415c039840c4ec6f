#include "exchange/DuplicateSearch.h"

#include <sys/stat.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <string_view>

#include "platform/TextCase.h"

namespace sv {

namespace {

using platform::StringGrid;

// The runs of two or more equal values, each as the indices of its values in
// ascending order, the runs in the values' caseless sorted order. Sorting by
// the comparison key and then by index puts equal values side by side whatever
// their case, so the case-sensitive mode finds every pair too; only the runs
// are ordered by the locale's collation, which keeps the sort itself quick.
std::vector<std::vector<int>> EqualValueRuns(const std::vector<std::string_view>& values,
                                             bool caseSensitive) {
    std::vector<std::string> folded;
    if (!caseSensitive) {
        folded.reserve(values.size());
        for (std::string_view value : values) folded.push_back(platform::foldCaseKey(value));
    }
    const auto key = [&](int i) -> std::string_view {
        return caseSensitive ? values[static_cast<size_t>(i)]
                             : std::string_view(folded[static_cast<size_t>(i)]);
    };
    std::vector<int> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int byKey = key(a).compare(key(b));
        return byKey != 0 ? byKey < 0 : a < b;
    });

    std::vector<std::vector<int>> runs;
    for (size_t first = 0; first < order.size();) {
        size_t end = first + 1;
        while (end < order.size() && key(order[end]) == key(order[first])) ++end;
        if (end - first >= 2)
            runs.emplace_back(order.begin() + static_cast<std::ptrdiff_t>(first),
                              order.begin() + static_cast<std::ptrdiff_t>(end));
        first = end;
    }

    struct RunOrder {
        std::wstring collation;
        std::string_view key;
        size_t run;
    };
    std::vector<RunOrder> byCollation;
    byCollation.reserve(runs.size());
    for (size_t r = 0; r < runs.size(); ++r)
        byCollation.push_back({platform::caselessSortKey(values[static_cast<size_t>(runs[r].front())]),
                               key(runs[r].front()), r});
    std::sort(byCollation.begin(), byCollation.end(), [](const RunOrder& a, const RunOrder& b) {
        if (a.collation != b.collation)
            return a.collation < b.collation;
        return a.key < b.key;
    });
    std::vector<std::vector<int>> sorted;
    sorted.reserve(runs.size());
    for (const RunOrder& entry : byCollation) sorted.push_back(std::move(runs[entry.run]));
    return sorted;
}

// Each run becomes one group of `out`; the mark flips from group to group.
void AppendGroups(const std::vector<std::vector<int>>& runs, const std::vector<int>& catalogRows, bool& mark,
                  DuplicateList& out) {
    for (const std::vector<int>& run : runs) {
        for (int member : run) out.push_back({catalogRows[static_cast<size_t>(member)], mark});
        mark = !mark;
    }
}

// The first pass over the rows `compared` admits.
template <typename Compared>
DuplicateList FindDuplicatesAmong(const StringGrid& catalog, int column, bool caseSensitive,
                                  Compared compared) {
    std::vector<std::string_view> values;
    std::vector<int> rows;
    values.reserve(static_cast<size_t>(catalog.rowCount()));
    rows.reserve(static_cast<size_t>(catalog.rowCount()));
    for (int row = 1; row < catalog.rowCount(); ++row) {
        if (!compared(row))
            continue;
        values.push_back(catalog.cellView(column, row));
        rows.push_back(row);
    }
    DuplicateList list;
    bool mark = true;
    AppendGroups(EqualValueRuns(values, caseSensitive), rows, mark, list);
    return list;
}

}  // namespace

DuplicateList FindDuplicatesInColumn(const StringGrid& catalog, int column, bool caseSensitive) {
    return FindDuplicatesAmong(catalog, column, caseSensitive, [](int) { return true; });
}

DuplicateList RefineDuplicatesByColumn(const StringGrid& catalog, int column, bool caseSensitive,
                                       const DuplicateList& current) {
    DuplicateList list;
    bool mark = true;
    std::vector<std::string_view> values;
    std::vector<int> rows;
    for (size_t first = 0; first < current.size();) {
        size_t end = first + 1;
        while (end < current.size() && current[end].marked == current[first].marked) ++end;
        values.clear();
        rows.clear();
        for (size_t i = first; i < end; ++i) {
            const int row = current[i].catalogRow;
            // A row the catalog no longer has cannot agree with another.
            if (row < 1 || row >= catalog.rowCount())
                continue;
            values.push_back(catalog.cellView(column, row));
            rows.push_back(row);
        }
        AppendGroups(EqualValueRuns(values, caseSensitive), rows, mark, list);
        first = end;
    }
    return list;
}

std::optional<DiskFile> DiskFileOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return DiskFile{info.st_dev, info.st_ino};
}

DuplicateList KeepOneRowPerFile(const StringGrid& catalog, const DuplicateList& list) {
    DuplicateList kept;
    DuplicateList group;
    std::set<DiskFile> files;
    std::set<std::string> missing;
    bool mark = true;
    for (size_t first = 0; first < list.size();) {
        size_t end = first + 1;
        while (end < list.size() && list[end].marked == list[first].marked) ++end;
        group.clear();
        files.clear();
        missing.clear();
        for (size_t i = first; i < end; ++i) {
            const int row = list[i].catalogRow;
            const std::string path = catalog.cell(ccFilePath, row) + catalog.cell(ccFileName, row);
            const std::optional<DiskFile> file = DiskFileOf(path);
            // A row without a path names no file, so no other row names its file.
            if (path.empty() || (file ? files.insert(*file).second : missing.insert(path).second))
                group.push_back({row, mark});
        }
        if (group.size() >= 2) {
            kept.insert(kept.end(), group.begin(), group.end());
            mark = !mark;
        }
        first = end;
    }
    return kept;
}

DuplicateList SearchDuplicates(const StringGrid& catalog, const DupCriteria& criteria, bool caseSensitive) {
    std::vector<int> columns;
    for (int criterion = 0; criterion < DupCriterionCount; ++criterion)
        if (criteria[static_cast<size_t>(criterion)])
            columns.push_back(DupCriterionColumn[static_cast<size_t>(criterion)]);
    if (columns.empty())
        return {};
    // A row with nothing in any compared column (an untagged file searched by
    // its tags) agrees with the others only in lacking them: it is nobody's
    // duplicate.
    const auto holdsAValue = [&](int row) {
        return std::any_of(columns.begin(), columns.end(),
                           [&](int column) { return !catalog.cellView(column, row).empty(); });
    };
    DuplicateList list = FindDuplicatesAmong(catalog, columns.front(), caseSensitive, holdsAValue);
    for (size_t pass = 1; pass < columns.size(); ++pass)
        list = RefineDuplicatesByColumn(catalog, columns[pass], caseSensitive, list);
    return KeepOneRowPerFile(catalog, list);
}

int CountDuplicatesBeyondFirst(const DuplicateList& list) {
    int count = 0;
    bool above = false;  // the header row counts as unmarked
    for (const DuplicateEntry& entry : list) {
        if (entry.marked == above)
            ++count;
        above = entry.marked;
    }
    return count;
}

void FillDuplicateGrid(const StringGrid& catalog, const DuplicateList& list, StringGrid& result) {
    const platform::GridUpdate update(result);
    // Dropping every data row first also drops their check boxes, icons and colours.
    result.setRowCount(1);
    result.setRowCount(std::max<int>(2, static_cast<int>(list.size()) + 1));
    int row = 1;
    for (const DuplicateEntry& entry : list) {
        for (int col = 0; col < DupVisibleColumnCount; ++col)
            result.setCell(col, row,
                           catalog.cellView(DupResultSource[static_cast<size_t>(col)], entry.catalogRow));
        result.setCell(drcCatalogRow, row, std::to_string(entry.catalogRow));
        result.setCell(drcGroupMark, row, entry.marked ? DupGroupMark : "");
        ++row;
    }
}

}  // namespace sv

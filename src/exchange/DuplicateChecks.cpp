/*
 * Keeps the check state of the duplicate list in the grid itself: the box object of a row's path
 * cell says whether it is checked, and the row colour follows it. From the checked rows it derives
 * file paths, groups that would lose all their files, and the catalog rows to remove. A removal
 * takes two steps that share a DuplicateRemoval: ResolveDuplicateRemoval must run while the
 * catalog still has its old row numbers, and DropRemovedDuplicates after the catalog rows are
 * gone.
 */
#include "exchange/DuplicateChecks.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <unordered_map>

#include "catalog/CatalogColumn.h"
#include "exchange/DuplicateSearch.h"

namespace sv {

namespace {

using platform::GridColor;
using platform::StringGrid;

// -1 when the cell holds no row number.
int StoredCatalogRow(const StringGrid& result, int row) {
    const std::string_view text = result.cellView(drcCatalogRow, row);
    int value = -1;
    // The whole cell must be a number: "", "12x", "0" and a value too large for int all give -1.
    // Row 0 is never a valid answer.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 1 ? value : -1;
}

bool HasBox(const StringGrid& result, int row) {
    return result.object(drcFilePath, row) != platform::kNoGridObject;
}

void ColourUnchecked(StringGrid& result, int row, GridColor band) {
    if (result.cellView(drcGroupMark, row) == DupGroupMark)
        result.setRowColor(row, band);
    else
        result.clearRowColor(row);
}

// The range test comes first, so -1 or a number past the end of a shrunken catalog is rejected
// before a cell is read. Callers may use the row as an index once this returns true.
bool HoldsFile(const StringGrid& catalog, int catalogRow, std::string_view folder, std::string_view name) {
    return catalogRow >= 1 && catalogRow < catalog.rowCount() &&
           catalog.cellView(ccFilePath, catalogRow) == folder &&
           catalog.cellView(ccFileName, catalogRow) == name;
}

}  // namespace

GridColor DupBandColor(GridColor primary, GridColor secondary, GridColor background) {
    return primary == background ? secondary : primary;
}

bool HasDuplicateResults(const StringGrid& result) {
    return result.rowCount() > 1 && !result.cellView(drcFilePath, 1).empty();
}

int CountListedDuplicates(const StringGrid& result) {
    return HasDuplicateResults(result) ? result.rowCount() - 1 : 0;
}

void DecorateDuplicateRows(StringGrid& result, GridColor band) {
    const platform::GridUpdate update(result);
    // Existing checks are reset as well, so calling this again on a list loses the user's
    // selection.
    for (int row = 1; row < result.rowCount() && !result.cellView(drcFileName, row).empty(); ++row) {
        result.setObject(drcFilePath, row, DupBoxUnchecked);
        ColourUnchecked(result, row, band);
    }
}

bool IsDuplicateChecked(const StringGrid& result, int row) {
    return result.object(drcFilePath, row) == DupBoxChecked;
}

// Box and colour are changed together here; setting the object alone would leave the row with the
// colour of its former state.
void SetDuplicateChecked(StringGrid& result, int row, bool checked, GridColor band) {
    result.setObject(drcFilePath, row, checked ? DupBoxChecked : DupBoxUnchecked);
    if (checked)
        result.setRowColor(row, DupCheckedColor);
    else
        ColourUnchecked(result, row, band);
}

void ChangeDuplicateChecks(StringGrid& result, DupCheckChange change, GridColor band) {
    const platform::GridUpdate update(result);
    for (int row = 1; row < result.rowCount(); ++row) {
        // Rows that were never decorated, such as the one empty row of an empty list, have no box
        // and must not gain one here.
        if (!HasBox(result, row))
            continue;
        // For None the second comparison is false, which clears the box.
        const bool checked = change == DupCheckChange::Invert ? !IsDuplicateChecked(result, row)
                                                              : change == DupCheckChange::All;
        SetDuplicateChecked(result, row, checked, band);
    }
}

int CountCheckedDuplicates(const StringGrid& result) {
    int count = 0;
    for (int row = 1; row < result.rowCount(); ++row) count += IsDuplicateChecked(result, row) ? 1 : 0;
    return count;
}

std::string DuplicateRowPath(const StringGrid& result, int row) {
    return result.cell(drcFilePath, row) + result.cell(drcFileName, row);
}

std::vector<std::string> GetCheckedDuplicateFiles(const StringGrid& result) {
    std::vector<std::string> files;
    for (int row : CheckedDuplicateRows(result)) files.push_back(DuplicateRowPath(result, row));
    return files;
}

std::vector<int> CheckedDuplicateRows(const StringGrid& result) {
    std::vector<int> rows;
    for (int row = 1; row < result.rowCount(); ++row)
        if (IsDuplicateChecked(result, row))
            rows.push_back(row);
    return rows;
}

std::vector<std::string> GroupsLosingEveryCopy(const StringGrid& result) {
    std::vector<std::string> groups;
    std::set<DiskFile> files;
    std::set<DiskFile> checked;
    const auto listed = [&](int row) {
        return row < result.rowCount() && !result.cellView(drcFileName, row).empty();
    };
    // A group is a run of neighbouring rows with the same mark, so two adjacent groups must differ
    // in their marks to be told apart. The inner loop takes at least the row `first`, which
    // guarantees progress.
    for (int first = 1; listed(first);) {
        int end = first;
        files.clear();
        checked.clear();
        for (; listed(end) && result.cellView(drcGroupMark, end) == result.cellView(drcGroupMark, first);
             ++end) {
            const std::optional<DiskFile> file = DiskFileOf(DuplicateRowPath(result, end));
            // A row that yields no DiskFile counts neither as a copy nor as checked, so it cannot
            // pass for a surviving copy.
            if (!file)
                continue;
            files.insert(*file);
            if (IsDuplicateChecked(result, end))
                checked.insert(*file);
        }
        // Sets count files, not rows. If a group lists files A and B and a second name of A,
        // checking both names of A gives 1 checked of 2 files, and the group is not reported. A
        // group with no file found on disk is not reported either.
        if (!files.empty() && checked.size() == files.size())
            groups.push_back(DuplicateRowPath(result, first));
        first = end;
    }
    return groups;
}

DuplicateRemoval ResolveDuplicateRemoval(const StringGrid& catalog, const StringGrid& result,
                                         const std::vector<int>& resultRows) {
    DuplicateRemoval removal;
    // Built only when a stored row has gone stale; a file listed twice in the
    // catalog gives each of its result rows a row of its own.
    std::unordered_map<std::string, std::vector<int>> rowsByPath;
    bool indexed = false;
    // Each catalog row can be claimed once, so `catalogRows` holds no duplicates, which the
    // counting in DropRemovedDuplicates depends on.
    std::vector<bool> taken(static_cast<size_t>(catalog.rowCount()), false);
    for (int row : resultRows) {
        if (row < 1 || row >= result.rowCount())
            continue;
        // Recorded before the catalog lookup, so the row leaves the list even when no catalog row
        // is found for it.
        removal.resultRows.push_back(row);
        const std::string_view folder = result.cellView(drcFilePath, row);
        const std::string_view name = result.cellView(drcFileName, row);
        int catalogRow = StoredCatalogRow(result, row);
        // HoldsFile must stay on the left: it proves that `catalogRow` is a valid index into
        // `taken`.
        if (!HoldsFile(catalog, catalogRow, folder, name) || taken[static_cast<size_t>(catalogRow)]) {
            if (!indexed) {
                // Filled from the bottom up so that pop_back hands out the lowest row first: a
                // file at catalog rows 4 and 9 has the list {9, 4} and gives 4.
                for (int r = catalog.rowCount() - 1; r >= 1; --r)
                    rowsByPath[catalog.cell(ccFilePath, r) + catalog.cell(ccFileName, r)].push_back(r);
                indexed = true;
            }
            catalogRow = -1;
            auto found = rowsByPath.find(std::string(folder) + std::string(name));
            // A candidate may already have been claimed through a stored row number, so taken ones
            // are discarded until a free one turns up or the list runs out.
            while (found != rowsByPath.end() && !found->second.empty() && catalogRow < 0) {
                const int candidate = found->second.back();
                found->second.pop_back();
                if (!taken[static_cast<size_t>(candidate)])
                    catalogRow = candidate;
            }
        }
        if (catalogRow >= 1) {
            taken[static_cast<size_t>(catalogRow)] = true;
            removal.catalogRows.push_back(catalogRow);
        }
    }
    return removal;
}

int ResolveCatalogRow(const StringGrid& catalog, const StringGrid& result, int row) {
    // A `row` outside the list is skipped by the resolver and therefore also gives -1.
    const DuplicateRemoval found = ResolveDuplicateRemoval(catalog, result, {row});
    return found.catalogRows.empty() ? -1 : found.catalogRows.front();
}

void DropRemovedDuplicates(StringGrid& result, const DuplicateRemoval& removal) {
    // The catalog rows come in the order of the result rows, while the binary search below needs
    // them ascending.
    std::vector<int> removed = removal.catalogRows;
    std::sort(removed.begin(), removed.end());
    const platform::GridUpdate update(result);
    result.removeRowSet(removal.resultRows);
    for (int row = 1; row < result.rowCount(); ++row) {
        const int stored = StoredCatalogRow(result, row);
        if (stored < 1)
            continue;
        // Counts the removed rows above the stored one. With 3 and 7 removed, a stored 5 becomes
        // 4, 9 becomes 7 and 2 stays. Stored numbers must still be the old ones, so a removal may
        // be applied only once.
        const auto below = std::lower_bound(removed.begin(), removed.end(), stored) - removed.begin();
        if (below > 0)
            result.setCell(drcCatalogRow, row, std::to_string(stored - below));
    }
    if (result.rowCount() < 2)
        result.setRowCount(2);
}

}  // namespace sv

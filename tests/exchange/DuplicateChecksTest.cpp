/*
 * Checks the ticking of rows in a duplicate list and what removing the ticked files does to the
 * catalog behind it. A search fills the result grid, whose rows remember their catalog rows;
 * ResolveDuplicateRemoval turns the ticks into current catalog rows, RemoveCatalogViewRows deletes
 * those, and DropRemovedDuplicates brings the list into line. The tests concentrate on those
 * remembered rows staying right after removals, outside changes and filtering, and on groups that
 * would lose their last copy on disk.
 */
#include "exchange/DuplicateChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CatalogRows.h"
#include "TempTree.h"
#include "catalog/RowRemoval.h"
#include "exchange/DuplicateSearch.h"

using namespace sv;
using platform::StringGrid;

namespace {

constexpr platform::GridColor Band = 0xF7EFE8;

// Catalog row "/m/f<r>.mp3": all rows have one name length and size, so that
// the file-size criterion groups them in pairs: (1,2) (3,4) ... by artist.
test::CatalogRow PairedRow(int r) {
    // Integer division makes the pairs: rows 1 and 2 give 2/2 = 1 and 3/2 = 1, rows 3 and 4 give
    // 4/2 = 2 and 5/2 = 2.
    return {"/m/f" + std::to_string(r) + ".mp3", {{ccArtist, "artist" + std::to_string((r + 1) / 2)}}};
}

// Decoration comes last because it works on the rows that the fill has just written.
void Search(const StringGrid& catalog, StringGrid& result) {
    DupCriteria criteria{};
    criteria[dcArtist] = true;
    FillDuplicateGrid(catalog, SearchDuplicates(catalog, criteria, true), result);
    DecorateDuplicateRows(result, Band);
}

// Starts at 1 because row 0 is the heading.
std::vector<std::string> FileNames(const StringGrid& result) {
    std::vector<std::string> names;
    for (int r = 1; r < result.rowCount(); ++r) names.push_back(result.cell(drcFileName, r));
    return names;
}

// Remove from Catalog as the window runs it, on a catalog that is not filtered.
void RemoveChecked(StringGrid& catalog, StringGrid& master, StringGrid& result) {
    // Resolved before anything is deleted, while the catalog still holds the checked files. The
    // same result then serves both removals, so catalog and list lose matching rows.
    const DuplicateRemoval removal = ResolveDuplicateRemoval(catalog, result, CheckedDuplicateRows(result));
    RemoveCatalogViewRows(catalog, master, false, removal.catalogRows);
    DropRemovedDuplicates(result, removal);
}

}  // namespace

TEST(DuplicateChecks, BoxesColoursAndTheCheckedFiles) {
    StringGrid catalog(CatalogMasterColumnCount, 2);
    test::FillCatalog(catalog, 4, PairedRow);
    StringGrid result(DupResultColumnCount, 2);
    Search(catalog, result);
    ASSERT_TRUE(HasDuplicateResults(result));
    EXPECT_EQ(result.rowColor(1), Band) << "the first group is marked";
    // Rows 1 and 2 form the first group and rows 3 and 4 the second, which has no colour of its
    // own.
    EXPECT_FALSE(result.rowColor(3).has_value());

    SetDuplicateChecked(result, 3, true, Band);
    EXPECT_EQ(result.rowColor(3), DupCheckedColor);
    // Only row 3 was checked, so inverting leaves 1, 2 and 4 checked.
    ChangeDuplicateChecks(result, DupCheckChange::Invert, Band);
    EXPECT_EQ(GetCheckedDuplicateFiles(result),
              (std::vector<std::string>{"/m/f1.mp3", "/m/f2.mp3", "/m/f4.mp3"}));
    EXPECT_FALSE(result.rowColor(3).has_value()) << "unchecked, the row gets its group's colour back";
    ChangeDuplicateChecks(result, DupCheckChange::All, Band);
    EXPECT_EQ(CountCheckedDuplicates(result), 4);
    ChangeDuplicateChecks(result, DupCheckChange::None, Band);
    EXPECT_EQ(CountCheckedDuplicates(result), 0);
    EXPECT_EQ(result.rowColor(2), Band);

    // The first colour equals the third here, so the second has to be chosen.
    EXPECT_EQ(DupBandColor(0xFFFFFF, 0xEEEEEE, 0xFFFFFF), 0xEEEEEEu)
        << "a band as the background would not show";
}

TEST(DuplicateChecks, RemovalsKeepTheStoredRowsOfTheRemainingRowsRight) {
    StringGrid catalog(CatalogMasterColumnCount, 2);
    test::FillCatalog(catalog, 6, PairedRow);
    StringGrid master(CatalogMasterColumnCount, 2);
    // Without a filter the view and the master hold the same rows, so one set of row numbers fits
    // both.
    master.copyFrom(catalog);
    StringGrid result(DupResultColumnCount, 2);
    Search(catalog, result);

    // Checked rows that are not the lowest catalog rows: f2 and f3.
    SetDuplicateChecked(result, 2, true, Band);
    SetDuplicateChecked(result, 3, true, Band);
    RemoveChecked(catalog, master, result);
    // f1 and f4 have lost their partners but stay listed; a removal takes out the checked rows
    // alone.
    EXPECT_EQ(FileNames(result), (std::vector<std::string>{"f1.mp3", "f4.mp3", "f5.mp3", "f6.mp3"}));
    EXPECT_EQ(catalog.rowCount(), 5);
    EXPECT_EQ(master.rowCount(), 5);

    // A second removal acts on exactly the rows the user checks now.
    SetDuplicateChecked(result, 4, true, Band);  // f6
    SetDuplicateChecked(result, 2, true, Band);  // f4
    // f4 and f6 were found at catalog rows 4 and 6 but now stand at 2 and 4. With the old numbers,
    // row 4 would delete f6 in place of f4, and row 6 no longer exists.
    RemoveChecked(catalog, master, result);
    EXPECT_EQ(FileNames(result), (std::vector<std::string>{"f1.mp3", "f5.mp3"}));
    std::vector<std::string> left;
    for (int r = 1; r < catalog.rowCount(); ++r) left.push_back(catalog.cell(ccFileName, r));
    EXPECT_EQ(left, (std::vector<std::string>{"f1.mp3", "f5.mp3"}));
    EXPECT_EQ(master.cell(ccFileName, 2), "f5.mp3");

    ChangeDuplicateChecks(result, DupCheckChange::All, Band);
    RemoveChecked(catalog, master, result);
    EXPECT_EQ(result.rowCount(), 2) << "an emptied list keeps one empty row";
    EXPECT_EQ(catalog.rowCount(), 2);
    EXPECT_EQ(catalog.cell(ccFileName, 1), "");
}

TEST(DuplicateChecks, StaleStoredRowsAreLookedUpByTheirFile) {
    StringGrid catalog(CatalogMasterColumnCount, 2);
    test::FillCatalog(catalog, 4, PairedRow);
    StringGrid result(DupResultColumnCount, 2);
    Search(catalog, result);
    // The catalog changed after the search: a row went in front and f4 left.
    catalog.removeRows(4, 1);
    // The catalog now reads new, f1, f2, f3. Each stored number is off by one, and row 4, stored
    // for f4, holds f3, so the numbers cannot be used without comparing the file.
    catalog.insertRows(1, 1);
    catalog.setCell(ccFileName, 1, "new.mp3");
    ChangeDuplicateChecks(result, DupCheckChange::All, Band);

    const DuplicateRemoval removal = ResolveDuplicateRemoval(catalog, result, CheckedDuplicateRows(result));
    EXPECT_EQ(removal.catalogRows, (std::vector<int>{2, 3, 4})) << "f1 to f3 where they are now; f4 is gone";
    // The list loses all four rows, f4 too, although no catalog row is left to remove for it.
    EXPECT_EQ(removal.resultRows, (std::vector<int>{1, 2, 3, 4}));
}

TEST(DuplicateChecks, AFilteredViewRemovesTheLinkedMasterRows) {
    StringGrid master(CatalogMasterColumnCount, 2);
    test::FillCatalog(master, 6, PairedRow);
    // The view shows master rows 2, 4, 5 and 6.
    StringGrid view(CatalogMasterColumnCount, 5);
    const int shown[] = {2, 4, 5, 6};
    for (int r = 1; r <= 4; ++r) {
        view.setCell(ccFileName, r, master.cell(ccFileName, shown[r - 1]));
        // Links the view row to its master row; the view's own row numbers say nothing about the
        // master.
        view.setCell(ccMasterRow, r, std::to_string(shown[r - 1]));
    }
    // View rows 3 and 1 stand for master rows 5 and 2. They are given out of order, so the result
    // must not depend on the caller sorting them.
    RemoveCatalogViewRows(view, master, true, {3, 1});
    std::vector<std::string> masterNames;
    for (int r = 1; r < master.rowCount(); ++r) masterNames.push_back(master.cell(ccFileName, r));
    EXPECT_EQ(masterNames, (std::vector<std::string>{"f1.mp3", "f3.mp3", "f4.mp3", "f6.mp3"}));
    ASSERT_EQ(view.rowCount(), 3);
    // The remaining links have to move up with the master: old row 4 had one removed row before it
    // and becomes 3, old row 6 had two and becomes 4.
    EXPECT_EQ(view.cell(ccMasterRow, 1), "3");
    EXPECT_EQ(view.cell(ccMasterRow, 2), "4");
    EXPECT_EQ(master.cell(ccFileName, 4), view.cell(ccFileName, 2));
}

// Delete File keeps one copy of every group: a group whose files on disk are
// all checked, under whatever name, is named before anything is deleted.
TEST(DuplicateChecks, GroupsThatWouldLoseEveryCopyAreNamed) {
    TempTree tree("dup-last");
    tree.file("x/a.mp3", "one");
    tree.file("y/a.mp3", "two");
    tree.file("x/b.mp3", "b");
    tree.file("y/b.mp3", "b");
    // Makes linked/a.mp3 a second path to x/a.mp3, so that two list rows stand for one file on
    // disk.
    tree.link("linked", tree.path("x"));
    StringGrid result(DupResultColumnCount, 2);
    const auto row = [&](int r, const std::string& folder, const std::string& name, bool marked) {
        // Grows the grid when needed and does not shrink it, so rows can be written in any order.
        result.setRowCount(std::max(result.rowCount(), r + 1));
        result.setCell(drcFilePath, r, tree.path(folder) + "/");
        result.setCell(drcFileName, r, name);
        // Neighbouring groups are told apart by the mark: rows 1 to 3 carry it and rows 4 to 6 do
        // not.
        result.setCell(drcGroupMark, r, marked ? DupGroupMark : "");
    };
    // A list made before the folder was linked: row 2 is row 1's file.
    row(1, "x", "a.mp3", true);
    row(2, "linked", "a.mp3", true);
    row(3, "y", "a.mp3", true);
    row(4, "x", "b.mp3", false);
    row(5, "y", "b.mp3", false);
    row(6, "z", "b.mp3", false);  // no longer on disk
    DecorateDuplicateRows(result, Band);
    const auto check = [&](std::initializer_list<int> rows) {
        // Clears the earlier ticks first, so each call is judged by its own rows alone.
        ChangeDuplicateChecks(result, DupCheckChange::None, Band);
        for (int r : rows) SetDuplicateChecked(result, r, true, Band);
        return GroupsLosingEveryCopy(result);
    };
    EXPECT_TRUE(check({1, 2, 4}).empty()) << "y/a.mp3 and y/b.mp3 stay";
    // Row 2 is unchecked but is the same file as row 1, so it does not count as a copy that stays.
    // The group is named by its first row.
    EXPECT_EQ(check({1, 3}), std::vector<std::string>{tree.path("x") + "/a.mp3"});
    // Row 1 is unchecked this time, yet its file goes through row 2. In the second group both
    // files on disk are checked, so it is named as well.
    EXPECT_EQ(check({2, 3, 4, 5, 6}),
              (std::vector<std::string>{tree.path("x") + "/a.mp3", tree.path("x") + "/b.mp3"}));
    // Checking the missing file takes nothing from the group, whose two real copies remain
    // unchecked.
    EXPECT_TRUE(check({6}).empty()) << "a missing file is no copy";
}

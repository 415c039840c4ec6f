/*
 * Runs AddItemsToCatalog over a table of cases and compares the file names left in the grid with
 * the expected ones, including after a cancel part of the way. The fake view triggers the cancel
 * at a chosen step, and a callback records the rows the job wants removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeJobViews.h"
#include "JobFiles.h"
#include "catalog/CatalogColumnRows.h"
#include "jobs/AddItemsToCatalog.h"

using namespace sv;
using platform::StringGrid;

namespace {

struct AddItemsCase {
    const char* name;
    std::vector<std::string> catalog;  // file names of the rows before; empty: the empty catalog
    int files;
    int value;
    bool addInEnd;
    int cancelAfter;                   // -1: no cancel
    std::vector<std::string> after;    // file names of the rows after
    std::vector<std::string> removed;  // (first, count) handed to the remover, as text
};

std::vector<std::string> FileNames(const StringGrid& sg) {
    std::vector<std::string> names;
    for (int r = 1; r < sg.rowCount(); ++r) names.push_back(sg.cell(ccFileName, r));
    return names;
}

}  // namespace

TEST(AddItemsToCatalog, InsertsFillsAndRemovesTheUnfilledRowsOfACancel) {
    // In the last case the four files take rows 2 to 5 and push y down to row 6. The cancel at
    // step 1 leaves rows 2 and 3 filled, so the remover gets first row 4 and count 2. A cancel
    // with the new rows at the end of the grid needs no remover call.
    const std::vector<AddItemsCase> cases = {
        {"empty catalog takes the last file in its row", {}, 3, 1, true, -1, {"0.ape", "1.ape", "2.ape"}, {}},
        {"rows go below the selection", {"x", "y"}, 2, 2, false, -1, {"x", "0.ape", "1.ape", "y"}, {}},
        {"cancel at the end cuts the grid", {}, 10, 1, true, 0, {"0.ape"}, {}},
        {"cancel in the middle removes the rest",
         {"x", "y"},
         4,
         2,
         false,
         1,
         {"x", "0.ape", "1.ape", "y"},
         {"4,2"}},
    };
    test::ScratchFolder scratch;
    for (const AddItemsCase& c : cases) {
        StringGrid sg(CatalogMasterColumnCount, 2);
        if (!c.catalog.empty()) {
            // One more than the files, for the header row.
            sg.setRowCount(static_cast<int>(c.catalog.size()) + 1);
            for (size_t i = 0; i < c.catalog.size(); ++i) {
                sg.setCell(ccFileName, static_cast<int>(i) + 1, c.catalog[i]);
                sg.setCell(ccFilePath, static_cast<int>(i) + 1, "/old/");
            }
        }
        std::vector<std::string> items;
        for (int i = 0; i < c.files; ++i) items.push_back(scratch.folder() + std::to_string(i) + ".ape");
        test::FakeJobView view;
        view.cancelAtStep = c.cancelAfter;
        std::vector<std::string> removed;
        // The callback must really remove the rows as well as record them, since the names are
        // compared afterwards.
        AddItemsToCatalog(sg, {&items, c.value, c.addInEnd}, CellFormat{}, view, [&](int first, int count) {
            removed.push_back(std::to_string(first) + "," + std::to_string(count));
            sg.removeRows(first, count);
        });
        EXPECT_EQ(FileNames(sg), c.after) << c.name;
        EXPECT_EQ(removed, c.removed) << c.name;
        // A cancel, too, must leave the grid out of its updating state.
        EXPECT_FALSE(sg.isUpdating()) << c.name;
        EXPECT_EQ(view.counters, std::vector<int>{0}) << c.name;
    }
}

/*
 * Checks that removing rows from a filtered catalog view also removes the linked rows of the
 * master. Each view row holds its master row number in ccMasterRow, so a deletion in the master
 * makes every higher number stale until it is lowered. The tests build both grids with
 * FilteredCatalog, remove rows one at a time or in a batch, and then compare file names through
 * the links.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalog/CatalogColumn.h"
#include "catalog/RowRemoval.h"

using namespace sv;
using platform::StringGrid;

namespace {

// A master of `masterRows` files and a view of the rows `links` names.
struct FilteredCatalog {
    // Both grids get one row more than they have files, for row 0. A negative link leaves the
    // ccMasterRow cell empty.
    FilteredCatalog(int masterRows, const std::vector<int>& links)
        : sgtmp(CatalogMasterColumnCount, masterRows + 1),
          sg(CatalogMasterColumnCount, static_cast<int>(links.size()) + 1) {
        for (int r = 1; r <= masterRows; ++r) sgtmp.setCell(ccFileName, r, "f" + std::to_string(r));
        for (size_t i = 0; i < links.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            sg.setCell(ccFileName, row, "f" + std::to_string(links[i]));
            sg.setCell(ccMasterRow, row, links[i] < 0 ? "" : std::to_string(links[i]));
        }
    }
    // Every view row still names its own file in the master.
    void ExpectConsistent() const {
        // A name such as "f6" keeps its original number while rows move, so a link that was not
        // lowered leads to a different name. Links must be empty or numeric here, as std::stoi
        // throws on other text.
        for (int r = 1; r < sg.rowCount(); ++r) {
            const std::string link = sg.cell(ccMasterRow, r);
            if (link.empty())
                continue;
            EXPECT_EQ(sgtmp.cell(ccFileName, std::stoi(link)), sg.cell(ccFileName, r)) << "view row " << r;
        }
    }
    StringGrid sgtmp;
    StringGrid sg;
};

}  // namespace

TEST(RowRemoval, FilteredRowGoesWithItsMasterRowAndLaterLinksFollow) {
    FilteredCatalog catalog(6, {2, 4, 6});
    // View row 2 is linked to master row 4. With that row gone, "f6" moves up to master row 5, and
    // so its link must change from 6 to 5.
    EXPECT_TRUE(RemoveFilteredCatalogRow(catalog.sg, catalog.sgtmp, 2));
    EXPECT_EQ(catalog.sg.rowCount(), 3);
    EXPECT_EQ(catalog.sgtmp.rowCount(), 6);
    EXPECT_EQ(catalog.sg.cell(ccMasterRow, 2), "5");
    catalog.ExpectConsistent();
}

TEST(RowRemoval, RowWithoutAUsableMasterNumberStays) {
    // Row 0 holds no file, 99 lies past the end, and "3a" must be refused as a whole although it
    // starts with a valid number. In each case both grids keep their size.
    for (const std::string link : {"", "x", "0", "99", "3a"}) {
        FilteredCatalog catalog(3, {1, 2});
        catalog.sg.setCell(ccMasterRow, 1, link);
        EXPECT_FALSE(RemoveFilteredCatalogRow(catalog.sg, catalog.sgtmp, 1)) << link;
        EXPECT_EQ(catalog.sg.rowCount(), 3);
        EXPECT_EQ(catalog.sgtmp.rowCount(), 4);
    }
}

TEST(RowRemoval, FilteredViewRowsGoWithTheirMasterRowsInOnePass) {
    // The last master row goes too, and two view rows share a master row.
    FilteredCatalog catalog(6, {2, 4, 6, 5, 2});
    // View rows 5, 3 and 1 point to master rows 2, 6 and 2, and 99 is no view row. Master row 2
    // must go just once, which leaves 7 - 2 = 5 rows. The remaining links 4 and 5 each drop by one
    // for the removed row 2.
    RemoveCatalogViewRows(catalog.sg, catalog.sgtmp, true, {5, 3, 1, 99});
    EXPECT_EQ(catalog.sgtmp.rowCount(), 5);
    ASSERT_EQ(catalog.sg.rowCount(), 3);
    EXPECT_EQ(catalog.sg.cell(ccMasterRow, 1), "3");
    EXPECT_EQ(catalog.sg.cell(ccMasterRow, 2), "4");
    catalog.ExpectConsistent();
}

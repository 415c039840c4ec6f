// Results written back to the catalog rows that rows of other windows came from.
#include <gtest/gtest.h>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogLink.h"

using namespace sv;

TEST(CatalogLink, RowNumbersAndMasterRows) {
    platform::StringGrid view(CatalogMasterColumnCount, 4), master(CatalogMasterColumnCount, 6);
    // With 4 rows the valid links are 1 to 3: 0 is the header, 4 lies past the end, and "2x" must
    // not be read as 2.
    for (const char* text : {"", "-1", "-2", "0", "4", "x", "2x"})
        EXPECT_FALSE(LinkedCatalogRow(text, view)) << text;
    EXPECT_EQ(LinkedCatalogRow("3", view), 3);

    // With the flag false, the view row number is also the master row number.
    SetLinkedCatalogCell(view, master, 2, ccImage, "jpeg", false);
    EXPECT_EQ(view.cell(ccImage, 2), "jpeg");
    EXPECT_EQ(master.cell(ccImage, 2), "jpeg");

    view.setCell(ccMasterRow, 1, "5");
    SetLinkedCatalogCell(view, master, 1, ccImage, "png", true);
    EXPECT_EQ(master.cell(ccImage, 5), "png");
    EXPECT_EQ(master.cell(ccImage, 1), "");
    // A link that names no row still updates the view but leaves the master alone.
    view.setCell(ccMasterRow, 3, "-1");
    SetLinkedCatalogCell(view, master, 3, ccImage, "gif", true);
    EXPECT_EQ(view.cell(ccImage, 3), "gif");
    EXPECT_EQ(master.cell(ccImage, 3), "");
}

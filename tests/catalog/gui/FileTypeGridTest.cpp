#include "catalog/gui/FileTypeGrid.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace sv;

namespace {

// However many types there are, each has a cell of its own in two columns, and
// an odd one out makes the first column the longer: fourteen stand seven by seven.
TEST(FileTypeGrid, EveryTypeHasACellOfItsOwnInTwoColumns) {
    for (const int count : {AudioFileTypeCount, 14, 15, 1}) {
        SCOPED_TRACE(count);
        std::set<std::pair<int, int>> cells;
        int inFirstColumn = 0;
        for (int i = 0; i < count; ++i) {
            const FileTypeGridPlace place = FileTypeGridPlaceOf(i, count);
            EXPECT_TRUE(place.column == 0 || place.column == 1) << i;
            EXPECT_TRUE(cells.insert({place.row, place.column}).second) << i;
            inFirstColumn += place.column == 0 ? 1 : 0;
        }
        EXPECT_EQ(inFirstColumn, (count + 1) / 2);
    }
}

}  // namespace

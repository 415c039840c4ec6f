#include "catalog/CatalogColumnRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/ColumnHeaderTexts.h"

using namespace sv;

// The names every grid takes its titles from, in the order of their lookups;
// the catalog's columns come first, so item c names catalog column c.
TEST(ColumnHeaderTexts, EnglishNamesInListOrder) {
    const std::vector<std::string> english = {
        "Artist",        "Title",     "Album",     "Year",         "Track",
        "Genre",         "Comment",   "Composer",  "Original",     "Copyright",
        "URL",           "Encoded",   "Lyrics",    "Image",        "Comment of Image",
        "User Field",    "Rating",    "Bitrate",   "Frequency",    "Duration",
        "File Name",     "File Path", "File Size", "Tags Version", "New File Name",
        "Old File Name", "Status",    "Found at"};
    const ColumnHeaderTexts names = ReadColumnHeaderTexts();
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), english);
    EXPECT_EQ(names[ccRating], "Rating");
    EXPECT_EQ(names[chTagsVersion], "Tags Version");
}

// Every tag field the record carries has one catalog column, so a scan shows
// it and a tag write takes it back.
TEST(CatalogColumns, EveryTagFieldHasOneColumn) {
    std::vector<int> columnsOf(TagFieldCount, 0);
    for (const TagColumn& tagColumn : CatalogTagColumns) ++columnsOf[tagColumn.field];
    EXPECT_EQ(columnsOf, std::vector<int>(TagFieldCount, 1));
}

// A file is of a known layout when its column count is that of the columns
// stored at the time; any other count is read as the oldest layout.
TEST(CatalogColumns, KnownFileLayouts) {
    struct Case {
        int columns;
        bool known;
    };
    for (const Case c : {Case{0, false}, Case{23, false}, Case{24, true}, Case{25, true}, Case{26, false}}) {
        SCOPED_TRACE(c.columns);
        EXPECT_EQ(IsCatalogFileLayout(c.columns), c.known);
    }
    EXPECT_EQ(OldestCatalogFileColumns, 24);
    EXPECT_TRUE(IsCatalogFileLayout(CatalogFileColumnCount));
}

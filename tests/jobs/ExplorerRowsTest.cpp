/*
 * Checks how folders and files picked in an explorer list turn into "path|row" texts for the
 * catalog, and how such a text is split again.
 */
#include <gtest/gtest.h>

#include "catalog/CatalogColumn.h"
#include "jobs/ExplorerRows.h"

namespace sv {
namespace {

TEST(ExplorerRows, FoldersStandForTheirRowsAndFilesForTheirFirstRow) {
    platform::StringGrid view(CatalogMasterColumnCount, 1);
    const std::pair<const char*, const char*> rows[] = {
        {"/m/Rock/", "a.mp3"},       {"/m/", "loose.mp3"}, {"/m/Rock/Live/", "b.mp3"},
        {"/m/Rockabilly/", "c.mp3"}, {"/m/", "loose.mp3"}, {"/other/", "loose.mp3"},
    };
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        view.setCell(ccFilePath, i + 1, rows[i].first);
        view.setCell(ccFileName, i + 1, rows[i].second);
    }
    // Rock matches by whole folder name, so Rockabilly stays out. loose.mp3 is in rows 2 and 5 and
    // gives row 2; missing.mp3 gives nothing.
    const std::vector<std::string> entries =
        ExplorerRowsFor(view, "/m/", {{"loose.mp3", false}, {"Rock", true}, {"missing.mp3", false}});
    EXPECT_EQ(entries,
              (std::vector<std::string>{"/m/loose.mp3|2", "/m/Rock/a.mp3|1", "/m/Rock/Live/b.mp3|3"}));

    EXPECT_EQ(ParseExplorerRow("/m/a.mp3|12").catalogRow, 12);
    // The last bar separates the row, so a path may contain bars itself.
    EXPECT_EQ(ParseExplorerRow("/m/a|b.mp3|x").catalogRow, -1);
    EXPECT_EQ(ParseExplorerRow("/m/a|b.mp3|x").path, "/m/a|b.mp3");
}

}  // namespace
}  // namespace sv

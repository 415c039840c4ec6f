/*
 * Checks the folder view that is derived from a catalog's rows: there is no disk access, as
 * folders exist here through the path cells of the files in them. The tests list folders, climb to
 * parents, open items, turn a selection into entries or row numbers, and delete an item's rows.
 * With a filtered view two grids are in play, and the view's ccMasterRow cells link its rows to
 * those of the master.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogRows.h"
#include "catalog/CatalogColumn.h"
#include "catalog/Explorer.h"
#include "platform/StringGrid.h"

using namespace sv;
using platform::StringGrid;

namespace {

using Items = std::vector<ExplorerItem>;
using Texts = std::vector<std::string>;

ExplorerItem Folder(const char* name) {
    return {ExplorerItemKind::Folder, name};
}
ExplorerItem File(const char* name) {
    return {ExplorerItemKind::File, name};
}
ExplorerItem Root(const char* name) {
    return {ExplorerItemKind::Drive, name};
}

// Starts at row 1 to pass over the header. The path cell ends with its separator, so path and name
// join directly.
Texts Names(const StringGrid& grid) {
    Texts names;
    for (int r = 1; r < grid.rowCount(); ++r)
        names.push_back(grid.cell(ccFilePath, r) + grid.cell(ccFileName, r));
    return names;
}

}  // namespace

// Folder "A" holds no file of its own and is listed because of "/music/A/x/". "/musicals/" must
// not show up under "/music/" although the names begin alike, and "1.mp3" stays before "0.mp3"
// because files keep row order.
TEST(Explorer, EachLevelListsItsFoldersOnceSortedThenItsFilesInRowOrder) {
    StringGrid sg(CatalogMasterColumnCount, 2);
    test::FillCatalog(sg, test::FolderRows({{"/music/", "top.mp3"},
                                            {"/music/b/", "1.mp3"},
                                            {"/music/A/x/", "2.flac"},
                                            {"/music/a/", "3.mp3"},
                                            {"/music/b/", "0.mp3"},
                                            {"/musicals/", "4.mp3"}}));
    // Folders differing only in letter case are two folders, as on the disk.
    EXPECT_EQ(ListExplorerFolder(sg, "/music/"),
              (Items{Folder("A"), Folder("a"), Folder("b"), File("top.mp3")}));
    EXPECT_EQ(ListExplorerFolder(sg, "/music/b/"), (Items{File("1.mp3"), File("0.mp3")}));
    EXPECT_EQ(ListExplorerFolder(sg, "/"), (Items{Folder("music"), Folder("musicals")}));

    // With a single root the view opens inside it and shows its folders at once, instead of one
    // lone drive item.
    const std::optional<ExplorerRootView> root = BuildExplorerRoot(sg);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->address, "/");
    EXPECT_EQ(root->items, (Items{Folder("music"), Folder("musicals")}));
}

// An address without a root above it, such as an empty or relative one, has no parent, just like a
// root itself.
TEST(Explorer, UpClimbsToTheRootAndNoFurther) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"/a/b/c/", "/a/b/"},
        {"/a/", "/"},
        {"/", std::nullopt},
        {"/a/a/", "/a/"},  // a folder named like its parent
        {"C:\\Music\\Rock\\", "C:\\Music\\"},
        {"C:\\Music\\", "C:\\"},
        {"C:\\", std::nullopt},
        {"", std::nullopt},
        {"relative/", std::nullopt}};
    for (const auto& [address, parent] : cases) EXPECT_EQ(ParentFolder(address), parent) << address;

    // Every address reaches the root in as many steps as it has folders.
    std::optional<std::string> address = "/one/two/three/four/";
    // The four steps end at "/one/two/three/", "/one/two/", "/one/" and "/"; the next call returns
    // no value and ends the loop.
    int steps = 0;
    while ((address = ParentFolder(*address))) ++steps;
    EXPECT_EQ(steps, 4);
}

TEST(Explorer, SeveralRootsListOneItemEachAndItemsOpenTheirFolders) {
    StringGrid sg(CatalogMasterColumnCount, 2);
    test::FillCatalog(sg,
                      test::FolderRows({{"/music/", "1.mp3"}, {"D:\\Old\\", "2.mp3"}, {"C:\\", "3.mp3"}}));
    EXPECT_TRUE(CatalogSpansSeveralRoots(sg));
    const std::optional<ExplorerRootView> root = BuildExplorerRoot(sg);
    ASSERT_TRUE(root);
    // An empty address stands for the level above the roots. Drive items there carry the bare
    // letter, and ExplorerItemFolder turns "D" into "D:\" when the item is opened.
    EXPECT_EQ(root->address, "");
    EXPECT_EQ(root->items, (Items{Root("/"), Root("C"), Root("D")}));
    EXPECT_EQ(ExplorerItemFolder("", Root("D")), "D:\\");
    EXPECT_EQ(ExplorerItemFolder("", Root("/")), "/");
    EXPECT_EQ(ListExplorerFolder(sg, "D:\\"), (Items{Folder("Old")}));
    EXPECT_EQ(ExplorerItemFolder("D:\\", Folder("Old")), "D:\\Old\\");
    // Gives the name of the next folder down from the first address towards the second, not the
    // last one on the path.
    EXPECT_EQ(ChildOnTheWay("/a/", "/a/b/c/"), "b");

    StringGrid empty(CatalogMasterColumnCount, 2);
    EXPECT_FALSE(BuildExplorerRoot(empty));
}

TEST(Explorer, SelectionEntriesTakeFolderRowsThenTheFileRowAndRowNumbersOfTheWholeCatalog) {
    StringGrid sg(CatalogMasterColumnCount, 2);
    test::FillCatalog(
        sg,
        test::FolderRows({{"/m/a/", "1.mp3"}, {"/m/b/", "2.mp3"}, {"/m/a/x/", "3.mp3"}, {"/m/", "4.mp3"}}));
    // The folder brings in the rows of its subfolders too, while "gone.mp3" has no row and yields
    // no entry.
    const Items items{Folder("a"), File("4.mp3"), File("gone.mp3")};
    EXPECT_EQ(ExplorerSelectionEntries(sg, false, "/m/", items, false),
              (Texts{"/m/a/1.mp3", "/m/a/x/3.mp3", "/m/4.mp3"}));
    EXPECT_EQ(ExplorerSelectionEntries(sg, false, "/m/", items, true),
              (Texts{"/m/a/1.mp3|1", "/m/a/x/3.mp3|3", "/m/4.mp3|4"}));
    // Master numbers are set to view row plus 10, so an entry shows which of the two was used:
    // view row 4 gives 14 once the view counts as filtered.
    for (int r = 1; r <= 4; ++r) sg.setCell(ccMasterRow, r, std::to_string(r + 10));
    EXPECT_EQ(ExplorerSelectionEntries(sg, true, "/m/", {File("4.mp3")}, true), (Texts{"/m/4.mp3|14"}));
    // The commands get view rows, filtered or not: the row form's master numbers are for the master.
    EXPECT_EQ(ExplorerSelectionRows(sg, "/m/", {File("4.mp3"), Folder("a")}), (std::vector<int>{4, 1, 3}));
}

TEST(Explorer, DeletingAFolderOfAFilteredViewKeepsEveryOtherLinkOnItsOwnMasterRow) {
    StringGrid sgtmp(CatalogMasterColumnCount, 2);
    test::FillCatalog(
        sgtmp,
        test::FolderRows({{"/m/a/", "1.mp3"}, {"/m/b/", "2.mp3"}, {"/m/a/", "3.mp3"}, {"/m/c/", "4.mp3"}}));
    // The view shows master rows 1, 3 and 4.
    StringGrid sg(CatalogMasterColumnCount, 2);
    test::FillCatalog(sg, test::FolderRows({{"/m/a/", "1.mp3"}, {"/m/a/", "3.mp3"}, {"/m/c/", "4.mp3"}}));
    sg.setCell(ccMasterRow, 1, "1");
    sg.setCell(ccMasterRow, 2, "3");
    sg.setCell(ccMasterRow, 3, "4");

    // View rows 1 and 2 go, and through their links master rows 1 and 3. The remaining file moves
    // from master row 4 to row 2, so its link has to be rewritten to 2; a stale link would point
    // past the rows left.
    EXPECT_EQ(RemoveExplorerItemRows(sg, sgtmp, true, "/m/", {Folder("a")}), 2);
    EXPECT_EQ(Names(sg), (Texts{"/m/c/4.mp3"}));
    EXPECT_EQ(Names(sgtmp), (Texts{"/m/b/2.mp3", "/m/c/4.mp3"}));
    EXPECT_EQ(sg.cell(ccMasterRow, 1), "2");
    // Once the folder's rows are gone, the same call finds nothing and reports 0.
    EXPECT_EQ(RemoveExplorerItemRows(sg, sgtmp, true, "/m/", {Folder("a")}), 0);
}

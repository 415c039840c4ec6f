// Folders and files whose paths are longer than the system allows cannot be
// read; every scan that walks folders counts them for the user instead of
// leaving them out in silence.
#include <gtest/gtest.h>

#include <string>

#include "DeepFolder.h"
#include "FakeJobViews.h"
#include "TempTree.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "jobs/AddDroppedFiles.h"
#include "jobs/AddItems.h"
#include "jobs/CatalogUpdate.h"
#include "jobs/NewCatalogScan.h"
#include "platform/StringGrid.h"

using namespace sv;
using platform::StringGrid;

namespace {

struct SilentScanView : NewCatalogScanView, CatalogUpdateView, test::FakeDropView {
    void showPhase(const std::string&) override {}
    void showFolder(const std::string&) override {}
    void showListing(bool) override {}
    void showPercent(int) override {}
    void processMessages() override {}
};

// Two files a path reaches (one beside the tree's top, one deep down), one file
// whose own path is too long and one folder whose path is too long.
class TooLongPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        EnableAllFileTypes();
        tree.file("top.mp3");
        const std::size_t deepestReached = deep.lastLevel() - 1;
        deep.file(deepestReached - 1, "fits.mp3");
        deep.file(deepestReached, std::string(246, 'n') + ".mp3");
        deep.file(deep.lastLevel(), "lost.mp3");
    }

    TempTree tree{"deep"};
    test::DeepFolder deep{tree.root()};
    SilentScanView view;
    StringGrid sg{CatalogMasterColumnCount, 2};
};

TEST_F(TooLongPaths, NewCatalogScanCountsThem) {
    const NewCatalogScanResult scan =
        ScanNewCatalog(sg, {.folders = {tree.root()}, .includeSubfolders = true}, view, CellFormat{});
    EXPECT_EQ(scan.rowCount, 3);
    EXPECT_EQ(sg.cell(ccFileName, 1), "top.mp3");
    EXPECT_EQ(sg.cell(ccFileName, 2), "fits.mp3");
    EXPECT_EQ(scan.tooLongPaths, 2);
}

TEST_F(TooLongPaths, AddingAFolderCountsThem) {
    const FolderTreeFiles added = FolderTreeAudioFiles(tree.root(), AddItemsTarget::Catalog);
    EXPECT_EQ(added.files.size(), 2u);
    EXPECT_EQ(added.tooLongPaths, 2);
}

TEST_F(TooLongPaths, UpdatingTheCatalogCountsThem) {
    sg.setCell(CatalogSourceFolderColumn, 0, tree.root());
    sg.setCell(ScanSubfoldersColumn, 0, ChangedMark);
    StringGrid sgtmp{CatalogMasterColumnCount, 2};
    const CatalogUpdateCounts counts = UpdateCatalog(sg, sgtmp, false, {}, CellFormat{}, view);
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(counts.tooLongPaths, 2);
}

TEST_F(TooLongPaths, DroppingItemsCountsThem) {
    EXPECT_EQ(AddDroppedFiles(sg, {tree.root()}, CellFormat{}, view), 2);
    EXPECT_EQ(sg.rowCount(), 3);
    // A dropped path that is itself too long is counted, whether alone or with others.
    const std::string lost = deep.path(deep.lastLevel()) + "lost.mp3";
    EXPECT_EQ(AddDroppedFiles(sg, {lost}, CellFormat{}, view), 1);
    EXPECT_EQ(AddDroppedFiles(sg, {tree.path("top.mp3"), lost}, CellFormat{}, view), 1);
    EXPECT_EQ(sg.rowCount(), 4);
}

}  // namespace

/*
 * Scans temporary folder trees into a grid and checks which files get rows, in what order, and
 * what the view is told on the way. The Scan helper runs ScanNewCatalog and returns its row count
 * with the paths below the tree's root. FinishNewCatalogGrid then cuts the grid to that count and
 * records the source in the header, so until it has run the grid may hold rows that are not part
 * of the catalog. A stop travels through the view: a test marks it as pressed, and the next
 * message turn sets the global ScanStopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HeldTagFile.h"
#include "TempTree.h"
#include "catalog/CatalogColumn.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "jobs/NewCatalogScan.h"
#include "platform/StringGrid.h"

using namespace sv;
using platform::StringGrid;

namespace {

using Paths = std::vector<std::string>;

// One second of silent MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz).
std::string Mp3Frames() {
    // A frame at these rates takes 144 * 128000 / 44100 bytes, which is 417 without padding. The
    // three bytes below form the start of the frame header; the rest stays zero.
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    std::string audio;
    for (int i = 0; i < 38; ++i) audio += frame;
    return audio;
}

// Records what the scan shows; a Stop can be pressed while a given folder is read.
struct RecordingScanView : NewCatalogScanView {
    void showPhase(const std::string& text) override { phases.push_back(text); }
    void showFolder(const std::string& folder) override {
        folders.push_back(folder);
        // The press is only noted here. The scan learns of it at its next message turn, as it
        // would with a real button, so work between the two still happens.
        if (folder == stopInFolder)
            stopPressed = true;
    }
    void showListing(bool) override {}
    void showPercent(int percent) override { percents.push_back(percent); }
    void processMessages() override {
        ++messageTurns;
        if (stopPressed)
            ScanStopped = true;
    }

    std::string stopInFolder;
    bool stopPressed = false;
    int messageTurns = 0;
    Paths phases, folders;
    std::vector<int> percents;
};

struct ScanResult {
    // Counts the header row, so a scan that found nothing returns 1.
    int rowCount;
    Paths files;  // relative to the tree, row by row
};

class NewCatalogScan : public ::testing::Test {
  protected:
    // The table of enabled types is global, and a test elsewhere in the same program may have
    // switched types off.
    void SetUp() override { EnableAllFileTypes(); }

    ScanResult Scan(const TempTree& tree, const NewCatalogScanOptions& options) {
        const int rows = ScanNewCatalog(sg, options, view, CellFormat{}).rowCount;
        Paths files;
        // The loop ends at the returned count, not at the grid's own, because rows beyond the
        // catalog can still be in the grid.
        for (int row = 1; row < rows; ++row)
            files.push_back(sg.cell(ccFilePath, row).substr(tree.root().size()) + sg.cell(ccFileName, row));
        return {rows, files};
    }

    StringGrid sg{CatalogFileColumnCount, 2};
    RecordingScanView view;
};

TEST_F(NewCatalogScan, ListedFoldersAreReadInTheirOrderWithFileCells) {
    TempTree tree("listed");
    tree.file("B/two.mp3", test::HeldTagMp3Bytes());
    tree.file("B/One.mp3", Mp3Frames());
    tree.file("A/one.ogg");
    tree.file("A/sub/deeper.mp3");
    tree.file("A/skip.txt");

    // The second folder lacks its closing slash, yet the view is shown it with one. Sub-folders
    // are not asked for, so deeper.mp3 stays out.
    const ScanResult result = Scan(tree, {.folders = {tree.path("B/"), tree.path("A")}});
    EXPECT_FALSE(test::ID3ComponentsHoldAFile()) << "the scan lets go of the last file it read";
    EXPECT_EQ(result.files, (Paths{"B/One.mp3", "B/two.mp3", "A/one.ogg"}));
    EXPECT_EQ(sg.cell(ccBitrate, 1), "128");
    EXPECT_EQ(sg.cell(ccFrequency, 1), "44100");
    // 38 frames of 1152 samples at 44100 Hz last about 0.99 seconds, shown as 0:01. Their 15846
    // bytes are about 0.015 MB, shown as 0.02.
    EXPECT_EQ(sg.cell(ccDuration, 1), "0:01");
    EXPECT_EQ(sg.cell(ccFileSize, 1), "0.02 MB");
    EXPECT_FALSE(sg.cell(ccFileDate, 1).empty());
    EXPECT_EQ(view.folders, (Paths{tree.path("B/"), tree.path("A/")}));
    EXPECT_EQ(view.phases.back(), "2 Folders Scanned");
}

TEST_F(NewCatalogScan, NestedRepeatedAndLinkedRootsReadEachFileOnce) {
    TempTree tree("nested");
    tree.file("music/a.mp3");
    tree.file("music/rock/b.mp3");
    tree.file("music/rock/B.mp3");
    tree.file("music/rock/live/c.flac");
    tree.file("music/rock/live/notes.txt");
    // This link leads back up to a folder above itself. A search that followed it without
    // remembering the folders it had been in would go round in a loop.
    tree.link("music/rock/live/again", tree.path("music"));
    tree.link("alias", tree.path("music/rock"));
    tree.link("music/rock/live/more", tree.path("outside"));
    tree.file("outside/d.ogg");
    std::filesystem::create_symlink(tree.path("music/a.mp3"), tree.path("music/rock/linked.mp3"));

    const ScanResult result = Scan(tree, {.folders = {tree.path("music/rock/"), tree.path("music/"),
                                                      tree.path("alias/"), tree.path("music/rock/")},
                                          .includeSubfolders = true});
    // The rock folder is listed twice, lies inside music and is also reached through alias, but
    // its files appear once. The folder outside the roots is read under the path of its link. A
    // link to a single file gets a row of its own.
    EXPECT_EQ(result.files,
              (Paths{"music/a.mp3", "music/rock/B.mp3", "music/rock/b.mp3", "music/rock/linked.mp3",
                     "music/rock/live/c.flac", "music/rock/live/more/d.ogg"}));
}

TEST_F(NewCatalogScan, StopKeepsTheRowsBeforeTheFileBeingRead) {
    TempTree tree("stop");
    for (const char* file : {"1/a.mp3", "2/b.mp3", "3/c.mp3", "4/d.mp3"}) tree.file(file);
    view.stopInFolder = tree.path("3/");

    const ScanResult result = Scan(tree, {.folders = {tree.root()}, .includeSubfolders = true});
    // The stop is pressed when folder 3 is shown and noticed while c.mp3 is being read, so the
    // returned count covers the header and two files only.
    EXPECT_EQ(result.files, (Paths{"1/a.mp3", "2/b.mp3"}));
    // The row of the file read when Stop came lies beyond the catalog and goes at completion.
    EXPECT_EQ(sg.cell(ccFileName, 3), "c.mp3");
    FinishNewCatalogGrid(sg, result.rowCount, {tree.root()}, true);
    EXPECT_EQ(sg.rowCount(), 3);
}

TEST_F(NewCatalogScan, StopWhileFoldersAreListedEndsTheScanBeforeAnyFileIsRead) {
    TempTree tree("stoplisting");
    for (int i = 0; i < 200; ++i) tree.file("f" + std::to_string(i) + "/a.mp3");
    // Pressed before the scan begins, the stop takes effect at the first message turn, which falls
    // within the folder search.
    view.stopPressed = true;

    EXPECT_EQ(Scan(tree, {.folders = {tree.root()}, .includeSubfolders = true}).rowCount, 1);
    // A long folder search still lets messages through now and then.
    EXPECT_GE(view.messageTurns, 1);
    EXPECT_TRUE(view.folders.empty());
}

TEST_F(NewCatalogScan, PercentChangesAreShownOnceEachAndReachHundredOnlyPastAHundredFiles) {
    const struct {
        int files;
        int lastPercent;
    } cases[] = {{1, 0}, {100, 99}, {150, 100}};
    for (const auto& c : cases) {
        TempTree tree("percent");
        for (int i = 0; i < c.files; ++i) tree.file(std::to_string(i) + ".mp3");
        // The view is shared by the cases, so percentages from the case before have to go first.
        view.percents.clear();
        Scan(tree, {.folders = {tree.root()}});
        ASSERT_FALSE(view.percents.empty());
        EXPECT_EQ(view.percents.front(), 0);
        EXPECT_EQ(view.percents.back(), c.lastPercent) << c.files;
        EXPECT_TRUE(std::is_sorted(view.percents.begin(), view.percents.end()));
        // No equal neighbours in a sorted list means that no percentage was shown twice.
        EXPECT_EQ(std::adjacent_find(view.percents.begin(), view.percents.end()), view.percents.end());
    }
}

TEST_F(NewCatalogScan, NothingFoundSaysHowManyFoldersGaveFiles) {
    TempTree tree("empty");
    tree.folder("x/y");
    tree.file("x/readme.txt");
    EXPECT_EQ(Scan(tree, {.folders = {tree.path("x/")}}).rowCount, 1);
    EXPECT_EQ(view.phases.back(), "Scanned 1 Folder");
    // With sub-folders the text counts the folders that gave files, here none. Without them the
    // listed folder counts although it gave nothing.
    EXPECT_EQ(Scan(tree, {.folders = {tree.path("x/")}, .includeSubfolders = true}).rowCount, 1);
    EXPECT_EQ(view.phases.back(), "0 Folders Scanned");
}

TEST_F(NewCatalogScan, DriveScanReadsTheDriveRootAndEveryFolderOnIt) {
    TempTree tree("drives");
    tree.file("drive/top.mp3");
    tree.file("drive/music/song.mp3");
    tree.file("listed/own.mp3");

    // Sub-folders are not asked for, yet song.mp3 is found: a drive is searched to its full depth
    // whatever that option says.
    const ScanResult result = Scan(
        tree, {.folders = {tree.path("listed/")}, .scanAllDrives = true, .driveRoots = {tree.path("drive")}});
    EXPECT_EQ(result.files, (Paths{"drive/top.mp3", "drive/music/song.mp3", "listed/own.mp3"}));
}

TEST_F(NewCatalogScan, FinishedGridRecordsWhereTheCatalogCameFrom) {
    // The first listed folder is recorded as the source. A count of 1 still leaves 2 rows, since
    // the grid keeps a blank row below the header.
    const struct {
        Paths listed;
        bool subfolders;
        int rows;
        const char* sourceFolder;
        const char* subfolderMark;
        int rowCount;
    } cases[] = {
        {{"/music/rock/", "/other/"}, true, 5, "/music/rock/", "+", 5},
        {{"/music/"}, false, 1, "/music/", "", 2},
        // Only the drives were scanned: the previous catalog's folder must not stay.
        {{}, true, 3, "", "+", 3},
    };
    for (const auto& c : cases) {
        sg.setCell(CatalogSourceFolderColumn, 0, "/previous/");
        // Row 7 lies beyond every expected count, so this leftover shows whether the grid is
        // really cut.
        sg.setCell(ccFileName, 7, "old.mp3");
        FinishNewCatalogGrid(sg, c.rows, c.listed, c.subfolders);
        EXPECT_EQ(sg.cell(CatalogSourceFolderColumn, 0), c.sourceFolder);
        EXPECT_EQ(sg.cell(ScanSubfoldersColumn, 0), c.subfolderMark);
        EXPECT_EQ(sg.rowCount(), c.rowCount);
    }
}

TEST_F(NewCatalogScan, ResetLeavesOneEmptyRowAndTheChosenColumns) {
    sg.setCell(ccArtist, 0, "Artist");
    sg.setCell(CatalogSourceFolderColumn, 0, "/previous/");
    sg.setCell(ccArtist, 1, "old");
    sg.setCell(ccFileName, 9, "old.mp3");
    sg.hideColumn(ccArtist);
    sg.setColCount(CatalogMasterColumnCount);
    // The function chooses every column except the comment. The file date and the changed column
    // must be hidden all the same, and the artist column, hidden above, must come back.
    ResetCatalogForScan(sg, [](int column) { return column != ccComment; });
    EXPECT_EQ(sg.rowCount(), 2);
    EXPECT_EQ(sg.colCount(), CatalogFileColumnCount);
    EXPECT_EQ(sg.cell(ccArtist, 1), "");
    EXPECT_EQ(sg.cell(ccArtist, 0), "Artist");
    EXPECT_FALSE(sg.isColumnHidden(ccArtist));
    EXPECT_TRUE(sg.isColumnHidden(ccComment));
    EXPECT_TRUE(sg.isColumnHidden(ccFileDate));
    EXPECT_TRUE(sg.isColumnHidden(ccChanged));
}

TEST(NewCatalogScanTexts, TitleAndTrayHintCarryThePercentage) {
    EXPECT_EQ(ScanTitleText(42, "% Scan complete"), "42% Scan complete - Sonvela");
    EXPECT_EQ(ScanTrayHint(7, "% Scan complete"), "Sonvela - 7% Scan complete");
}

}  // namespace

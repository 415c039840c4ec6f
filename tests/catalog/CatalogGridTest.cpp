/*
 * Covers how a catalog grid is filled, tested for emptiness, cleared, copied to its master and
 * restored from it. Row 0 holds titles and some catalog-wide data, and a catalog without files
 * still keeps one blank row below it. Rows are filled from real files made in a temporary folder,
 * either appended by a counter or written over existing rows by a cursor. The tests also fix the
 * size and date texts, and the way columns are shown for work and hidden again with the selection
 * intact.
 */
#include "catalog/CatalogGrid.h"

#include <gtest/gtest.h>

#include <utime.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"

#include "TempTree.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

// The tag and header records are members handed to successive fill calls, as in a scan, so data
// left over from one file would show up in the next row.
class CatalogGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tree = std::make_unique<TempTree>("catalog");
        folder = tree->dir();
    }
    void TearDown() override { tree.reset(); }

    std::string MakeFile(const std::string& name, uintmax_t size = 0) {
        const fs::path path = folder / name;
        // Writing one byte creates the file, and the resize then sets the exact length: the
        // default 0 cuts the byte off, a larger size pads with zeros. The stream has closed before
        // the resize.
        std::ofstream(path).put('x');
        fs::resize_file(path, size);
        return path.string();
    }

    // MPEG-1 Layer III frames of 128 kbit/s at 44.1 kHz with silent bodies,
    // padded with zeros to the exact size.
    std::string MakeMp3(const std::string& name, size_t size) {
        // An unpadded frame takes 144 * 128000 / 44100 = 417.96 bytes, rounded down to 417.
        constexpr size_t frameSize = 417;
        std::string bytes(size, '\0');
        // A header is written just where a whole frame still fits. For 3565158 bytes that gives
        // 8549 frames and 225 zero bytes at the end. The explicit length 4 is needed because the
        // header's last byte is zero.
        for (size_t at = 0; at + frameSize <= size; at += frameSize)
            bytes.replace(at, 4, "\xFF\xFB\x90\x00", 4);
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::unique_ptr<TempTree> tree;
    fs::path folder;
    // Fixed separators and formats keep the expected texts independent of the machine's locale.
    const CellFormat pointFormat{'.', "%d.%m.%Y", "%H:%M:%S"};
    StructTags tags;
    StructHeaderInfo info;
};

StringGrid NewCatalogView() {
    return StringGrid(CatalogUserColumnCount, 2);
}

}  // namespace

TEST_F(CatalogGridTest, EmptyCatalogIsHeaderOnlyOrOneRowWithoutFolder) {
    StringGrid sg = NewCatalogView();
    EXPECT_TRUE(IsCatalogEmpty(sg));
    EXPECT_EQ(CatalogItemCount(sg), 0);
    // Emptiness is judged by the folder in row 1, so text elsewhere does not make the row an item.
    sg.setCell(ccArtist, 1, "text in another column");
    EXPECT_TRUE(IsCatalogEmpty(sg));
    sg.setCell(ccFilePath, 1, "/music/");
    EXPECT_FALSE(IsCatalogEmpty(sg));
    EXPECT_EQ(CatalogItemCount(sg), 1);
    // With the header alone the catalog is empty as well, and the next call has to add the blank
    // row again.
    sg.setRowCount(1);
    EXPECT_TRUE(IsCatalogEmpty(sg));
    EnsureEmptyCatalogRow(sg);
    EXPECT_EQ(sg.rowCount(), 2);
    EXPECT_EQ(sg.cell(ccFilePath, 1), "");
}

TEST_F(CatalogGridTest, AppendingStartsInRowOneOfAnEmptyCatalog) {
    StringGrid sg = NewCatalogView();
    const std::string first = MakeMp3("a.mp3", 3565158);
    const std::string second = MakeFile("b.xyz", 1048576);
    // The counter is the grid's row count, and while appending it also names the next free row.
    // The first file takes over the blank row 1, so the counter stays 2; the second goes to row 2
    // and raises it to 3.
    int counter = 2;
    int cursor = 0;

    FillCatalogRow(sg, first, false, counter, cursor, pointFormat, tags, info);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(sg.cell(ccFileName, 1), "a.mp3");
    EXPECT_EQ(sg.cell(ccFilePath, 1), folder.string() + "/");
    // 3565158 / 1048576 is just under 3.4, shown with two decimals.
    EXPECT_EQ(sg.cell(ccFileSize, 1), "3.40 MB");
    EXPECT_EQ(sg.cell(ccBitrate, 1), "128");
    EXPECT_EQ(sg.cell(ccFrequency, 1), "44100");

    FillCatalogRow(sg, second, false, counter, cursor, pointFormat, tags, info);
    EXPECT_EQ(counter, 3);
    // A file no reader understands still shows its name, folder and size.
    EXPECT_EQ(sg.cell(ccFileName, 2), "b.xyz");
    EXPECT_EQ(sg.cell(ccFileSize, 2), "1.00 MB");
    EXPECT_EQ(sg.rowCount(), counter);
}

TEST_F(CatalogGridTest, RefillingAtRowKeepsUserFieldAndClearsChangedMark) {
    StringGrid sg = NewCatalogView();
    sg.setRowCount(3);
    for (int row : {1, 2}) {
        sg.setCell(ccFilePath, row, "/old/");
        sg.setCell(ccUserField, row, "mine " + std::to_string(row));
        sg.setCell(ccChanged, row, ChangedMark);
        sg.setCell(ccArtist, row, "stale artist");
    }
    // One letter and nine zero bytes: the extension is known, but there is no FLAC stream to read.
    const std::string path = MakeFile("c.flac", 10);
    int counter = 3;
    int cursor = 2;

    // With the flag set the cursor names the row to overwrite and then moves on from 2 to 3, while
    // the counter stays because no row is added.
    FillCatalogRow(sg, path, true, counter, cursor, pointFormat, tags, info);
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(sg.cell(ccUserField, 2), "mine 2");
    EXPECT_EQ(sg.cell(ccChanged, 2), "");
    EXPECT_EQ(sg.cell(ccFileName, 2), "c.flac");
    // The reader of a file it cannot read must not leave the previous row's tags behind.
    EXPECT_EQ(sg.cell(ccArtist, 2), "");
    EXPECT_EQ(sg.cell(ccChanged, 1), ChangedMark);
}

TEST_F(CatalogGridTest, SizeTextFollowsTheDecimalSeparator) {
    const double size = SizeInMB(3565158);
    EXPECT_EQ(FileSizeText(size, pointFormat), "3.40 MB");
    EXPECT_EQ(FileSizeText(size, CellFormat{',', "%x", "%X"}), "3,40 MB");
    // Either separator is accepted whatever the current one is, so a text written under another
    // setting still parses.
    for (char separator : {'.', ','}) {
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparator("3.40", separator), 3.4);
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparator("3,40", separator), 3.4);
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparator(" 12 ", separator), 12);
        // Two separators in one number are refused instead of being read as thousands and
        // decimals. Text after the number is refused too, so the unit must be removed before
        // parsing.
        EXPECT_THROW(StrToFloatAnySeparator("1.234,5", separator), std::invalid_argument);
        EXPECT_THROW(StrToFloatAnySeparator("", separator), std::invalid_argument);
        EXPECT_THROW(StrToFloatAnySeparator("3.40 MB", separator), std::invalid_argument);
    }
}

TEST_F(CatalogGridTest, MidnightShowsTheDateAlone) {
    std::tm midnight{};
    // Years count from 1900 and months from 0, so month 2 is March.
    midnight.tm_year = 2024 - 1900;
    midnight.tm_mon = 2;
    midnight.tm_mday = 9;
    EXPECT_EQ(FileDateText(midnight, pointFormat), "09.03.2024");
    // File systems such as FAT store times in steps of two seconds, which makes this the closest
    // time to midnight they can hold.
    std::tm twoSecondsLater = midnight;
    twoSecondsLater.tm_sec = 2;
    EXPECT_EQ(FileDateText(twoSecondsLater, pointFormat), "09.03.2024 00:00:02");

    const std::string path = MakeFile("midnight.mp3");
    std::tm local = midnight;
    // A value of -1 lets mktime work out daylight saving, so the file's time is local midnight.
    local.tm_isdst = -1;
    const utimbuf times{std::mktime(&local), std::mktime(&local)};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
    StringGrid sg = NewCatalogView();
    int counter = 2;
    int cursor = 0;
    FillCatalogRow(sg, path, false, counter, cursor, pointFormat, tags, info);
    EXPECT_EQ(sg.cell(ccFileDate, 1), "09.03.2024");
}

TEST_F(CatalogGridTest, MasterCopyTakesRatingTextsButNotPicturesNorLinks) {
    StringGrid sg(CatalogFileColumnCount, 3);
    StringGrid sgtmp(CatalogMasterColumnCount, 2);
    for (int row : {1, 2}) {
        sg.setCell(ccArtist, row, "artist " + std::to_string(row));
        sg.setCell(ccRating, row, "\r\n4");
        // The object stands for the rating picture, which belongs to the view; the master is to
        // receive the text alone.
        sg.setObject(ccRating, row, 4);
        sg.setCell(ccChanged, row, ChangedMark);
        sg.setCell(ccMasterRow, row, "7");
    }
    CopyCatalogToMaster(sg, sgtmp);
    ASSERT_EQ(sgtmp.rowCount(), 3);
    EXPECT_EQ(sgtmp.cell(ccArtist, 2), "artist 2");
    EXPECT_EQ(sgtmp.cell(ccRating, 2), "\r\n4");
    EXPECT_EQ(sgtmp.object(ccRating, 2), platform::kNoGridObject);
    EXPECT_EQ(sgtmp.cell(ccChanged, 1), ChangedMark);
    // The link "7" must be dropped, because a link points from a view row into the master and has
    // no meaning inside the master itself.
    EXPECT_EQ(sgtmp.cell(ccMasterRow, 1), "");
    EXPECT_EQ(sg.object(ccRating, 1), 4);
}

TEST_F(CatalogGridTest, RestoringAFilteredViewBringsBackEveryRowWithoutLinks) {
    StringGrid sgtmp(CatalogMasterColumnCount, 4);
    for (int row = 1; row <= 3; ++row) sgtmp.setCell(ccTitle, row, "title " + std::to_string(row));
    StringGrid sg(CatalogFileColumnCount, 2);
    sg.setCell(ccTitle, 1, "title 3");
    sg.setCell(ccMasterRow, 1, "3");

    // The view holds one row linked to master row 3. Restoring replaces it with all three rows,
    // and since view and master rows then match one to one, the links are emptied.
    RestoreCatalogFromMaster(sg, sgtmp);
    ASSERT_EQ(sg.rowCount(), 4);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(sg.cell(ccTitle, row), "title " + std::to_string(row));
        EXPECT_EQ(sg.cell(ccMasterRow, row), "");
    }
}

TEST_F(CatalogGridTest, ClearingKeepsHeadersAndRowsButDropsCatalogData) {
    StringGrid sg(CatalogFileColumnCount, 3);
    sg.setCell(ccArtist, 0, "Artist");
    sg.setCell(ccFileSize, 0, "File Size");
    sg.setCell(CatalogSourceFolderColumn, 0, "/music/");
    sg.setCell(ScanSubfoldersColumn, 0, "+");
    sg.setCell(ccArtist, 2, "someone");
    ClearCatalogGrid(sg);
    EXPECT_EQ(sg.rowCount(), 3);
    EXPECT_EQ(sg.cell(ccArtist, 0), "Artist");
    EXPECT_EQ(sg.cell(ccFileSize, 0), "File Size");
    // These header cells hold the scanned folder and the subfolder setting, not titles, so they
    // are cleared with the data.
    EXPECT_EQ(sg.cell(CatalogSourceFolderColumn, 0), "");
    EXPECT_EQ(sg.cell(ScanSubfoldersColumn, 0), "");
    EXPECT_EQ(sg.cell(ccArtist, 2), "");
}

TEST_F(CatalogGridTest, UnhideAndRehideRestoreColumnsAndSelection) {
    StringGrid sg(CatalogUserColumnCount, 5);
    sg.hideColumn(ccComment);
    // Rows picked apart stay apart.
    sg.setSelectedRows({2, 4}, ccTitle, ccAlbum);

    const StringGrid::SelectionState saved = UnhideCatalogColumns(sg);
    EXPECT_EQ(sg.colCount(), CatalogFileColumnCount);
    for (int col = 0; col < CatalogUserColumnCount; ++col) EXPECT_FALSE(sg.isColumnHidden(col)) << col;
    EXPECT_TRUE(sg.isColumnHidden(ccFileDate));
    EXPECT_TRUE(sg.isColumnHidden(ccChanged));

    // A selection made in between must give way to the saved one.
    sg.setSelection({0, 1, 0, 1});
    // The predicate decides what is shown: the lyrics end up hidden although they were visible
    // before. The two data columns stay hidden even though the predicate accepts them.
    RehideCatalogColumns(
        sg, [](int col) { return col != ccComment && col != ccLyrics; }, saved);
    EXPECT_TRUE(sg.isColumnHidden(ccComment));
    EXPECT_TRUE(sg.isColumnHidden(ccLyrics));
    EXPECT_FALSE(sg.isColumnHidden(ccArtist));
    EXPECT_TRUE(sg.isColumnHidden(ccFileDate));
    // The rectangle spans rows 2 to 4, while the list of picked rows still leaves out row 3.
    EXPECT_EQ(sg.selection(), (platform::GridRect{ccTitle, 2, ccAlbum, 4}));
    EXPECT_EQ(sg.selectedRows(), (std::vector<int>{2, 4}));
}

TEST_F(CatalogGridTest, CanEditTagsByExtensionInAnyCase) {
    EXPECT_TRUE(CanEditTags("/music/Song.WV"));
    EXPECT_TRUE(CanEditTags("/music/song.fla"));
    EXPECT_FALSE(CanEditTags("/music/song.cda"));
    // Without a dot there is no extension, even if the whole name equals one.
    EXPECT_FALSE(CanEditTags("/music/wv"));
    // A WAVE file is taggable only when it carries MPEG Layer 3 data.
    EXPECT_FALSE(CanEditTags(MakeFile("pcm.wav", 44)));
}

TEST(CatalogState, ResetDragFlagsClearsBoth) {
    // Both flags are globals, so they are raised first; otherwise the test could pass on values
    // that were already false.
    DragOutArmed = true;
    CatalogDragActive = true;
    ResetDragFlags();
    EXPECT_FALSE(DragOutArmed);
    EXPECT_FALSE(CatalogDragActive);
}

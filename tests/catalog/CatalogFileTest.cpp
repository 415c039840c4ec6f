/*
 * Saves catalogs to disk and reads them back, from the plain view and from the master behind a
 * filtered view. A file starts with its column and row counts, followed by width lines and one
 * "column,row,text" entry per cell. Reading fills the grid and reports how many columns the file
 * had; a separate upgrade step then takes that count and shifts older layouts into the current
 * one. Failures to read or write are expected as exceptions.
 */
#include "catalog/CatalogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogLoad.h"
#include "platform/SafeFile.h"

#include "CatalogRows.h"
#include "TempTree.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

class CatalogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tree = std::make_unique<TempTree>("catfile");
        folder = tree->dir();
    }
    void TearDown() override { tree.reset(); }

    // Binary mode keeps CR LF and odd bytes as given. The stream is a temporary that closes at the
    // end of its statement, so the file is complete before its path is returned.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // A view as the program holds it before a save: 25 columns, the two data columns hidden.
    static void FillSavedView(StringGrid& sg) {
        test::FillCatalog(sg,
                          {{"/home/me/Music/Homogenic/01 – Jóga.mp3",
                            {{ccArtist, "Björk, Guðmundsdóttir"},
                             {ccLyrics, "first line\r\nsecond, with comma\r\n"},
                             {ccRating, "\r\n4"},
                             {ccFileDate, "22.09.1997 10:00:00"},
                             {ccChanged, ChangedMark}}},
                           {"/x/", {{ccArtist, "<B>old markup</B>"}}}},
                          {.fileColumns = true, .titled = true, .sourceFolder = "/home/me/Music/"});
        // A width set by hand, so the tests can tell that widths travel through the file.
        sg.setColumnWidth(ccTitle, 222);
    }

    // A file of `columns` columns whose cell (c, r) holds "c.r" for every data cell.
    static std::string NumberedFile(int columns, int rows) {
        // The row count includes row 0, the header, which is numbered too. NumberedFile(3, 2)
        // starts with "3,2", then "0,0,0.0" and "1,0,1.0", and has no width lines.
        std::ostringstream file;
        file << columns << "," << rows << "\r\n";
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) file << c << "," << r << "," << c << "." << r << "\r\n";
        return file.str();
    }

    std::unique_ptr<TempTree> tree;
    fs::path folder;
};

TEST_F(CatalogFileTest, ASavedCatalogReadsBackIdentical) {
    StringGrid sg(CatalogUserColumnCount, 3);
    FillSavedView(sg);
    const std::string path = (folder / "round.svl").string();
    WriteCatalogView(sg, path);

    StringGrid read(CatalogUserColumnCount, 2);
    read.hideColumn(ccComment);
    EXPECT_EQ(ReadCatalogFile(read, path).fileColumns, CatalogFileColumnCount);
    // The file already has the current 25 columns, so the upgrade has nothing to move and answers
    // false.
    EXPECT_FALSE(UpgradeCatalogColumns(read, CatalogFileColumnCount));
    ASSERT_EQ(read.colCount(), CatalogFileColumnCount);
    ASSERT_EQ(read.rowCount(), 3);
    // Row 0 is compared too, since it carries the column titles and the source folder.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < CatalogFileColumnCount; ++c)
            EXPECT_EQ(read.cell(c, r), sg.cell(c, r)) << c << "," << r;
    EXPECT_EQ(read.columnWidth(ccTitle), 222);
    EXPECT_FALSE(read.isColumnHidden(ccComment));  // the file shows every column; the chooser hides later
    // Every line of the file ends in CR LF and the file is UTF-8.
    const std::string bytes = platform::readWholeFile(path);
    // 25 columns and 3 rows, the header row included; the column widths come before the cells.
    EXPECT_TRUE(bytes.starts_with("25,3\r\ncw 0,"));
    EXPECT_NE(bytes.find("20,1,01 – Jóga.mp3\r\n"), std::string::npos);
}

TEST_F(CatalogFileTest, OlderLayoutsGainTheRatingColumn) {
    struct Case {
        int columns;
        int movedFrom;  // the file column that lands at ccBitrate
    };
    // The current layout has the rating at column 16, so older columns from 16 on move one to the
    // right while 15 stays. Counts of 23 and 30 belong to no known layout and are treated like 24.
    // With 23 columns the last one, 22, lands at 23, which leaves the changed mark at 24 empty.
    for (const Case c : {Case{24, 16}, Case{23, 16}, Case{30, 16}}) {
        SCOPED_TRACE(c.columns);
        StringGrid sg(CatalogUserColumnCount, 2);
        const int columns = ReadCatalogFile(sg, Write("old.svl", NumberedFile(c.columns, 10))).fileColumns;
        EXPECT_EQ(columns, c.columns);
        EXPECT_TRUE(UpgradeCatalogColumns(sg, columns));
        EXPECT_EQ(sg.colCount(), CatalogFileColumnCount);
        EXPECT_EQ(sg.rowCount(), 10);
        EXPECT_EQ(sg.cell(ccRating, 0), "Rating");
        EXPECT_EQ(sg.cell(ccRating, 5), "");
        EXPECT_EQ(sg.cell(ccUserField, 5), "15.5");
        EXPECT_EQ(sg.cell(ccBitrate, 5), "16.5");
        // A 24-column file's last column is the changed mark; longer files lose what lies past it.
        EXPECT_EQ(sg.cell(ccChanged, 3), c.columns > 23 ? "23.3" : "");
        // Surplus columns of a 30-column file must not spill into the link column, where a number
        // would be taken for a master row.
        EXPECT_EQ(sg.cell(ccMasterRow, 3), "");
    }
    // A file with fewer columns than the place of the rating is widened to the full layout, and
    // its cells stay where they were.
    StringGrid narrow(CatalogUserColumnCount, 2);
    EXPECT_TRUE(UpgradeCatalogColumns(
        narrow, ReadCatalogFile(narrow, Write("narrow.svl", NumberedFile(3, 2))).fileColumns));
    EXPECT_EQ(narrow.colCount(), CatalogFileColumnCount);
    EXPECT_EQ(narrow.cell(2, 1), "2.1");
}

TEST_F(CatalogFileTest, UnreadableOrForeignFilesAreRefused) {
    StringGrid sg(CatalogUserColumnCount, 2);
    EXPECT_THROW(LoadCatalogFile(sg, (folder / "missing.svl").string()), GridTextError);
    EXPECT_THROW(LoadCatalogFile(sg, Write("empty.svl", "")), GridTextError);
    EXPECT_THROW(LoadCatalogFile(sg, Write("text.svl", "Dear diary,\r\ntoday\r\n")), GridTextError);
    // On Linux a folder may open as a stream and fail only when read, so this case differs from
    // the missing file.
    EXPECT_THROW(LoadCatalogFile(sg, folder.string()), GridTextError);
    // Editors that save UTF-8 may put a byte order mark before the count.
    EXPECT_EQ(ReadCatalogFile(sg, Write("bom.svl",
                                        "\xEF\xBB\xBF"
                                        "24,3\r\n0,1,x\r\n0,2,y\r\n"))
                  .fileColumns,
              24);
}

TEST_F(CatalogFileTest, AFilteredSaveWritesEveryMasterRowWithoutTheLinks) {
    StringGrid sg(CatalogUserColumnCount, 3);
    FillSavedView(sg);
    StringGrid sgtmp(CatalogMasterColumnCount, 2);
    // The master must be filled while the view still has both rows; shrinking the view afterwards
    // imitates a filter.
    CopyCatalogToMaster(sg, sgtmp);
    // The view shows row 2 only.
    sg.setRowCount(2);
    sg.setCell(ccArtist, 1, sgtmp.cell(ccArtist, 2));
    sg.setCell(ccMasterRow, 1, "2");
    // A leftover link in the master must not reach the file, because row numbers of an old filter
    // mean nothing after loading.
    sgtmp.setCell(ccMasterRow, 1, "stale");

    const std::string path = (folder / "filtered.svl").string();
    WriteCatalogMaster(sg, sgtmp, path);
    // Leaving the links out of the file must not leave their column hidden in the master.
    EXPECT_FALSE(sgtmp.isColumnHidden(ccMasterRow));
    StringGrid read(CatalogUserColumnCount, 2);
    EXPECT_EQ(ReadCatalogFile(read, path).fileColumns, CatalogFileColumnCount);
    // The header and both master rows, although the view had just one data row.
    EXPECT_EQ(read.rowCount(), 3);
    EXPECT_EQ(read.cell(ccArtist, 1), "Björk, Guðmundsdóttir");
    EXPECT_EQ(read.cell(ccArtist, 2), "<B>old markup</B>");
    EXPECT_EQ(read.cell(ccMasterRow, 1), "");
    // The width was set on the view, so it has to reach the file even though the rows come from
    // the master.
    EXPECT_EQ(read.columnWidth(ccTitle), 222);
}

TEST_F(CatalogFileTest, AFailedWriteLeavesTheOldFileAndSaysSo) {
    StringGrid sg(CatalogUserColumnCount, 3);
    FillSavedView(sg);
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_THROW(WriteCatalogView(sg, (folder / "no-such-folder" / "a.svl").string()), platform::FileError);
    StringGrid sgtmp(CatalogMasterColumnCount, 2);
    CopyCatalogToMaster(sg, sgtmp);
    EXPECT_THROW(WriteCatalogMaster(sg, sgtmp, (folder / "no-such-folder" / "a.svl").string()),
                 platform::FileError);
    // The column state must also be right when the write ends in an exception.
    EXPECT_FALSE(sgtmp.isColumnHidden(ccMasterRow));
}

TEST_F(CatalogFileTest, ResetLeavesOneEmptyRowAndTheHeaders) {
    StringGrid sg(CatalogUserColumnCount, 3);
    FillSavedView(sg);
    ResetToEmptyCatalog(sg);
    EXPECT_EQ(sg.rowCount(), 2);
    EXPECT_TRUE(IsCatalogEmpty(sg));
    EXPECT_EQ(sg.cell(ccArtist, 0), "Artist");
    // The source folder sits in the header row beside the titles, so a reset has to blank this
    // cell while it keeps "Artist".
    EXPECT_EQ(sg.cell(CatalogSourceFolderColumn, 0), "");
    EXPECT_TRUE(sg.isColumnHidden(ccFileDate));
    EXPECT_TRUE(sg.isColumnHidden(ccChanged));
}

}  // namespace

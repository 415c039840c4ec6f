/*
 * Loads catalog files that are whole, cut short, old or damaged, and checks what reaches the grid.
 * A load reports the range of missing rows, if there is one, and whether an older layout was
 * upgraded; a header that cannot be used raises an exception instead. Most cases start from a
 * catalog that is filled, saved and kept as bytes, which the tests then cut or compare. Others
 * hand-write the file text to reach headers and encodings of older writers. A load can also fill
 * the master grid along the way, and that must equal copying the view afterwards.
 */
#include "catalog/CatalogLoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CatalogRows.h"
#include "TempTree.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "platform/SafeFile.h"

using namespace sv;
using namespace std::string_literals;

namespace {

constexpr int kRows = 40;  // data rows of the test catalog

// Row `r` of a catalog as the program holds it before a save: every fifth
// row has no comment, row 7 is blank.
test::CatalogRow SavedRow(int r) {
    // A blank row in the middle must come back as a blank row and not be counted as missing.
    if (r == 7)
        return {};
    const std::string n = std::to_string(r);
    test::CatalogRow row{
        "/home/me/Music/" + n + ".mp3",
        {{ccArtist, "Artist " + n}, {ccTitle, "Title, with comma " + n}, {ccFileSize, "3.50 MB"}}};
    // Some rows lack a comment so that a cell absent from the file is not by itself a sign of
    // damage.
    if (r % 5 != 0)
        row.cells.push_back({ccComment, "line one\r\nline two"});
    return row;
}

const test::CatalogLayout kSaved{.fileColumns = true, .titled = true, .sourceFolder = "/home/me/Music/"};

std::string SavedBytes(StringGrid& sg, const std::string& path) {
    // The view must have its full set of file columns before it is written. The caller's grid
    // stays in that widened state, with the user columns shown.
    UnhideCatalogColumns(sg);
    WriteCatalogView(sg, path);
    return platform::readWholeFile(path);
}

// The bytes opened as the program opens their file, named `name`.
CatalogLoad OpenCatalogBytes(StringGrid& sg, std::string_view bytes, std::string_view name,
                             StringGrid* master = nullptr) {
    // The tree outlives the load because it is destroyed only when the function returns, after the
    // result has been built.
    const TempTree tree("catalog");
    return LoadCatalogFile(sg, tree.file(name, bytes), master);
}

// The offset just past the line that holds `needle`.
std::size_t EndOfLineWith(const std::string& bytes, const std::string& needle) {
    return bytes.find("\r\n", bytes.find(needle)) + 2;
}

class CatalogLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::FillCatalog(original, kRows, SavedRow, kSaved);
        // Saving also widens the original to the file columns, so later tests can compare its
        // cells column by column.
        bytes = SavedBytes(original, tree.path("whole.svl"));
    }

    TempTree tree{"catload"};
    StringGrid original{CatalogUserColumnCount, 2};
    std::string bytes;
};

TEST_F(CatalogLoadTest, ACatalogCutShortKeepsItsWholeRowsAndNamesTheMissingOnes) {
    struct Cut {
        const char* name;
        std::size_t at;
        int firstMissing;  // rows before it are whole
        int lastMissing;
    };
    // Row numbers count from the header as 0. "InsideALine" cuts three characters into the title
    // of row 21, so rows 1 to 20 are whole. "InsideTheHeader" turns "25,41" into "25,4", which
    // means the header and rows 1 to 3. The last case lacks nothing but the final CR LF, yet row
    // 40 counts as missing because its text could have gone on.
    const Cut cuts[] = {
        {"InsideALine", bytes.find("\r\n1,21,") + 10, 21, kRows},
        {"InsideTheHeader", 4, 1, 3},  // "25,4" claims four rows
        {"JustAfterTheHeader", bytes.find("\r\n") + 2, 1, kRows},
        {"JustAfterTheColumnTitles", bytes.find("\r\n0,1,") + 2, 1, kRows},
        // The last row read may have lost cells to the cut: it counts as missing.
        {"AtALineEndBeforeRowsWithCells", EndOfLineWith(bytes, "\r\n22,20,"), 20, kRows},
        {"WithoutTheLastLineEnd", bytes.size() - 2, kRows, kRows},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        StringGrid sg(CatalogUserColumnCount, 2);
        const CatalogLoad load = OpenCatalogBytes(sg, bytes.substr(0, cut.at), "cut.svl");
        // The test must stop here if nothing is reported, because the next lines read through the
        // optional range.
        ASSERT_TRUE(load.missing);
        EXPECT_EQ(load.missing->first, cut.firstMissing);
        EXPECT_EQ(load.missing->last, cut.lastMissing);
        // With row 21 the first missing, the header and 20 whole rows make 21. The grid never goes
        // below 2 rows, the header and one blank.
        EXPECT_EQ(sg.rowCount(), std::max(2, cut.firstMissing));
        for (int r = 1; r < cut.firstMissing; ++r)
            for (int c = 0; c < CatalogFileColumnCount; ++c)
                ASSERT_EQ(sg.cell(c, r), original.cell(c, r)) << c << "," << r;
        // The titles must be there even when the cut came before they were read.
        EXPECT_EQ(sg.cell(ccArtist, 0), "Artist");
        EXPECT_EQ(sg.cell(ccFileSize, 0), "File Size");
        EXPECT_TRUE(sg.isColumnHidden(ccChanged));
    }
}

TEST_F(CatalogLoadTest, FilesTheProgramWritesAreWhole) {
    StringGrid empty(CatalogUserColumnCount, 2);
    ResetToEmptyCatalog(empty);
    StringGrid bare(CatalogUserColumnCount, 2);
    test::FillCatalog(bare, 3, SavedRow, {.fileColumns = true, .titled = true});
    StringGrid blankEnd(CatalogUserColumnCount, 2);
    test::FillCatalog(blankEnd, 6, SavedRow, kSaved);
    // Six filled rows and the header make 7, so 9 adds rows 7 and 8.
    blankEnd.setRowCount(9);  // two blank rows at the end
    const std::string files[] = {
        SavedBytes(empty, tree.path("empty.svl")),
        SavedBytes(bare, tree.path("bare.svl")),
        SavedBytes(blankEnd, tree.path("blank-end.svl")),
        bytes,
        // An empty catalog of an older writer, without a line for its blank row.
        "25,2\r\n0,0,Artist\r\n20,0,File Name\r\n",
        "25,2\r\ncw 0,64\r\n",
    };
    for (const std::string& file : files) {
        StringGrid sg(CatalogUserColumnCount, 2);
        const CatalogLoad load = OpenCatalogBytes(sg, file, "whole.svl");
        // Only the start of the file is printed on failure, enough to tell which one it was.
        EXPECT_FALSE(load.missing) << file.substr(0, 40);
        EXPECT_FALSE(load.layoutUpgraded);
    }
    StringGrid sg(CatalogUserColumnCount, 2);
    OpenCatalogBytes(sg, files[2], "blank-end.svl");
    // Blank rows at the end hold no text, so the row count is what shows that they survived.
    EXPECT_EQ(sg.rowCount(), 9);
}

TEST_F(CatalogLoadTest, SaveAndReopenChangeNothing) {
    // The s suffix keeps the full length; a plain literal would end the text at its NUL.
    original.setCell(ccLyrics, 3, "tab\there, NUL\0there"s);
    original.setCell(ccUserField, 4, "a\0b\r\nc"s);
    const std::string first = SavedBytes(original, tree.path("first.svl"));
    StringGrid reopened(CatalogUserColumnCount, 2);
    ASSERT_FALSE(LoadCatalogFile(reopened, tree.path("first.svl")).missing);
    // Comparing the whole files also covers what a cell comparison would miss, such as widths and
    // the order of lines.
    EXPECT_EQ(SavedBytes(reopened, tree.path("second.svl")), first);
    EXPECT_EQ(reopened.cell(ccLyrics, 3), "tab\there, NUL\0there"s);
    EXPECT_EQ(reopened.cell(ccUserField, 4), "a\0b\r\nc"s);
    // A cell as read comes back the same after another round.
    StringGrid again(CatalogUserColumnCount, 2);
    LoadCatalogFile(again, tree.path("second.svl"));
    for (int r = 0; r < reopened.rowCount(); ++r)
        for (int c = 0; c < CatalogFileColumnCount; ++c) ASSERT_EQ(again.cell(c, r), reopened.cell(c, r));
}

TEST_F(CatalogLoadTest, EveryControlCharacterInEveryColumnComesBack) {
    // One row per byte below 0x20, each with that byte alone, between letters,
    // and beside a line break; then a lone CR, a tab beside CR LF and the
    // escape character. Every column holds the text, the file's name and
    // folder included, so a name with a CR still names its file.
    std::vector<std::string> texts;
    // This makes 32 * 3 = 96 texts, and the six below bring the catalog to 102 data rows.
    for (int byte = 0; byte < 0x20; ++byte) {
        const std::string c(1, static_cast<char>(byte));
        texts.push_back(c);
        texts.push_back("a" + c + "b");
        texts.push_back("x" + c + "\r\ny" + c);
    }
    // The last two look like file syntax: one contains the escape character around hex digits, the
    // other the comma that separates column, row and text.
    for (const std::string text : {"\r", "end\r", "\t\r\n", "tab\tCR\rLF\n", "%0D%", "+,1,2"})
        texts.push_back(text);
    StringGrid sg(CatalogUserColumnCount, 2);
    // The fill supplies the row count and titles; the loop below then overwrites every data cell.
    // Row r takes text r - 1 because row 0 is the header.
    test::FillCatalog(sg, static_cast<int>(texts.size()), SavedRow, kSaved);
    for (int r = 1; r <= static_cast<int>(texts.size()); ++r)
        for (int c = 0; c < CatalogFileColumnCount; ++c)
            sg.setCell(c, r, c == ccFilePath ? "/music/" + texts[r - 1] + "/" : texts[r - 1]);
    SavedBytes(sg, tree.path("controls.svl"));

    StringGrid reopened(CatalogUserColumnCount, 2);
    ASSERT_FALSE(LoadCatalogFile(reopened, tree.path("controls.svl")).missing);
    ASSERT_EQ(reopened.rowCount(), sg.rowCount());
    for (int r = 1; r < sg.rowCount(); ++r)
        for (int c = 0; c < CatalogFileColumnCount; ++c)
            ASSERT_EQ(reopened.cell(c, r), sg.cell(c, r)) << "column " << c << ", row " << r;
}

TEST_F(CatalogLoadTest, ANameThatIsNotUtf8StillOpensItsFileAfterSaveAndReopen) {
    // A folder and a file named in Latin-1, as an old disk or archive may have them.
    const std::string folder = tree.folder("M\xFAsica");
    // 0xE9 and 0x96 are not valid UTF-8 where they stand, so decoding and encoding the name again
    // could not return the same bytes.
    const std::string name = "01 Caf\xE9 \x96 live.mp3";
    tree.file("M\xFAsica/" + name);
    // These cells are UTF-8 in the same row, so one file mixes encodings and cannot be converted
    // as a whole.
    original.setCell(ccArtist, 2, "Sigur Rós");
    original.setCell(ccAlbum, 2, "Ágætis byrjun – “live”");
    original.setCell(ccFileName, 2, name);
    original.setCell(ccFilePath, 2, folder);
    const std::string saved = SavedBytes(original, tree.path("names.svl"));
    // The name must stand in the file byte for byte; a converted name would no longer match the
    // one on disk.
    EXPECT_NE(saved.find("\r\n20,2," + name + "\r\n"), std::string::npos);

    StringGrid reopened(CatalogUserColumnCount, 2);
    ASSERT_FALSE(LoadCatalogFile(reopened, tree.path("names.svl")).missing);
    for (int r = 0; r < original.rowCount(); ++r)
        for (int c = 0; c < CatalogFileColumnCount; ++c)
            ASSERT_EQ(reopened.cell(c, r), original.cell(c, r)) << c << "," << r;
    // The path is put together from the reloaded cells, which proves that they still name the real
    // file.
    const std::string path = reopened.cell(ccFilePath, 2) + reopened.cell(ccFileName, 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_F(CatalogLoadTest, ACatalogOfTheEightBitWindowsVersionsStillOpens) {
    // 24 columns (before the rating column), every text in Windows-1252.
    const std::string file =
        "24,2\r\n0,0,Artist\r\n19,0,File Name\r\n20,0,Path\r\n22,0,C:\\M\xFAsica\\\r\n"
        "0,1,Bj\xF6rk\r\n1,1,J\xF3ga \x96 live\r\n16,1,192\r\n19,1,J\xF3ga.mp3\r\n"
        "20,1,C:\\M\xFAsica\\Homogenic\\\r\n";
    // In Windows-1252, 0xF6 is ö, 0xF3 is ó, 0xFA is ú and 0x96 is an en dash.
    StringGrid sg(CatalogUserColumnCount, 2);
    const CatalogLoad load = OpenCatalogBytes(sg, file, "old.svl");
    EXPECT_FALSE(load.missing);
    EXPECT_TRUE(load.layoutUpgraded);
    EXPECT_EQ(sg.cell(ccArtist, 1), "Björk");
    EXPECT_EQ(sg.cell(ccTitle, 1), "Jóga – live");
    // File columns from 16 on move one to the right to make room for the rating: the bitrate goes
    // from 16 to 17, the file name from 19 to 20, and the source folder in the header from 22 to
    // 23.
    EXPECT_EQ(sg.cell(ccBitrate, 1), "192");
    EXPECT_EQ(sg.cell(ccFileName, 1), "Jóga.mp3");
    EXPECT_EQ(sg.cell(ccFilePath, 1), "C:\\Música\\Homogenic\\");
    EXPECT_EQ(sg.cell(CatalogSourceFolderColumn, 0), "C:\\Música\\");
}

TEST_F(CatalogLoadTest, ASquareHeaderIsRefusedAndAWideOneStaysSmall) {
    // 589 KB: "N,N" and N short lines once asked for an N by N grid.
    const int n = 65000;
    // The header claims 65000 * 65000, over four billion cells, while each of its rows brings one
    // short line.
    std::string square = std::to_string(n) + "," + std::to_string(n) + "\r\n";
    for (int r = 0; r < n; ++r) square += "0," + std::to_string(r) + ",\r\n";
    StringGrid sg(CatalogUserColumnCount, 2);
    EXPECT_THROW(OpenCatalogBytes(sg, square, "square.svl"), GridTextError);

    // The widest header still accepted, with a single cell per row in the last column, so nearly
    // the whole claimed grid is blank.
    const int rows = 10000;
    std::string wide = std::to_string(MaxGridTextColumns) + "," + std::to_string(rows) + "\r\n";
    for (int r = 0; r < rows; ++r)
        wide += std::to_string(MaxGridTextColumns - 1) + "," + std::to_string(r) + ",x\r\n";
    OpenCatalogBytes(sg, wide, "wide.svl");
    EXPECT_EQ(sg.colCount(), CatalogFileColumnCount);
    // Memory is bound to the size of the file rather than to columns times rows. The surplus
    // columns are gone by then, cut to the current layout.
    EXPECT_LT(sg.textMemoryBytes(), 64 * wide.size());
}

TEST(CatalogLoadDamagedHeader, IsRefusedWithItsReasonOrHeldToTheLinesPresent) {
    const std::string fewCells = "0,0,Artist\r\n0,1,Someone\r\n20,1,a.mp3\r\n";
    struct Case {
        const char* name;
        std::string file;
        const char* refusal;  // part of the message; none: loaded as a damaged catalog
    };
    // Column counts that are too large or not positive refuse the file, and one that overflows is
    // reported as 2147483647. Row counts are treated more mildly: a huge one is held to the rows
    // that have lines, while a negative or absent one is refused. "CellFarBelow" shows that a
    // single cell with a far row number must not stretch the grid either.
    const Case cases[] = {
        {"HugeColumns", "20000,20000\r\n" + fewCells, "claims 20000 columns"},
        {"OverflowingColumns", "99999999999999999999,3\r\n" + fewCells, "claims 2147483647 columns"},
        {"NegativeCounts", "-25,-3\r\n" + fewCells, "no column count"},
        {"NegativeRows", "25,-3\r\n" + fewCells, "no row count"},
        {"NoRowCount", "25\r\n" + fewCells, "no row count"},
        {"HugeRows", "25,20000\r\n" + fewCells, nullptr},
        {"OverflowingRows", "25,99999999999999999999\r\n" + fewCells, nullptr},
        {"CellFarBelow", "25,2147483647\r\n0,50000000,x\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid sg(CatalogUserColumnCount, 2);
        if (c.refusal) {
            // The file is written here and not through the helper because its path is needed to
            // check the message.
            const TempTree tree("damaged");
            const std::string path = tree.file("damaged.svl", c.file);
            // The exception is caught by hand since its text matters, not just its type; reaching
            // the line after the load is the failure.
            try {
                LoadCatalogFile(sg, path);
                ADD_FAILURE() << "loaded";
            } catch (const GridTextError& error) {
                EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
                EXPECT_TRUE(std::string(error.what()).starts_with(path + ": "));
            }
            continue;
        }
        const CatalogLoad load = OpenCatalogBytes(sg, c.file, "damaged.svl");
        EXPECT_TRUE(load.missing);
        // The lines present reach row 1 at most in two of these files, so the grid must stay tiny
        // whatever the header claims.
        EXPECT_LE(sg.rowCount(), 4);
    }
}

TEST(CatalogLoadMessage, NamesTheFileAndTheMissingRows) {
    // The range is first and last missing row, so the loaded rows end at 141 - 1 = 140.
    const std::string many = DamagedCatalogMessage("/music/all.svl", {141, 280});
    EXPECT_NE(many.find("/music/all.svl"), std::string::npos);
    EXPECT_NE(many.find("Rows 141 to 280 are missing; rows 1 to 140 were loaded."), std::string::npos);
    // When row 1 is missing there is no loaded range to name, and a range of one row gets the
    // singular wording.
    EXPECT_NE(DamagedCatalogMessage("a.svl", {1, 9}).find("no row was whole"), std::string::npos);
    EXPECT_NE(DamagedCatalogMessage("a.svl", {5, 5}).find("Row 5 is missing"), std::string::npos);
}

}  // namespace

TEST_F(CatalogLoadTest, AMasterTakenAsTheRowsComeInIsTheCopyMadeAfterwards) {
    // Each file opened over a catalog whose master holds other rows and a
    // picture: the master filled during the read must equal the view copied
    // into such a master after it.
    const std::string files[] = {
        bytes,
        bytes.substr(0, bytes.find("\r\n1,21,") + 10),
        "25,2\r\n0,0,Artist\r\n20,0,File Name\r\n",
        "24,2\r\n0,0,Artist\r\n19,0,File Name\r\n0,1,Old\r\n19,1,old.mp3\r\n",
        // No column titles, and a row named in two places.
        "25,3\r\n0,1,A\r\n0,2,B\r\n1,1,T\r\n",
    };
    // Gives both masters the same old contents: five rows, a picture object in row 3 and a title
    // of their own. Anything that one way of filling leaves behind and the other clears then shows
    // as a difference.
    const auto oldCatalog = [](StringGrid& master) {
        test::FillCatalog(master, 5, SavedRow, kSaved);
        master.setObject(ccRating, 3, 9);
        master.setCell(ccAlbum, 0, "A title of the master's own");
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file.substr(0, 30));
        StringGrid sg(CatalogUserColumnCount, 2);
        // Both views also start from equal old rows, so the only difference between the two runs
        // is when the master is filled.
        test::FillCatalog(sg, 5, SavedRow, kSaved);
        StringGrid master(CatalogMasterColumnCount, 2);
        oldCatalog(master);
        // Here the master is filled while the rows are read. For the 24-column file this means it
        // must still end up with the upgraded columns.
        OpenCatalogBytes(sg, file, "file.svl", &master);

        StringGrid view(CatalogUserColumnCount, 2);
        test::FillCatalog(view, 5, SavedRow, kSaved);
        OpenCatalogBytes(view, file, "file.svl");
        StringGrid copied(CatalogMasterColumnCount, 2);
        oldCatalog(copied);
        // The reference result: load first, then copy the finished view.
        CopyCatalogToMaster(view, copied);

        ASSERT_EQ(master.rowCount(), copied.rowCount());
        for (int r = 0; r < copied.rowCount(); ++r)
            for (int c = 0; c < CatalogMasterColumnCount; ++c) {
                ASSERT_EQ(master.cell(c, r), copied.cell(c, r)) << c << "," << r;
                // Objects are compared as well, because the old picture in row 3 would not show up
                // in the texts.
                ASSERT_EQ(master.object(c, r), copied.object(c, r)) << c << "," << r;
            }
    }
}

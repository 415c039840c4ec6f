// Every exchange form written from a catalog and read back the way the import
// reads it gives the same rows and cells.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "CatalogRows.h"
#include "PlaylistEntries.h"
#include "TempTree.h"
#include "Unprivileged.h"
#include "catalog/CatalogColumn.h"
#include "exchange/CsvTable.h"
#include "exchange/ExportGrid.h"
#include "exchange/GridBinFile.h"
#include "exchange/TableWriters.h"
#include "exchange/XlsWorkbook.h"
#include "platform/Duration.h"
#include "platform/Encoding.h"
#include "platform/SafeFile.h"
#include "playlists/PlaylistReadWrite.h"

using namespace sv;

namespace {

// Row `r` of the catalog every export form is tried on, under titled columns.
test::CatalogRow ExportedRow(int r) {
    // The row number goes into the name, artist and title, so a row that comes back in another
    // place is noticed.
    const std::string n = std::to_string(r);
    return {"/music/Ålbum/Song & 'Co' " + n + ".mp3",
            {{ccArtist, "Кино " + n},
             {ccTitle, "Ťitle, \"quoted\" № " + n},
             {ccLyrics, "line one\r\nline two"},
             {ccDuration, std::to_string(r % 90) + ":0" + std::to_string(r % 10)},
             {ccFileSize, "3.40 MB"}}};
}

const test::CatalogLayout kTitled{.titled = true};

// Compares the first `columns` columns, header row included. Row counts are checked first so that
// the loop reads rows both grids have. A failed ASSERT leaves only this helper; the calling test
// runs on.
void ExpectSameCells(const platform::StringGrid& a, const platform::StringGrid& b, int columns) {
    ASSERT_EQ(a.rowCount(), b.rowCount());
    for (int row = 0; row < a.rowCount(); ++row)
        for (int col = 0; col < columns; ++col)
            ASSERT_EQ(a.cell(col, row), b.cell(col, row)) << "col " << col << " row " << row;
}

// Cells that every table form must carry: separators, quotes, line breaks of
// every kind, control characters, markup, non-ASCII and a file name that is no UTF-8.
void FillHostileCells(platform::StringGrid& grid, int rows) {
    // The plain rows must be filled in first, because the loop then overwrites some of their
    // cells. It starts at row 1, so the titles in row 0 stay.
    test::FillCatalog(grid, rows, ExportedRow, kTitled);
    for (int r = 1; r <= rows; ++r) {
        grid.setCell(ccAlbum, r, " outer blanks ");
        grid.setCell(ccGenre, r, "\"starts with a quote");
        grid.setCell(ccComment, r, "bell\x07here\x1b[0m\x01, tab\there");
        grid.setCell(ccComposer, r, "line one\nline two\rthree");
        grid.setCell(ccURL, r, "<a href='x'>&amp; 😀</a>");
        // Three stray bytes: E9 starts a sequence that the blank breaks off, FF occurs nowhere in
        // UTF-8, and 80 continues nothing. A form that shows the name needs three replacement
        // characters for them.
        grid.setCell(ccFileName, r, "caf\xe9 \xff\x80 " + std::to_string(r) + ".mp3");
        grid.setCell(ccFileDate, r, "12.03.2024 21:40:12");
        // Odd rows are marked and even rows are empty, so the forms also have to carry an empty
        // cell between filled ones.
        grid.setCell(ccChanged, r, r % 2 ? "+" : "");
    }
}

// One parameter of the round trip: the form to write and the call that reads it back. `load` is a
// plain function pointer, so the lambdas given for it cannot capture anything.
struct TableForm {
    const char* name;
    ExchangeFormat format;
    void (*load)(platform::StringGrid&, const std::string&);
    // The form keeps a cell's bytes; else (a book) it holds Unicode only and
    // refuses names that are not UTF-8, which would come back as other names.
    bool keepsBytes;
};

class TableRoundTrip : public ::testing::TestWithParam<TableForm> {};

// A form that keeps bytes is written and read back at once. For a book the same grid is tried
// twice: first with the stray bytes, which must be refused, then with the names replaced by valid
// ones. Both ways end in the same comparison of all cells.
TEST_P(TableRoundTrip, EveryCellComesBackIntoTheStartUpGrid) {
    TempTree tree("export");
    // Exported from a loaded catalog (25 columns), imported into the start-up grid (23).
    platform::StringGrid catalog(CatalogFileColumnCount, 2);
    FillHostileCells(catalog, 40);
    // The comparison below covers this column too, so a table form that left out hidden columns
    // would fail.
    catalog.hideColumn(ccComment);
    const std::string path = tree.path("t");
    if (!GetParam().keepsBytes) {
        try {
            ExportGridToFile(GetParam().format, path, catalog);
            // FAIL returns from the test rather than throwing, so the handler below does not
            // swallow it.
            FAIL() << "written";
        } catch (const std::runtime_error& error) {
            // Each of the 40 rows has a bad name; the message lists the first ten and counts the
            // other 30.
            EXPECT_NE(std::string(error.what()).find("rows 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 30 more"),
                      std::string::npos)
                << error.what();
        }
        // The refusal has to come before the file is created, or a useless book would be left
        // behind.
        EXPECT_FALSE(std::filesystem::exists(path));
        // Only the file names change. The control characters, line breaks and outer blanks in the
        // other columns stay and must survive the book as well.
        for (int r = 1; r <= 40; ++r) catalog.setCell(ccFileName, r, "café " + std::to_string(r) + ".mp3");
    }
    ExportGridToFile(GetParam().format, path, catalog);
    platform::StringGrid back(CatalogUserColumnCount, 2);
    GetParam().load(back, path);
    ASSERT_EQ(back.rowCount(), catalog.rowCount());
    for (int row = 0; row < catalog.rowCount(); ++row)
        for (int col = 0; col < CatalogFileColumnCount; ++col)
            ASSERT_EQ(back.cell(col, row), catalog.cell(col, row)) << "col " << col << " row " << row;
}

// The last argument makes test names from `name`, so each name has to be unique and hold only
// characters googletest allows in a test name.
INSTANTIATE_TEST_SUITE_P(Forms, TableRoundTrip,
                         ::testing::Values(TableForm{"Csv", ExchangeFormat::Csv,
                                                     [](platform::StringGrid& grid, const std::string& path) {
                                                         // The check throws on a file it refuses, so it must
                                                         // accept what the export has just written before the
                                                         // load is tried.
                                                         CheckCsvFile(path);
                                                         LoadCsvFile(grid, path, CatalogFileColumnCount);
                                                     },
                                                     true},
                                           TableForm{"Bin", ExchangeFormat::Bin,
                                                     [](platform::StringGrid& grid, const std::string& path) {
                                                         LoadFromBinFile(grid, path, CatalogFileColumnCount);
                                                     },
                                                     true},
                                           TableForm{"Xls", ExchangeFormat::Xls,
                                                     [](platform::StringGrid& grid, const std::string& path) {
                                                         LoadXlsIntoGrid(grid, path, CatalogFileColumnCount);
                                                     },
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The forms for reading are written whatever names the rows hold: a name that
// is not UTF-8 is shown with U+FFFD and its row counted, where the form shows
// it. A book, read back here, refuses it before anything is written.
TEST(ExportRoundTrip, NamesThatAreNotUtf8AreShownReplacedOrRefusedByABook) {
    TempTree tree("export");
    platform::StringGrid catalog(CatalogFileColumnCount, 2);
    test::FillCatalog(catalog, 3, ExportedRow, kTitled);
    catalog.setCell(ccFileName, 2, "caf\xe9.mp3");
    catalog.setCell(ccFilePath, 3, "/music/\xc3(/");
    for (const ExchangeFormat format : {ExchangeFormat::Html, ExchangeFormat::Text, ExchangeFormat::Xml}) {
        const std::string path = tree.path("shown" + std::to_string(static_cast<int>(format)));
        // The result is the number of rows shown with replacements: row 2 for its name and row 3
        // for its folder.
        EXPECT_EQ(ExportGridToFile(format, path, catalog), 2) << path;
        const std::string bytes = platform::readWholeFile(path);
        EXPECT_TRUE(platform::isValidUtf8(bytes)) << path;
        EXPECT_NE(bytes.find("caf\uFFFD.mp3"), std::string::npos) << path;
        EXPECT_NE(bytes.find("/music/\uFFFD(/"), std::string::npos) << path;
    }
    const std::string book = tree.path("refused.xls");
    try {
        ExportGridToFile(ExchangeFormat::Xls, book, catalog);
        // ADD_FAILURE records the failure without returning, so the checks further down still run.
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("the names in rows 2 and 3 have bytes that are not UTF-8"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(book));
    // A hidden column is not written by the forms for reading; a book holds every column.
    catalog.hideColumn(ccFileName);
    catalog.hideColumn(ccFilePath);
    EXPECT_EQ(ExportGridToFile(ExchangeFormat::Html, tree.path("hidden.html"), catalog), 0);
    EXPECT_THROW(ExportGridToFile(ExchangeFormat::Xls, tree.path("hidden.xls"), catalog), std::runtime_error);
    // These forms write the names' own bytes, so nothing is replaced and the count is 0, although
    // rows 2 and 3 still hold the stray bytes.
    for (const ExchangeFormat format : {ExchangeFormat::Csv, ExchangeFormat::Bin, ExchangeFormat::M3U})
        EXPECT_EQ(
            ExportGridToFile(format, tree.path("kept" + std::to_string(static_cast<int>(format))), catalog),
            0);
}

// The name cell links to its file through the path's own bytes, percent-encoded.
TEST(ExportRoundTrip, HtmlNameCellsLinkToTheirFilesByTheirBytes) {
    platform::StringGrid catalog(CatalogFileColumnCount, 2);
    test::FillCatalog(catalog, 2, ExportedRow, kTitled);
    // The link needs the real byte, E9 as %E9, or it would lead to another file; the visible text
    // shows U+FFFD instead. The blank becomes %20 and the ampersand %26 in the link, but &amp; in
    // the text.
    catalog.setCell(ccFileName, 1, "caf\xe9 & 1.mp3");
    catalog.setCell(ccFilePath, 2, "relative/");
    const std::string html =
        WriteHtmlTable(catalog, "t", FileColumns{.folder = ccFilePath, .name = ccFileName});
    EXPECT_NE(
        html.find(
            "<td><a href=\"file:///music/%C3%85lbum/caf%E9%20%26%201.mp3\">caf\uFFFD &amp; 1.mp3</a></td>"),
        std::string::npos)
        << html;
    // A folder that is no full path names no file to link to; the header row links nothing.
    EXPECT_NE(html.find("<td>Song &amp; &apos;Co&apos; 2.mp3</td>"), std::string::npos) << html;
    EXPECT_EQ(html.find("<th><a"), std::string::npos);
}

// Files of several read pieces, so that records and values straddle the pieces' ends.
TEST(ExportRoundTrip, TablesLargerThanAReadPieceComeBackWhole) {
    TempTree tree("export");
    platform::StringGrid grid(3, 2);
    grid.setRowCount(30000);
    for (int r = 0; r < grid.rowCount(); ++r) {
        // The comma and the quotes force CSV quoting, and the two-byte Cyrillic letters can be cut
        // in half at the end of a piece.
        grid.setCell(0, r, "Кино, \"" + std::to_string(r) + "\"");
        // Lengths run from 0 to 96 and start again at row 97, so the record ends keep shifting
        // against the ends of the pieces.
        grid.setCell(1, r, std::string(static_cast<std::size_t>(r % 97), 'x'));
        grid.setCell(2, r, "line\r\nЖ " + std::to_string(r));
    }
    for (const ExchangeFormat format : {ExchangeFormat::Csv, ExchangeFormat::Bin}) {
        // Both forms use one path, so the Bin export also has to replace the longer or shorter CSV
        // file completely.
        const std::string path = tree.path("big");
        ExportGridToFile(format, path, grid);
        // Guards the test itself: a file of 2 MiB (2,097,152 bytes) or less might not span enough
        // pieces to prove anything.
        ASSERT_GT(platform::readWholeFile(path).size(), 2u << 20);
        platform::StringGrid back(3, 2);
        if (format == ExchangeFormat::Csv)
            LoadCsvFile(back, path, 3);
        else
            LoadFromBinFile(back, path, 3);
        ExpectSameCells(grid, back, 3);
    }
}

// A pipe or device named as a table would block the import or never end.
TEST(ExportRoundTrip, TheTableImportRefusesWhatIsNoRegularFile) {
    TempTree tree("import");
    const std::string pipe = tree.path("table.csv");
    // Nobody opens the pipe for writing, so a reader that simply opened it would wait forever and
    // hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    platform::StringGrid grid(CatalogFileColumnCount, 2);
    EXPECT_THROW(CheckCsvFile(pipe), platform::FileError);
    EXPECT_THROW(LoadCsvFile(grid, pipe, CatalogFileColumnCount), platform::FileError);
    EXPECT_THROW(LoadFromBinFile(grid, pipe, CatalogFileColumnCount), platform::FileError);
    // A folder can be opened for reading on Linux, so a successful open alone does not show that
    // the path is a table.
    EXPECT_THROW(CheckCsvFile(tree.folder("folder")), platform::FileError);
}

TEST(ExportRoundTrip, ReadableFormsAreValidUtf8WithEachStrayByteReplaced) {
    platform::StringGrid catalog(CatalogFileColumnCount, 2);
    FillHostileCells(catalog, 3);
    for (const std::string& bytes :
         {WriteHtmlTable(catalog, "caf\xe9"), WriteXmlTable(catalog), WriteTextTable(catalog)}) {
        EXPECT_TRUE(platform::isValidUtf8(bytes));
        EXPECT_NE(bytes.find("caf\uFFFD \uFFFD\uFFFD 1.mp3"), std::string::npos);
        // A bell character is valid UTF-8, so the check above would let it through; the readable
        // forms must still not contain it.
        EXPECT_EQ(bytes.find('\x07'), std::string::npos);
    }
}

TEST(ExportRoundTrip, ExcelBooksBeyondOneSectorTableAndWithLongStrings) {
    TempTree tree("export");
    // Enough cells for an allocation table index beyond the header, and strings across CONTINUE
    // records (libfreexl reads a string across one record boundary, not across two).
    platform::StringGrid big(3, 2);
    big.setRowCount(60000);
    for (int r = 0; r < 60000; ++r) {
        // Each row has a text of its own, so sharing equal strings cannot shrink the book. Column
        // 1 stays empty to test gaps between cells.
        big.setCell(0, r, "Row " + std::to_string(r) + " ыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыыы");
        // Rows 0, 100, 200 and so on, 600 in all, get a long text; the others get "zzz".
        big.setCell(2, r, std::string(r % 100 == 0 ? 8000 : 3, 'z'));
    }
    ExportGridToFile(ExchangeFormat::Xls, tree.path("big.xls"), big);
    platform::StringGrid back(3, 2);
    LoadXlsIntoGrid(back, tree.path("big.xls"), 3);
    ExpectSameCells(big, back, 3);

    // A sheet of this format ends at 65,536 rows, so this grid is one row too long.
    platform::StringGrid tooBig(1, 65537);
    EXPECT_THROW(ExportGridToFile(ExchangeFormat::Xls, tree.path("no.xls"), tooBig), XlsLimitError);
    EXPECT_FALSE(std::filesystem::exists(tree.path("no.xls")));
}

TEST(ExportRoundTrip, ExcelBooksThatExpandFarBeyondTheirFileAreRefused) {
    TempTree tree("export");
    // One shared text in every row: the book holds it once, the grid would hold it 2,000 times.
    platform::StringGrid shared(1, 2000);
    // 2,000 rows of 8,000 bytes make 16,000,000 bytes in the grid. That is above the first limit
    // below, 8 << 20 = 8,388,608, and under the second, 32 << 20 = 33,554,432.
    const std::string text(8000, 'w');
    for (int r = 0; r < 2000; ++r) shared.setCell(0, r, text);
    ExportGridToFile(ExchangeFormat::Xls, tree.path("shared.xls"), shared);
    // Shows that the text really is stored once; otherwise the book would be about as large as the
    // grid and the test would prove nothing.
    ASSERT_LT(std::filesystem::file_size(tree.path("shared.xls")), 100'000u);
    platform::StringGrid back(1, 2);
    // A marker to show that a refused load leaves the target grid as it was.
    back.setCell(0, 1, "kept");
    try {
        LoadXlsIntoGrid(back, tree.path("shared.xls"), 1, 8 << 20);
        FAIL() << "loaded";
    } catch (const XlsLimitError& error) {
        EXPECT_NE(std::string(error.what()).find("more than 8 MB of text"), std::string::npos);
    }
    EXPECT_EQ(back.cell(0, 1), "kept");
    // The same book loads under the higher limit, so the refusal came from the limit and not from
    // the book's contents.
    LoadXlsIntoGrid(back, tree.path("shared.xls"), 1, 32 << 20);
    EXPECT_EQ(back.cell(0, 1999), text);
}

// A cell holds 32,767 characters (UTF-16 units): up to that it comes back
// whole; a longer one is refused before anything is written.
TEST(ExportRoundTrip, ExcelCellsComeBackWholeUpToTheFormsLimit) {
    TempTree tree("export");
    platform::StringGrid grid(2, 3);
    // 16-bit characters: the texts run on over several CONTINUE records.
    grid.setCell(0, 1, std::string(20000, 'L') + "ж");
    // This short text follows the long one, so a reader that lost its place at the end of the long
    // text would give it back wrong.
    grid.setCell(1, 1, "after");
    // The emoji takes two UTF-16 units: 32,765 + 2 = 32,767, exactly the limit.
    grid.setCell(0, 2, std::string(32765, 'x') + "😀");
    grid.setCell(1, 2, std::string(16383, 'y') + std::string(8192, 'z') + "ж");
    ExportGridToFile(ExchangeFormat::Xls, tree.path("long.xls"), grid);
    platform::StringGrid back(2, 2);
    LoadXlsIntoGrid(back, tree.path("long.xls"), 2);
    ExpectSameCells(grid, back, 2);

    grid.setRowCount(8);
    // 32,766 + 2 = 32,768 units, one too many, although it is only 32,767 code points. A check
    // that counted code points would let it pass.
    grid.setCell(1, 3, std::string(32766, 'x') + "😀");
    grid.setCell(0, 7, std::string(32768, 'x'));
    try {
        ExportGridToFile(ExchangeFormat::Xls, tree.path("longer.xls"), grid);
        FAIL() << "written";
    } catch (const XlsLimitError& error) {
        // Both rows are named in one message, so the check goes on after the first text that is
        // too long.
        EXPECT_NE(std::string(error.what()).find("a text in rows 3 and 7 is longer"), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(tree.path("longer.xls")));
}

// Each list form is read back by the playlist reader of its own kind. The paths are compared for
// the three forms, the texts and lengths only for M3U and PLS.
TEST(ExportRoundTrip, PlaylistsGiveThePathsNamesAndLengthsBack) {
    TempTree tree("export");
    platform::StringGrid catalog(CatalogFileColumnCount, 2);
    test::FillCatalog(catalog, 5, ExportedRow, kTitled);
    for (const ExchangeFormat format : {ExchangeFormat::M3U, ExchangeFormat::Pls, ExchangeFormat::Wpl}) {
        const std::string path = tree.path("list" + std::to_string(static_cast<int>(format)));
        ExportGridToFile(format, path, catalog);
        const auto entries = test::ListEntries(format == ExchangeFormat::M3U   ? PlaylistKind::M3U
                                               : format == ExchangeFormat::Pls ? PlaylistKind::Pls
                                                                               : PlaylistKind::Wpl,
                                               platform::readWholeFile(path), path);
        ASSERT_EQ(entries.size(), 5u);
        for (int r = 1; r <= 5; ++r) {
            // Entries count from 0, catalog rows from 1 below the header.
            const PlaylistEntry& entry = entries[r - 1];
            EXPECT_EQ(entry.path, catalog.cell(ccFilePath, r) + catalog.cell(ccFileName, r));
            if (format != ExchangeFormat::Wpl) {
                EXPECT_EQ(entry.text, catalog.cell(ccArtist, r) + " - " + catalog.cell(ccTitle, r));
                // The length passes through whole seconds: "3:03" in row 3 is 183 seconds and has
                // to turn into "3:03" again.
                EXPECT_EQ(platform::durationText(entry.seconds), catalog.cell(ccDuration, r));
            }
        }
    }
}

// An extension that already belongs to the form is kept as typed, in any case. Any other is
// treated as part of the name and the form's own is appended, not put in its place.
TEST(ExportRoundTrip, ExtensionRuleAndFormatsOfPaths) {
    EXPECT_EQ(WithExportExtension("/x", ExchangeFormat::M3U), "/x.m3u");
    EXPECT_EQ(WithExportExtension("/x.M3U", ExchangeFormat::M3U), "/x.M3U");
    EXPECT_EQ(WithExportExtension("/list.txt", ExchangeFormat::M3U), "/list.txt.m3u");
    EXPECT_EQ(WithExportExtension("/x.htm", ExchangeFormat::Html), "/x.htm");
    EXPECT_EQ(WithExportExtension("/x.HTML", ExchangeFormat::Html), "/x.HTML");
    EXPECT_EQ(WithExportExtension("/x.xml", ExchangeFormat::Html), "/x.xml.html");
    EXPECT_EQ(ExchangeFormatOfPath("/a/b.WPL"), ExchangeFormat::Wpl);
    EXPECT_EQ(ExchangeFormatOfPath("/a/b.htm"), ExchangeFormat::Html);
    EXPECT_FALSE(ExchangeFormatOfPath("/a/b.doc"));
    EXPECT_FALSE(ExchangeFormatOfIndex(10));
}

TEST(ExportRoundTrip, SelectedRowsGridTakesTheViewsLayout) {
    platform::StringGrid view(CatalogFileColumnCount, 2);
    test::FillCatalog(view, 6, ExportedRow, kTitled);
    view.hideColumn(ccFilePath);
    view.setColumnWidth(ccTitle, 222);
    platform::StringGrid scratch(1, 1);
    // View rows 2 and 5 become rows 1 and 2 under a copy of the header, hence three rows. The 1 by
    // 1 scratch grid is resized on the way.
    BuildSelectedRowsGrid(view, {2, 5}, scratch);
    EXPECT_EQ(scratch.rowCount(), 3);
    EXPECT_EQ(scratch.colCount(), CatalogMasterColumnCount);
    EXPECT_EQ(scratch.cell(ccArtist, 0), "Artist");
    EXPECT_EQ(scratch.cell(ccArtist, 2), view.cell(ccArtist, 5));
    // Hiding concerns the layout only; the folder cells are copied all the same.
    EXPECT_EQ(scratch.cell(ccFilePath, 1), view.cell(ccFilePath, 2));
    EXPECT_TRUE(scratch.isColumnHidden(ccFilePath));
    EXPECT_FALSE(scratch.isColumnHidden(ccTitle));
    // The test hid only the folder column in the view, yet these must come out hidden in the
    // scratch grid.
    for (const int col : {ccFileDate, ccChanged, ccMasterRow}) EXPECT_TRUE(scratch.isColumnHidden(col));
    EXPECT_EQ(scratch.columnWidth(ccTitle), 222);
}

TEST(ExportRoundTrip, ReadableTablesEscapeAndShowVisibleColumns) {
    platform::StringGrid grid(3, 2);
    grid.setCell(0, 0, "A<B>");
    grid.setCell(1, 0, "hidden");
    grid.setCell(2, 0, "x & \"y\"\r\nz\x01");
    grid.hideColumn(1);
    // A tab parts the two visible columns. The line break inside the cell becomes one blank and
    // the control character another, so a record stays on one line. Row 1 is empty and leaves only
    // its tab.
    EXPECT_EQ(WriteTextTable(grid), "A<B>\tx & \"y\" z \r\n\t\r\n");
    const std::string html = WriteHtmlTable(grid, "t");
    EXPECT_NE(html.find("<th>A&lt;B&gt;</th><th>x &amp; &quot;y&quot;<br/>z\uFFFD</th>"), std::string::npos);
    EXPECT_EQ(html.find("hidden"), std::string::npos);
    // `col` is the column's number in the grid, so 0 is followed by 2 when column 1 is hidden. The
    // line break survives as character references, and empty cells write no field, which leaves
    // the second record empty.
    EXPECT_EQ(WriteXmlTable(grid),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<list>\r\n  <record>\r\n"
              "    <field col=\"0\">A&lt;B&gt;</field>\r\n"
              "    <field col=\"2\">x &amp; &quot;y&quot;&#13;&#10;z\uFFFD</field>\r\n  </record>\r\n"
              "  <record>\r\n  </record>\r\n</list>\r\n");
}

TEST(ExportRoundTrip, AFileTheUserMayNotWriteIsRefused) {
    TempTree tree("export");
    const std::string path = tree.file("locked.csv", "old");
    // The folder would let the file be replaced by a rename; the file itself is read-only.
    ::chmod(tree.root().c_str(), 0777);
    ::chmod(path.c_str(), 0444);
    // Root may write a read-only file, so the export runs with privileges dropped. The result is
    // empty when they cannot be dropped, and the test is then skipped rather than passed.
    const std::optional<bool> refused = RunUnprivileged([&path] {
        platform::StringGrid grid(2, 2);
        try {
            ExportGridToFile(ExchangeFormat::Csv, path, grid);
        } catch (const platform::FileError&) {
            return true;
        }
        return false;
    });
    if (!refused)
        GTEST_SKIP() << "privileges cannot be dropped here";
    EXPECT_TRUE(*refused);
    // The refusal must also leave the old contents in place.
    EXPECT_EQ(platform::readWholeFile(path), "old");
}

}  // namespace

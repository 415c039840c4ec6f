/*
 * Checks the text file a grid is saved to and loaded from, going through real files in a temporary
 * folder. The file starts with a line of column and row counts, then has "cw" lines with column
 * widths and one line for each written cell as column, row and text. The tests pin the exact bytes
 * written, the leniency towards older or damaged files, the refusal of headers that claim too
 * much, and the memory a large read uses. SavedGridText and ReadGridBytes carry the data between
 * the grid and the bytes.
 */
#include "catalog/GridTextFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "TempTree.h"
#include "platform/RowBlockArena.h"
#include "platform/SafeFile.h"

using namespace sv;
using sv::platform::StringGrid;

namespace {

using namespace std::string_literals;

// The grid's file as the program saves it.
std::string SavedGridText(const StringGrid& grid, const GridTextWriteOptions& options = {}) {
    const TempTree tree("grid-text");
    const std::string path = tree.path("grid.svl");
    SaveGridTextFile(grid, path, options);
    return platform::readWholeFile(path);
}

// The bytes read as the program reads their file.
GridTextRead ReadGridBytes(StringGrid& grid, std::string_view bytes,
                           const GridTextReadOptions& options = {}) {
    const TempTree tree("grid-text");
    return LoadGridTextFile(grid, tree.file("grid.svl", bytes), options);
}

struct CellCase {
    const char* name;
    std::string text;
    std::string line;  // the cell's whole line as written
};

class CellTextRoundTrip : public ::testing::TestWithParam<CellCase> {};

// The search includes the line ends on both sides, so it passes just when the cell's text takes up
// one whole line. A raw CR or LF inside it would cut the line in two and lose the rest on reading.
TEST_P(CellTextRoundTrip, WritesOneLineAndReadsBack) {
    const CellCase& c = GetParam();
    StringGrid grid(2, 2);
    grid.setCell(1, 1, c.text);
    // A neighbour in the same row shows that the control bytes of one cell do not spill into
    // another.
    grid.setCell(0, 1, "next");
    const std::string file = SavedGridText(grid);
    EXPECT_NE(file.find("\r\n" + c.line + "\r\n"), std::string::npos) << file;

    // The grid starts smaller than the file's and has to grow to the counts in the header.
    StringGrid read(1, 1);
    ReadGridBytes(read, file);
    EXPECT_EQ(read.cell(1, 1), c.text);
    EXPECT_EQ(read.cell(0, 1), "next");
}

// Texts the old form carries exactly are written in it, for older readers;
// every other text goes on a line marked '+' with its control bytes escaped.
INSTANTIATE_TEST_SUITE_P(
    GridText, CellTextRoundTrip,
    ::testing::Values(CellCase{"Plain", "Some Artist", "1,1,Some Artist"},
                      CellCase{"Commas", "Hello, World, again", "1,1,Hello, World, again"},
                      CellCase{"CrLf", "a\r\nb",
                               "1,1,a\x09\x08"
                               "b"},
                      CellCase{"Lyrics", "line one\r\nline two\r\n\r\nline four",
                               "1,1,line one\x09\x08line two\x09\x08\x09\x08line four"},
                      CellCase{"TabAlone", "a\tb", "1,1,a\tb"},
                      CellCase{"LineFeedOnly", "a\nb",
                               "1,1,a\x08"
                               "b"},
                      CellCase{"PercentPlain", "100% live", "1,1,100% live"},
                      CellCase{"TabWithBreak", "a\tb\r\nc", "+1,1,a%09b%0D%0Ac"},
                      CellCase{"LoneCR", "a\rb", "+1,1,a%0Db"}, CellCase{"Backspace", "a\bb", "+1,1,a%08b"},
                      CellCase{"Nul", "a\0b"s, "+1,1,a%00b"},
                      CellCase{"OldNulByteWithBreak", "a\x01\r\nb", "+1,1,a%01%0D%0Ab"},
                      CellCase{"PercentEscaped", "50%\r", "+1,1,50%25%0D"},
                      CellCase{"MarkupLikeText", "<B>old</B> <I <C", "1,1,<B>old</B> <I <C"},
                      CellCase{"NonAscii", "Sigur Rós – Ágætis byrjun ♪", "1,1,Sigur Rós – Ágætis byrjun ♪"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridText, WriterLaysOutHeaderWidthsAndCellsRowsOuter) {
    StringGrid grid(3, 3);
    grid.setCell(0, 0, "A");
    grid.setCell(2, 0, "C");
    grid.setCell(1, 1, "x");
    grid.setColumnWidth(0, 110);
    grid.setColumnWidth(2, 90);
    // Two columns are now shown, so the header says 2 and column 2's width of 90 goes out as "cw
    // 1", the second shown place. Cells are written for the indices 0 and 1, which takes in "x" in
    // the hidden column 1 but not "C" in column 2.
    grid.hideColumn(1);
    // C counts the shown columns, but cells go by their own index; an empty
    // row still gets a line.
    EXPECT_EQ(SavedGridText(grid), "2,3\r\ncw 0,110\r\ncw 1,90\r\n0,0,A\r\n1,1,x\r\n0,2,\r\n");
    // With hidden cells: every column; past the shown ones the width lines
    // carry the default width.
    EXPECT_EQ(SavedGridText(grid, {.saveHiddenCells = true}),
              "3,3\r\ncw 0,110\r\ncw 1,90\r\ncw 2,64\r\n0,0,A\r\n2,0,C\r\n1,1,x\r\n0,2,\r\n");
}

// The reader gives a grid no more rows than the file has lines. The line written for an empty row,
// such as "0,2,", is therefore what keeps the 5000 rows; without it they would shrink on loading.
TEST(GridText, ManyEmptyRowsReadBack) {
    StringGrid grid(2, 5000);
    grid.setCell(1, 10, "only");
    StringGrid read(1, 1);
    ReadGridBytes(read, SavedGridText(grid));
    EXPECT_EQ(read.rowCount(), 5000);
    EXPECT_EQ(read.cell(1, 10), "only");
}

struct ReadCase {
    const char* name;
    std::string file;
    int columns;
    int rows;
    // Column, row and expected text. A case lists just the cells it is about, and the others go
    // unchecked.
    std::vector<std::tuple<int, int, std::string>> cells;
    std::vector<std::pair<int, int>> widths;
};

class GridTextReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GridTextReading, FillsTheGrid) {
    const ReadCase& c = GetParam();
    // The starting size of 4 by 3 matters to the case with an empty first line, which expects
    // these counts to remain.
    StringGrid grid(4, 3);
    ReadGridBytes(grid, c.file);
    EXPECT_EQ(grid.colCount(), c.columns);
    EXPECT_EQ(grid.rowCount(), c.rows);
    for (const auto& [col, row, text] : c.cells) EXPECT_EQ(grid.cell(col, row), text) << col << "," << row;
    for (const auto& [col, width] : c.widths) EXPECT_EQ(grid.columnWidth(col), width) << col;
}

// Indices outside the counts are skipped without an error: with 3 columns, "cw 30,70" and "cw
// -1,50" do nothing and column 1 keeps its width of 64. In the old cell form 0x09 0x08 is CR LF
// and 0x08 alone is LF, so "a", 0x09, 0x08, "b", 0x08 reads as "a\r\nb\n". On a line marked '+', a
// percent sign without two hex digits after it stays as text, as "%zz%4" shows.
INSTANTIATE_TEST_SUITE_P(
    GridText, GridTextReading,
    ::testing::Values(
        // Blank lines stand for the width and cell lines a real file has.
        ReadCase{"TrailingLettersAfterCount", "25abc,3\r\n" + std::string(30, '\n'), 25, 3, {}, {}},
        ReadCase{"HexNumbers", "$3,0x2\r\n2,x1,hex\r\n", 3, 2, {{2, 1, "hex"}}, {}},
        ReadCase{"CountsBelowOneAreOne", "0,-4\r\n0,0,x\r\n", 1, 1, {{0, 0, "x"}}, {}},
        ReadCase{"EmptyFirstLineKeepsCounts", "\r\n1,2,kept\r\n", 4, 3, {{1, 2, "kept"}}, {}},
        ReadCase{"WidthLinesOutsideAreSkipped",
                 "3,2\r\ncw 0,110\r\ncw -1,50\r\ncw 30,70\r\ncw 2,7\r\n",
                 3,
                 2,
                 {},
                 {{0, 110}, {1, 64}, {2, 7}}},
        ReadCase{"CellLinesOutsideAreSkipped",
                 "2,2\r\n0,1,in\r\n2,1,col\r\n0,2,row\r\n-1,0,neg\r\nnonsense\r\n1,1\r\n",
                 2,
                 2,
                 {{0, 1, "in"}, {1, 1, ""}},
                 {}},
        ReadCase{"EveryLineEnd",
                 "2,3\n0,1,lf\r0,2,cr\r\n1,1,crlf",
                 2,
                 3,
                 {{0, 1, "lf"}, {0, 2, "cr"}, {1, 1, "crlf"}},
                 {}},
        ReadCase{"StopsAtNul",
                 "2,2\r\n0,1,before\r\n\0\r\n1,1,after\r\n"s,
                 2,
                 2,
                 {{0, 1, "before"}, {1, 1, ""}},
                 {}},
        ReadCase{"OlderEncodedNulIsDropped",
                 "2,2\r\n1,1,a\x01"
                 "b\x08"
                 "c\r\n",
                 2,
                 2,
                 {{1, 1, "ab\nc"}},
                 {}},
        // The old form as older versions wrote it reads as it always did: a
        // text is decoded only when it holds 0x08.
        ReadCase{"OldTabWithoutLineFeedStays",
                 "2,2\r\n1,1,a\x09"
                 "b\r\n",
                 2,
                 2,
                 {{1, 1, "a\tb"}},
                 {}},
        ReadCase{"OldLoneCarriageReturnsStayTabs", "2,2\r\n1,1,a\x09\x09\r\n", 2, 2, {{1, 1, "a\t\t"}}, {}},
        ReadCase{"OldBackspaceIsALineFeed",
                 "2,2\r\n1,1,a\x09\x08"
                 "b\x08\r\n",
                 2,
                 2,
                 {{1, 1, "a\r\nb\n"}},
                 {}},
        ReadCase{"EscapesOnlyOnMarkedLines",
                 "2,2\r\n1,1,a%0Db\r\n+0,1,%zz%4\r\n",
                 2,
                 2,
                 {{1, 1, "a%0Db"}, {0, 1, "%zz%4"}},
                 {}},
        ReadCase{"CommasInText", "1,2\r\n0,1,a,b,,c\r\n", 1, 2, {{0, 1, "a,b,,c"}}, {}},
        ReadCase{"EightBitFileIsWindows1252",
                 "1,2\r\n0,1,Caf\xe9 \x96 Cr\xe8me\r\n",
                 1,
                 2,
                 {{0, 1, "Café – Crème"}},
                 {}},
        // Cell by cell: a row naming a path of this system keeps a name's bytes
        // beside its UTF-8 texts; a row of a Windows catalog is Windows-1252.
        ReadCase{
            "NameBytesBesideUtf8Texts",
            "3,3\r\n0,1,Caf\xC3\xA9\r\n1,1,caf\xE9.mp3\r\n2,1,/music/\r\n"
            "0,2,Caf\xE9\r\n1,2,caf\xE9.mp3\r\n2,2,C:\\Caf\xE9\\\r\n",
            3,
            3,
            {{0, 1, "Café"}, {1, 1, "caf\xE9.mp3"}, {0, 2, "Café"}, {1, 2, "café.mp3"}, {2, 2, "C:\\Café\\"}},
            {}},
        ReadCase{"Utf8ByteOrderMark",
                 "\xEF\xBB\xBF"
                 "2,2\r\n1,1,ok\r\n",
                 2,
                 2,
                 {{1, 1, "ok"}},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The file has the grid's own size and no line for column 0 of row 1, so the old text there
// survives the read. With multiLineCells off, a text is cut at its first line break.
TEST(GridText, CellsNotNamedKeepTheirTextAndFirstLineOnlyGridsCut) {
    StringGrid grid(2, 2);
    grid.setCell(0, 1, "old");
    ReadGridBytes(grid, "2,2\r\n1,1,one\x09\x08two\r\n", {.multiLineCells = false});
    EXPECT_EQ(grid.cell(0, 1), "old");
    EXPECT_EQ(grid.cell(1, 1), "one");
}

TEST(GridText, FilesWithoutLinesOrWithForgedColumnCountsAreRefused) {
    // The four files are empty, start with a NUL, or claim more columns than so short a file may.
    // Each gets a fresh grid, whose old row count and text must outlive the exception: a refused
    // file costs the user nothing already loaded.
    for (const std::string& file : {""s, "\0garbage"s, "65,2\r\n0,1,x\r\n"s, "2147483647,2\r\n"s}) {
        StringGrid grid(2, 2);
        grid.setCell(0, 1, "kept");
        EXPECT_THROW(ReadGridBytes(grid, file), GridTextError) << file;
        EXPECT_EQ(grid.rowCount(), 2);
        EXPECT_EQ(grid.cell(0, 1), "kept");
    }
    // A file that cannot be opened raises the same error type, so a caller has one type to catch.
    StringGrid grid(1, 1);
    EXPECT_THROW(LoadGridTextFile(grid, "/nonexistent/folder/file.svl"), GridTextError);
}

// The header claims a million rows but the text has three lines, so the grid gets three. The
// claimed number stays available in the result, where a caller can compare it with lastRowRead to
// notice a file that was cut short.
TEST(GridText, RowsAreHeldToTheLinesAndTheReadTellsWhereItEnded) {
    StringGrid grid(2, 2);
    const GridTextRead read = ReadGridBytes(grid, "5,1000000\r\n0,1,x\r\n3,2,y");
    EXPECT_EQ(grid.rowCount(), 3);
    ASSERT_TRUE(read.header);
    EXPECT_EQ(read.header->rows, 1000000);
    EXPECT_EQ(read.lastRowRead, 2);
    EXPECT_FALSE(read.endsWithLineEnd);
    EXPECT_TRUE(ReadGridBytes(grid, "2,2\r\n").endsWithLineEnd);
    // A file with a header and no cell lines reports -1, which cannot be mistaken for row 0.
    EXPECT_EQ(ReadGridBytes(grid, "2,2\r\n").lastRowRead, -1);
}

TEST(GridText, RowsAreHeldToTheLinesWhateverTheirEnds) {
    // Line ends of every kind, at every place within the reader's eight-byte
    // steps, and a NUL that ends the text: the rows are held to the lines the
    // reader then finds, a last line without its end included.
    const std::string ends[] = {"\r", "\n", "\r\n", "\r", "\r\n", "\n"};
    // The padding moves the line ends along by one byte at a time, over two full steps of eight.
    // Each further line is also one byte longer, so the ends within one file fall at different
    // places.
    for (int pad = 0; pad < 16; ++pad) {
        for (const std::string& last : {""s, "\r"s, "\n"s, "\r\n"s, "\0"s + "9,9,x\r\n"}) {
            std::string file = "2,1000";
            // Counts the header and then the six cell lines, 7 in all. No choice of the file's
            // ending changes that: a final line end starts no new line, CR LF is one end and not
            // two, and the line after the NUL is not read.
            int lines = 1;
            for (int k = 0; k < 6; ++k, ++lines)
                file += ends[k] + "0," + std::to_string(k + 1) + "," + std::string(pad + k, 'x');
            file += last;
            StringGrid grid(2, 2);
            ReadGridBytes(grid, file);
            EXPECT_EQ(grid.rowCount(), lines) << "pad " << pad << ", end " << testing::PrintToString(last);
            // Row 6 comes from the last cell line, written with k = 5, so its text has pad + 5
            // letters; this shows that the last line is read in full even without its end.
            EXPECT_EQ(grid.cell(0, 6), std::string(pad + 5, 'x'));
        }
    }
}

TEST(GridText, ASquareHeaderOfShortLinesCostsLittle) {
    // A cell named in the last column must not make every row as wide as the
    // header claims: the rows hold only what their lines describe.
    std::string file = std::to_string(MaxGridTextColumns) + ",20000\r\n";
    // Each line names the last column allowed, the worst case for a row that stores the cells
    // before it as well.
    for (int r = 0; r < 20000; ++r)
        file += std::to_string(MaxGridTextColumns - 1) + "," + std::to_string(r) + ",x\r\n";
    StringGrid grid(2, 2);
    ReadGridBytes(grid, file);
    EXPECT_EQ(grid.rowCount(), 20000);
    EXPECT_EQ(grid.cell(MaxGridTextColumns - 1, 19999), "x");
    // Ties memory to the size of the file and not to columns times rows, so that a small file
    // cannot ask for a huge grid.
    EXPECT_LT(grid.textMemoryBytes(), 64 * file.size());

    // Every claimed row has its line here, so holding the rows to the lines would not make this
    // grid smaller; the read has to be refused.
    std::string square = "60000,60000\r\n";
    for (int r = 0; r < 60000; ++r) square += "0," + std::to_string(r) + ",\r\n";
    EXPECT_THROW(ReadGridBytes(grid, square), GridTextError);
}

// Blanks, signs, leading zeros and the hex prefixes are accepted in an index. In "+0,2,sign" the
// plus is also the mark of an escaped line, but either way the cell is column 0 of row 2, and its
// text has nothing to unescape.
TEST(GridText, CellIndicesAreReadLikeEveryOtherNumber) {
    StringGrid grid(3, 2);
    ReadGridBytes(grid, "3,4\r\n 1,1,blank\r\n0x2,1,hex\r\n+0,2,sign\r\n02,3,zero\r\n1,$3,dollar\r\n");
    EXPECT_EQ(grid.cell(1, 1), "blank");
    EXPECT_EQ(grid.cell(2, 1), "hex");
    EXPECT_EQ(grid.cell(0, 2), "sign");
    EXPECT_EQ(grid.cell(2, 3), "zero");
    EXPECT_EQ(grid.cell(1, 3), "dollar");
}

// Reading stops at the first character that does not fit, so "12a" is 12, and text without leading
// digits gives 0. "$", "0x" and "X" introduce hex: "X1F" is 1 * 16 + 15 = 31. Values beyond int
// are held at its limits instead of wrapping round, which keeps a huge count from turning into a
// small or negative one.
TEST(GridText, NumbersAreReadLikeTheOldProgramReadThem) {
    const std::vector<std::pair<std::string, int>> cases = {{"25abc", 25},
                                                            {"  7,", 7},
                                                            {"", 0},
                                                            {"abc", 0},
                                                            {"-3", -3},
                                                            {"+4", 4},
                                                            {"$ff", 255},
                                                            {"0x10", 16},
                                                            {"X1F", 31},
                                                            {"007", 7},
                                                            {"123456789", 123456789},
                                                            {"1234567890,", 1234567890},
                                                            {"12a", 12},
                                                            {"99999999999", INT_MAX},
                                                            {"-99999999999", INT_MIN}};
    for (const auto& [text, value] : cases) EXPECT_EQ(ReadGridNumber(text), value) << text;
}

}  // namespace

TEST(GridText, ALargeReadsRowsLiveInMappingsThatGoWithTheLastOfThem) {
    const std::size_t before = platform::RowBlockArena::liveChunks();
    // Compares with the count at the start, so mappings that other grids still hold do not disturb
    // the test.
    const auto mappingsMade = [before] { return platform::RowBlockArena::liveChunks() - before; };
    StringGrid small(1, 1);
    // Row 1 has two lines for column 0; the later one wins.
    ReadGridBytes(small, "3,3\r\n0,1,one\r\n2,1,three\r\n1,2,two\r\n0,1,again\r\n");
    EXPECT_EQ(mappingsMade(), 0u) << "a small read keeps to the heap";
    EXPECT_EQ(small.cell(0, 1), "again");
    EXPECT_EQ(small.cell(2, 1), "three");

    // Twice the bytes a read takes from the heap first.
    const int rows = static_cast<int>(2 * platform::RowBlockArena::kHeapBytesFirst / 500);
    // The row number and a letter that changes from row to row make a text that lands in the wrong
    // row visible. Each text is a little over 500 bytes, which is where the 500 in the row count
    // comes from.
    const auto textOf = [](int row) { return std::to_string(row) + std::string(500, 'a' + row % 26); };
    std::string file = "2," + std::to_string(rows + 1) + "\r\n";
    for (int row = 1; row <= rows; ++row)
        file += "1," + std::to_string(row) + ",x\r\n0," + std::to_string(row) + "," + textOf(row) + "\r\n";
    {
        // This scope ends the lives of both grids before the final count is taken.
        StringGrid grid(1, 1);
        ReadGridBytes(grid, file);
        EXPECT_GE(mappingsMade(), 1u);
        StringGrid view(2, 1);
        view.copyColumnsFrom(grid, 0, 1, platform::GridCopy::TextsAndObjects);
        // Overwrites the last row's "x" after the copy was made. The loop still expects "x" in the
        // view, so a write to one grid must not show through in the other, even if they share
        // storage.
        grid.setCell(1, rows, "written after the read");
        for (int row = 1; row <= rows; ++row) {
            ASSERT_EQ(grid.cell(0, row), textOf(row)) << "row " << row;
            ASSERT_EQ(view.cell(1, row), "x") << "row " << row;
        }
    }
    // Mappings are released with the last rows that use them, so a grid or copy that held on to
    // one would show up here as a count above zero.
    EXPECT_EQ(mappingsMade(), 0u) << "the grid and its copy are gone";
}

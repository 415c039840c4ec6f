/*
 * Checks how CSV bytes become grid rows: splitting and quoting, decoding of single fields,
 * rejection of what is no table, and reporting of damage part of the way through. Each load writes
 * the bytes to a temporary file and runs LoadCsvFile on it, so the grid, the returned damage or
 * the thrown NotATableError can be compared. Two parameterized suites hold the parsing and the
 * damage cases; the remaining tests cover rules that need their own setup.
 */
#include "exchange/CsvTable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TempTree.h"
#include "catalog/CatalogColumn.h"

using namespace sv;
using namespace std::string_literals;

namespace {

// The table as the program loads it: from its file.
std::optional<CsvDamage> LoadCsvBytes(platform::StringGrid& grid, std::string_view bytes, int columns) {
    // The tree lives until the load has returned, so the file is there for as long as it is read.
    const TempTree tree("csv");
    return LoadCsvFile(grid, tree.file("table.csv", bytes), columns);
}

struct CsvCase {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> records;
};

class CsvParsing : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvParsing, SplitsRecordsAndFields) {
    const std::vector<std::vector<std::string>>& records = GetParam().records;
    platform::StringGrid grid(3, 2);
    LoadCsvBytes(grid, GetParam().text, 3);
    // The grid does not go below two rows, so a text with one record, such as ",x,", still gives
    // 2. ASSERT stops here because the loop below relies on these rows being present.
    ASSERT_EQ(grid.rowCount(), std::max(static_cast<int>(records.size()), 2));
    // A record shorter than three fields has to leave its remaining cells empty.
    for (std::size_t row = 0; row < records.size(); ++row)
        for (std::size_t col = 0; col < 3; ++col)
            EXPECT_EQ(grid.cell(static_cast<int>(col), static_cast<int>(row)),
                      col < records[row].size() ? records[row][col] : "")
                << "row " << row << ", column " << col;
}

// The last function turns each case's name into the test's name, for which gtest allows no spaces
// or punctuation. In the final two cases a quote counts as special only at the start of a field:
// 12" single keeps its quote, while in "a"b the text after the closing quote is joined on, giving
// ab.
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvParsing,
    ::testing::Values(
        CsvCase{"Plain", "a,b,c\r\nd,e,f\r\n", {{"a", "b", "c"}, {"d", "e", "f"}}},
        CsvCase{"NoFinalBreak", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"BareLineEnds", "a\nb\rc", {{"a"}, {"b"}, {"c"}}},
        CsvCase{"EmptyFields", ",x,\r\n", {{"", "x", ""}}},
        CsvCase{"EmptyLine", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        CsvCase{"QuotedComma", "\"Hello, World\",2\r\n", {{"Hello, World", "2"}}},
        CsvCase{"DoubledQuote", "\"say \"\"hi\"\"\",x\r\n", {{"say \"hi\"", "x"}}},
        CsvCase{"QuotedLineBreak", "\"line one\r\nline two\",z\r\n", {{"line one\r\nline two", "z"}}},
        CsvCase{"EmptyQuoted", "\"\",a\r\n", {{"", "a"}}},
        CsvCase{"QuoteInsideUnquoted", "12\" single,b\r\n", {{"12\" single", "b"}}},
        CsvCase{"TextAfterClosingQuote", "\"a\"b,c\r\n", {{"ab", "c"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Csv, LoadsFromRowZeroWithinTheColumnsAndKeepsAnEmptyRow) {
    // Starts with five rows and old text in the last, so rows left over from an earlier table
    // would show in the count.
    platform::StringGrid grid(3, 5);
    grid.setCell(0, 4, "old row");
    // The byte order mark is a literal of its own because the A of Artist is a hex digit and would
    // otherwise be read as part of \xBF. The lone \xe9 is not valid UTF-8 and has to arrive as é.
    LoadCsvBytes(grid,
                 "\xEF\xBB\xBF"
                 "Artist,Title,Album,Extra\r\nCaf\xe9,Song,,dropped\r\n",
                 3);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(0, 0), "Artist");
    EXPECT_EQ(grid.cell(0, 1), "Café");
    EXPECT_EQ(grid.cell(1, 1), "Song");
    EXPECT_EQ(grid.cell(3, 1), "");

    // Row 0 is the heading here, so a file with nothing else still leaves one empty row below it.
    LoadCsvBytes(grid, "only\r\n", 3);
    EXPECT_EQ(grid.rowCount(), 2);
}

TEST(Csv, EachFieldIsDecodedOnItsOwnAndFileNamesKeepTheirBytes) {
    // One field that is no UTF-8 leaves the UTF-8 of every other field alone.
    const std::string name = "caf\xe9 \xff.mp3";
    platform::StringGrid grid(CatalogFileColumnCount, 2);
    std::vector<std::string> fields(CatalogFileColumnCount);
    fields[ccArtist] = "Кино";
    fields[ccTitle] = "caf\xe9";
    // Holds the same \xe9 as the title. There it becomes é, but a file name has to keep its exact
    // bytes or it would no longer name the file on disk.
    fields[ccFileName] = name;
    std::string row = "Artist\r\n";
    // The comma after the last field opens one more, empty field; it lies beyond the column count.
    for (const std::string& field : fields) row += field + ",";
    LoadCsvBytes(grid, row, CatalogFileColumnCount);
    EXPECT_EQ(grid.cell(ccArtist, 1), "Кино");
    EXPECT_EQ(grid.cell(ccTitle, 1), "café");
    EXPECT_EQ(grid.cell(ccFileName, 1), name);
}

TEST(Csv, BinaryOrEmptyFilesAreNoTable) {
    std::string random(5000, '\0');
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. Unsigned
    // arithmetic wraps by definition, and the shift takes higher bits because the low ones of such
    // a generator repeat quickly.
    unsigned state = 12345;
    for (char& c : random) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    // The s suffix keeps the NUL bytes; a plain literal turned into a string would end at the
    // first one.
    const std::string png = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01"s;
    // Besides the binary data: an empty file, separators without any text, and control characters
    // in unquoted text, after a closed quote and inside a quote that does not close.
    for (const std::string& bytes : {random, png, ""s, "\r\n\r\n,,\r\n"s, "a,b\x7f\r\n"s, "a\x1b[0m,b\r\n"s,
                                     "\"a\",b\x07"s, "\"open\x01\r\n"s}) {
        platform::StringGrid grid(4, 2);
        EXPECT_THROW(LoadCsvBytes(grid, bytes, 4), NotATableError) << bytes.size();
    }
    // Tabs and every kind of line end belong to text, and control characters
    // inside closed quotes (as the export writes them) too.
    platform::StringGrid grid(4, 2);
    LoadCsvBytes(grid, "a\tb,c\rd\n\"bell\x07here\",\"\0\"\r\n"s, 4);
    // Tab splits nothing, while \r and \n each end a row: "a\tb,c", then "d", then the quoted row,
    // which is row 2.
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(0, 2), "bell\x07here");
    EXPECT_EQ(grid.cell(1, 2), "\0"s);
}

}  // namespace

namespace {

// Repeats whole pieces, so the result may run over by up to one byte less than a piece: 5 bytes of
// "C," give 6. The piece must not be empty, or the loop would not end.
std::string LongText(std::size_t bytes, std::string_view piece) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) text += piece;
    return text;
}

struct DamageCase {
    const char* name;
    std::string bytes;
    // Rows are counted from 1 with the heading included, and a line break inside quotes does not
    // start a new one. In QuoteNeverCloses the heading is row 1, A with its two lines is row 2 and
    // B is row 3.
    CsvDamage damage;
    std::vector<std::string> firstColumn;  // what the grid holds afterwards, row by row
};

class CsvDamaged : public ::testing::TestWithParam<DamageCase> {};

// A damaged table brings the rows before its damage and says where it is;
// nothing of the damaged row or after it is held.
TEST_P(CsvDamaged, LoadsTheRowsBeforeTheDamageAndTellsIt) {
    // Nine rows are more than any case loads, so rows that should have been dropped would appear
    // in the comparison.
    platform::StringGrid grid(3, 9);
    EXPECT_EQ(LoadCsvBytes(grid, GetParam().bytes, 3), GetParam().damage);
    std::vector<std::string> firstColumn;
    for (int row = 0; row < grid.rowCount(); ++row) firstColumn.push_back(grid.cell(0, row));
    EXPECT_EQ(firstColumn, GetParam().firstColumn);
}

const std::string TooLong = LongText(MaxCsvRowBytes + 1, "C,");

// When two faults meet, the cases fix which one is told. A long quoted field that closes is too
// long, but one ending in a doubled quote has not closed and counts as unclosed. An open quote in
// row 4 does not hide the overlong row 3 before it.
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvDamaged,
    ::testing::Values(DamageCase{"QuoteNeverCloses",
                                 "Artist,Title\r\nA,\"multi\r\nline\"\r\nB,\"open\r\nC,x\r\n",
                                 {CsvDamage::Kind::UnclosedQuote, 3},
                                 {"Artist", "A"}},
                      DamageCase{"RowTooLong",
                                 "Artist\r\nA\r\nB\r\n" + TooLong + "\r\nafter\r\n",
                                 {CsvDamage::Kind::RowTooLong, 4},
                                 {"Artist", "A", "B"}},
                      DamageCase{"LongQuotedFieldThatCloses",
                                 "Artist\r\nA\r\n\"" + TooLong + "\"\r\nafter\r\n",
                                 {CsvDamage::Kind::RowTooLong, 3},
                                 {"Artist", "A"}},
                      DamageCase{"LongQuotedFieldThatNeverCloses",
                                 "Artist\r\nA\r\n\"" + TooLong + "\"\"\r\n",
                                 {CsvDamage::Kind::UnclosedQuote, 3},
                                 {"Artist", "A"}},
                      DamageCase{"QuoteOfALaterRowNeverCloses",
                                 "Artist\r\nA\r\n" + TooLong + "\r\nB,\"open\r\n",
                                 {CsvDamage::Kind::RowTooLong, 3},
                                 {"Artist", "A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing but a heading before the damage there is no row to bring in, so the load throws
// instead of returning the damage.
TEST(Csv, DamageBeforeAnyRowIsNoTableAndNamesItsRow) {
    for (const auto& [bytes, reason] :
         {std::pair{TooLong + "\r\n", "row 1 is longer than 8 MB"},
          std::pair{"Artist\r\n\"open,\r\nA\r\n"s, "row 2 opens a quoted field that never closes"}}) {
        platform::StringGrid grid(3, 2);
        try {
            LoadCsvBytes(grid, bytes, 3);
            // Reached just when the load did not throw.
            ADD_FAILURE() << reason;
        } catch (const NotATableError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(reason)) << error.what();
        }
    }
}

// The number of imported rows leaves out the damaged row and the heading: damage in row 7 gives 7
// - 2 = 5, and in row 3 it gives 1, which needs the singular sentence.
TEST(Csv, TheMessageSaysWhatIsWrongWhereAndWhatCameIn) {
    EXPECT_EQ(DamagedTableMessage("/t/list.csv", {CsvDamage::Kind::UnclosedQuote, 7}),
              "The table file is damaged: row 7 opens a quoted field that never closes.\n\n/t/list.csv\n\n"
              "The 5 rows before it were imported; the rest of the file was not.");
    EXPECT_EQ(DamagedTableMessage("/t/list.csv", {CsvDamage::Kind::RowTooLong, 3}),
              "The table file is damaged: row 3 is longer than 8 MB.\n\n/t/list.csv\n\n"
              "The row before it was imported; the rest of the file was not.");
}

}  // namespace

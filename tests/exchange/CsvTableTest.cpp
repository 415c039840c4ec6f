#include "exchange/CsvTable.h"

#include <gtest/gtest.h>

using namespace sv;

namespace {

struct CsvCase {
    const char* name;
    std::string text;
    std::vector<CsvRecord> records;
};

class CsvParsing : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvParsing, SplitsRecordsAndFields) {
    EXPECT_EQ(ParseCsv(GetParam().text), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvParsing,
    ::testing::Values(
        CsvCase{"Empty", "", {}}, CsvCase{"Plain", "a,b,c\r\nd,e,f\r\n", {{"a", "b", "c"}, {"d", "e", "f"}}},
        CsvCase{"NoFinalBreak", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"BareLineEnds", "a\nb\rc", {{"a"}, {"b"}, {"c"}}},
        CsvCase{"EmptyFields", ",x,\r\n", {{"", "x", ""}}},
        CsvCase{"EmptyLine", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        CsvCase{"QuotedComma", "\"Hello, World\",2\r\n", {{"Hello, World", "2"}}},
        CsvCase{"DoubledQuote", "\"say \"\"hi\"\"\",x\r\n", {{"say \"hi\"", "x"}}},
        CsvCase{"QuotedLineBreak", "\"line one\r\nline two\",z\r\n", {{"line one\r\nline two", "z"}}},
        CsvCase{"EmptyQuoted", "\"\",a\r\n", {{"", "a"}}},
        CsvCase{"QuoteInsideUnquoted", "12\" single,b\r\n", {{"12\" single", "b"}}},
        CsvCase{"TextAfterClosingQuote", "\"a\"b,c\r\n", {{"ab", "c"}}},
        CsvCase{"UnclosedQuoteRunsToTheEnd", "\"open,\r\nstill", {{"open,\r\nstill"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Csv, LoadsFromRowZeroWithinTheColumnsAndKeepsAnEmptyRow) {
    platform::StringGrid grid(3, 5);
    grid.setCell(0, 4, "old row");
    LoadCsvIntoGrid(grid, "Artist,Title,Album,Extra\r\nCaf\xe9,Song,,dropped\r\n", 3);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(0, 0), "Artist");
    EXPECT_EQ(grid.cell(0, 1), "Café");
    EXPECT_EQ(grid.cell(1, 1), "Song");
    EXPECT_EQ(grid.cell(3, 1), "");

    LoadCsvIntoGrid(grid, "", 3);
    EXPECT_EQ(grid.rowCount(), 2);
}

}  // namespace

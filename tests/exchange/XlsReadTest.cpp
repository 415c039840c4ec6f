// Excel books as other programs write them, built record by record: the
// reader takes numbers, dates, formulas and texts as the spreadsheet shows
// them, and shared strings however they run on over CONTINUE records.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "TempTree.h"
#include "exchange/XlsWorkbook.h"

using namespace sv;
using namespace std::string_literals;

namespace {

std::string U16(unsigned value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
std::string U32(std::uint32_t value) {
    return U16(value & 0xFFFF) + U16(value >> 16);
}
std::string F64(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return U32(static_cast<std::uint32_t>(bits)) + U32(static_cast<std::uint32_t>(bits >> 32));
}

std::string Record(std::uint16_t type, const std::string& data) {
    return U16(type) + U16(static_cast<unsigned>(data.size())) + data;
}

std::string Bof(unsigned kind) {
    return Record(0x0809, U16(0x0600) + U16(kind) + U16(0) + U16(0) + U32(0) + U32(6));
}
std::string Eof() {
    return Record(0x000A, "");
}
// An XF record of the given number format.
std::string Xf(unsigned format) {
    return Record(0x00E0, U16(0) + U16(format) + std::string(16, '\0'));
}
std::string Cell(unsigned row, unsigned col, unsigned xf) {
    return U16(row) + U16(col) + U16(xf);
}

// Globals with the given SST records, a chart sheet first and the worksheet
// after it, then the sheet's records: the book as a spreadsheet program saves it.
std::string Book(const std::string& sstRecords, const std::string& sheetRecords) {
    std::string globals = Bof(0x0005) + Record(0x0022, U16(0)) +
                          Record(0x041E, U16(164) + U16(16) + "\x00"s + "yyyy-mm-dd hh:mm") +
                          Record(0x041E, U16(165) + U16(8) + "\x00"s + "0.00 \"d\"");
    // XF 15 General, 16 a date, 17 the custom date and time, 18 a time, 19 "0.00 d".
    for (unsigned i = 0; i < 15; ++i) globals += Xf(0);
    globals += Xf(0) + Xf(14) + Xf(164) + Xf(20) + Xf(165);
    const std::string chart = Record(0x0085, U32(0) + "\x00\x02"s + "\x01\x00"s + "C");
    const std::size_t sheetInfo = globals.size() + chart.size() + 4;
    globals += chart + Record(0x0085, U32(0) + "\x00\x00"s + "\x01\x00"s + "S") + sstRecords + Eof();
    for (int i = 0; i < 4; ++i)
        globals[sheetInfo + static_cast<std::size_t>(i)] = static_cast<char>(globals.size() >> (8 * i));
    return globals + Bof(0x0010) + sheetRecords + Eof();
}

std::string Sst(unsigned count, const std::string& strings) {
    return Record(0x00FC, U32(count) + U32(count) + strings);
}

// The book at `path` is refused, with the grid it was to fill as it was.
::testing::AssertionResult RefusedWithTheGridAsItWas(const std::string& path, int columnLimit) {
    platform::StringGrid grid(columnLimit, 2);
    grid.setCell(0, 1, "kept");
    try {
        LoadXlsIntoGrid(grid, path, columnLimit);
    } catch (const std::runtime_error& error) {
        if (grid.cell(0, 1) == "kept")
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "refused (" << error.what() << ") with the grid changed";
    }
    return ::testing::AssertionFailure() << "loaded";
}

class XlsRead : public ::testing::Test {
  protected:
    // Loads the book into a grid whose header row names four columns.
    void Load(const std::string& stream, int columnLimit = 4) {
        grid.setRowCount(2);
        for (int col = 0; col < 6; ++col) grid.setCell(col, 0, "H" + std::to_string(col));
        LoadXlsIntoGrid(grid, tree.file("book.xls", XlsCompoundFile(stream)), columnLimit);
    }

    TempTree tree{"xls-read"};
    platform::StringGrid grid{6, 2};
};

TEST_F(XlsRead, NumbersDatesFormulasAndTextsComeAsTheSpreadsheetShowsThem) {
    const std::string sheet =
        Record(0x0200, U32(0) + U32(4) + U16(0) + U16(4) + U16(0)) +
        Record(0x00FD, Cell(0, 0, 15) + U32(0)) +  // a shared string
        Record(0x0204, Cell(0, 1, 15) + U16(5) + "\x00"s + "label") +
        Record(0x0203, Cell(1, 0, 15) + F64(1987)) + Record(0x0203, Cell(1, 1, 15) + F64(0.1)) +
        Record(0x027E, Cell(1, 2, 15) + U32((42u << 2) | 2)) +     // RK integer
        Record(0x027E, Cell(1, 3, 15) + U32((12345u << 2) | 3)) +  // RK integer / 100
        Record(0x0203, Cell(2, 0, 16) + F64(45000)) +              // 2023-03-15
        Record(0x0203, Cell(2, 1, 17) + F64(45000.75)) +           // with 18:00
        Record(0x0203, Cell(2, 2, 18) + F64(0.5)) +                // 12:00:00
        Record(0x0203, Cell(2, 3, 19) + F64(2.5)) +                // not a date: a quoted "d"
        Record(0x00BD,
               U16(3) + U16(0) + U16(15) + U32((7u << 2) | 2) + U16(16) + U32((59u << 2) | 2) + U16(1)) +
        Record(0x0205, Cell(3, 2, 15) + "\x01\x00"s) +  // TRUE
        Record(0x0205, Cell(3, 3, 15) + "\x07\x01"s) +  // #DIV/0!
        Record(0x0006, Cell(4, 0, 15) + F64(3.25) + std::string(6, '\0')) +
        Record(0x0006, Cell(4, 1, 15) + "\x00\x00\x00\x00\x00\x00\xFF\xFF"s + std::string(6, '\0')) +
        Record(0x0207, U16(4) + "\x01"s +
                           "\x16\x04"
                           "\x43\x04"
                           "\x3a\x04"
                           "!\x00"s) +
        Record(0x0204, Cell(4, 5, 15) + U16(3) + "\x00"s + "far");  // beyond the column limit
    Load(Book(Sst(1, U16(6) + "\x00"s + "Shared"), sheet));
    EXPECT_EQ(grid.rowCount(), 5);
    const char* expected[5][4] = {{"Shared", "label", "", ""},
                                  {"1987", "0.1", "42", "123.45"},
                                  {"2023-03-15", "2023-03-15 18:00:00", "12:00:00", "2.5"},
                                  {"7", "1900-02-28", "1", ""},
                                  {"3.25", "Жук!", "", ""}};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(grid.cell(col, row), expected[row][col]) << row << "," << col;
    // The header row keeps what lies beyond the book's columns; no cell lands beyond the limit.
    EXPECT_EQ(grid.cell(4, 0), "H4");
    EXPECT_EQ(grid.cell(5, 4), "");
}

TEST_F(XlsRead, SharedStringsRunOnOverContinueRecordsInEitherWidth) {
    // "Héllo" 8-bit; "Жук" 16-bit with formatting runs and phonetic text that
    // go on in the next record; then "abcdef" 8-bit in the first record whose
    // characters go on 16-bit in a CONTINUE with its own flags byte.
    const std::string sst = Sst(3, "\x05\x00\x00H\xe9llo"s + "\x03\x00\x0d\x01\x00\x02\x00\x00\x00"s +
                                       "\x16\x04\x43\x04\x3a\x04"s + "RUN1"s + "p"s) +
                            Record(0x003C, "h"s + "\x06\x00\x00"s + "abc"s) +
                            Record(0x003C, "\x01"s + "d\0"s + "e\0"s + "f\0"s);
    Load(Book(sst, Record(0x00FD, Cell(1, 0, 15) + U32(0)) + Record(0x00FD, Cell(1, 1, 15) + U32(1)) +
                       Record(0x00FD, Cell(1, 2, 15) + U32(2))));
    EXPECT_EQ(grid.cell(0, 1), "Héllo");
    EXPECT_EQ(grid.cell(1, 1), "Жук");
    EXPECT_EQ(grid.cell(2, 1), "abcdef");
}

TEST_F(XlsRead, DamagedBooksAreRefusedWithTheGridAsItWas) {
    const std::string oneString = U32(1) + U32(1) + "\x05\x00\x00Hello"s;
    const std::string cell = Record(0x00FD, Cell(1, 0, 15) + U32(0));
    for (const std::string& stream : {
             Book(Record(0x00FC, oneString.substr(0, 12)), cell),  // cut inside the characters
             Book(Record(0x00FC, U32(1) + "\xff\xff\xff\x7f"s + "\x01\x00\x00x"s),
                  cell),  // more strings than bytes
             Book(Sst(1, "\x01\x00\x00x"s),
                  Record(0x00FD, Cell(1, 0, 15) + U32(5))),        // a string that is not there
             Book(Sst(1, "\x01\x00\x00x"s), cell).substr(0, 200),  // the sheet cut off
         }) {
        grid.setCell(0, 1, "kept");
        EXPECT_THROW(Load(stream), std::runtime_error);
        EXPECT_EQ(grid.cell(0, 1), "kept");
    }
}

void PutLittle(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// A compound file whose long directory names itself the root stream in every
// entry, and a "Workbook" stream whose small-stream chain leads nowhere.
std::string EveryEntryARoot(std::uint32_t fatSectors, std::uint32_t directorySectors) {
    constexpr std::size_t SectorBytes = 512;
    std::string file(SectorBytes * (1 + fatSectors + directorySectors), '\0');
    file.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    file.replace(0x1C, 2, "\xFE\xFF");
    file[0x1E] = 9;
    file[0x20] = 6;
    PutLittle(file, 0x2C, fatSectors);
    PutLittle(file, 0x30, fatSectors);
    PutLittle(file, 0x38, 4096);
    PutLittle(file, 0x3C, 0xFFFFFFFE);
    PutLittle(file, 0x44, 0xFFFFFFFE);
    for (std::uint32_t i = 0; i < 109; ++i) PutLittle(file, 0x4C + 4 * i, i < fatSectors ? i : 0xFFFFFFFF);
    const auto fatEntry = [&](std::uint32_t sector, std::uint32_t next) {
        PutLittle(file, SectorBytes + 4 * sector, next);
    };
    for (std::uint32_t i = 0; i < fatSectors * 128; ++i) fatEntry(i, 0xFFFFFFFF);
    for (std::uint32_t i = 0; i < fatSectors; ++i) fatEntry(i, 0xFFFFFFFD);
    const std::uint32_t last = fatSectors + directorySectors - 1;
    for (std::uint32_t i = fatSectors; i <= last; ++i) fatEntry(i, i == last ? 0xFFFFFFFE : i + 1);
    for (std::size_t at = SectorBytes * (1 + fatSectors); at < file.size(); at += 128) {
        file[at + 66] = 5;
        PutLittle(file, at + 116, fatSectors);
    }
    // A "Workbook" stream in the mini stream whose chain loops.
    const std::size_t entry = SectorBytes * (1 + fatSectors) + 128;
    for (std::size_t i = 0; i < 8; ++i) file[entry + 2 * i] = "Workbook"[i];
    file[entry + 64] = 18;
    file[entry + 66] = 2;
    PutLittle(file, entry + 116, 0);
    PutLittle(file, entry + 120, 100);
    return file;
}

TEST(XlsReadDamaged, CompoundFilesThatHoldNoReadableBookAreRefused) {
    TempTree tree("xls-damaged");
    platform::StringGrid grid(2, 2);
    for (const std::string& file : {EveryEntryARoot(16, 2000), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 cut short"s})
        EXPECT_THROW(LoadXlsIntoGrid(grid, tree.file("damaged.xls", file), 2), std::runtime_error);
    EXPECT_THROW(LoadXlsIntoGrid(grid, tree.path("missing.xls"), 2), std::runtime_error);
}

// ---- Books of Excel 5 and 95, read by libfreexl

std::string Bof5(unsigned kind) {
    return Record(0x0809, U16(0x0500) + U16(kind) + U16(0) + U16(0));
}
// A Latin-1 text cell, as BIFF5 stores them.
std::string Label5(unsigned row, unsigned col, const std::string& text) {
    return Record(0x0204, Cell(row, col, 15) + U16(static_cast<unsigned>(text.size())) + text);
}

// A BIFF5 book of one worksheet with a header row and one row, and `more`
// records in the sheet, which declares `columns` columns.
std::string Book5(const std::string& more = "", unsigned columns = 2) {
    std::string globals = Bof5(0x0005) + Record(0x0042, U16(1252));
    const std::size_t sheetInfo = globals.size() + 4;
    globals += Record(0x0085, U32(0) + "\x00\x00"s + "\x01S"s) + Eof();
    PutLittle(globals, sheetInfo, static_cast<std::uint32_t>(globals.size()));
    return globals + Bof5(0x0010) + Record(0x0200, U16(0) + U16(2) + U16(0) + U16(columns) + U16(0)) +
           Label5(0, 0, "Artist") + Label5(0, 1, "Title") + Label5(1, 0, "Caf\xe9") + Label5(1, 1, "Song") +
           more + Eof();
}

// After the header and the padded book's 8 sectors: the directory, then the allocation table.
constexpr std::size_t DirectoryAt = 512 * (1 + 8);
constexpr std::size_t FatAt = DirectoryAt + 512;

// Compound files that libfreexl, given them, would read outside their
// bytes or its buffers: each is either read by our own reader, which hands
// libfreexl a compound file of its own making, or refused with a reason.
TEST(XlsReadOlder, AnOlderBookReachesLibfreexlOnlyInACompoundFileOfOurMaking) {
    TempTree tree("xls-older");
    const std::string whole = XlsCompoundFile(Book5());
    ASSERT_EQ(whole.substr(DirectoryAt + 128, 16), "W\0o\0r\0k\0b\0o\0o\0k\0"s);
    const auto patched = [&](std::size_t at, std::uint32_t value) {
        std::string file = whole;
        PutLittle(file, at, value);
        return file;
    };
    std::string named = whole;  // as Excel 5 names its stream
    for (std::size_t i = 0; i < 16; ++i)
        named[DirectoryAt + 128 + i] = i % 2 || i >= 8 ? '\0' : "Book"[i / 2];
    named[DirectoryAt + 128 + 64] = 10;
    std::string longName = whole;
    longName.replace(DirectoryAt + 128 + 64, 2, "\xFF\xFF");
    // Book5's globals: BOF, code page, the sheet's entry (its offset at
    // SheetOffsetAt), EOF at GlobalsEofAt; texts outside a sheet they list
    // libfreexl reads but never frees.
    constexpr std::size_t SheetOffsetAt = 22, GlobalsEofAt = 30;
    std::string unlisted = Book5();
    PutLittle(unlisted, SheetOffsetAt, 0);
    std::string globalsOpen = Book5();
    globalsOpen.erase(GlobalsEofAt, 4);
    PutLittle(globalsOpen, SheetOffsetAt, GlobalsEofAt);
    std::string textInGlobals = Book5();
    const std::string stray = Label5(0, 0, "x");
    textInGlobals.insert(GlobalsEofAt, stray);
    PutLittle(textInGlobals, SheetOffsetAt, static_cast<std::uint32_t>(GlobalsEofAt + stray.size() + 4));
    const struct {
        const char* name;
        std::string file;
        bool loads;
    } cases[] = {
        {"as written", whole, true},
        {"a stream named Book", named, true},
        {"a name longer than its entry", longName, true},
        {"a directory starting at FFFFFFFF", patched(0x30, 0xFFFFFFFF), false},
        {"an allocation table sector beyond the file", patched(0x4C, 0x7FFFFFFF), false},
        {"a stream chain leading beyond the file", patched(FatAt, 0x00FFFFFF), false},
        {"a small-stream cut-off other than 4096", patched(0x38, 0xFFFFFFFF), false},
        {"a raw stream of BIFF 5, which no program writes", Book5(), false},
        {"a text longer than its record",
         XlsCompoundFile(Book5(Record(0x0204, Cell(1, 1, 15) + U16(0xFFFF) + "x"))), false},
        {"a text outside the rows its sheet declares", XlsCompoundFile(Book5(Label5(2, 0, "x"))), false},
        {"a text given a second value", XlsCompoundFile(Book5(Label5(1, 1, "again"))), false},
        {"a chart of another version inside the sheet", XlsCompoundFile(Book5(Bof(0x0020) + Eof())), false},
        {"a sheet its globals do not list", XlsCompoundFile(unlisted), false},
        {"a sheet beginning before its globals end", XlsCompoundFile(globalsOpen), false},
        {"a text in the globals", XlsCompoundFile(textInGlobals), false},
        {"a book of BIFF 4, which stands without a compound file",
         Record(0x0409, U16(0) + U16(0x10) + U16(0)) + Record(0x0204, Cell(0, 0, 0) + U16(6) + "Artist") +
             Eof(),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tree.file("older.xls", c.file);
        if (!c.loads) {
            EXPECT_TRUE(RefusedWithTheGridAsItWas(path, 2));
            continue;
        }
        platform::StringGrid grid(2, 2);
        EXPECT_NO_THROW(LoadXlsIntoGrid(grid, path, 2));
        EXPECT_EQ(grid.cell(0, 0), "Artist");
        EXPECT_EQ(grid.cell(0, 1), "Café");
        EXPECT_EQ(grid.cell(1, 1), "Song");
    }
}

// Records shorter than what they hold, as a damaged or hostile book has them:
// a MULRK (a row of numbers: its row, first column, six bytes for each
// number, last column) of four or five bytes once had the check of an older
// book count billions of cells. Each book is refused at once with the grid as
// it was, whichever reader takes it; a whole MULRK of either reads.
TEST(XlsReadShortRecords, RecordsThatDoNotHoldTheirCellsAreRefused) {
    TempTree tree("xls-short");
    const std::string seven = U16(15) + U32((7u << 2) | 2);  // XF 15 and the integer 7
    const std::string mulRk = Record(0x00BD, U16(1) + U16(2) + seven + seven + U16(3));
    const struct {
        const char* name;
        std::string stream;
        bool loads;
    } cases[] = {
        {"Excel 5: a whole row of numbers", Book5(mulRk, 4), true},
        {"Excel 5: a row of numbers of 4 bytes", Book5(Record(0x00BD, U16(1) + U16(2))), false},
        {"Excel 5: a row of numbers of 5 bytes", Book5(Record(0x00BD, U16(1) + U16(2) + "\x00"s)), false},
        {"Excel 5: a row of numbers without a number", Book5(Record(0x00BD, U16(1) + U16(2) + U16(2))),
         false},
        {"Excel 5: a row of numbers ending inside one",
         Book5(Record(0x00BD, U16(1) + U16(2) + seven + U16(2) + "\x00"s)), false},
        {"Excel 5: a row of numbers naming a last column it does not hold",
         Book5(Record(0x00BD, U16(1) + U16(2) + seven + U16(40)), 41), false},
        {"Excel 5: a number of 6 bytes", Book5(Record(0x0203, Cell(1, 2, 15))), false},
        {"Excel 97: a whole row of numbers", Book(Sst(0, ""), mulRk), true},
        {"Excel 97: a row of numbers of 4 bytes", Book(Sst(0, ""), Record(0x00BD, U16(1) + U16(2))), false},
        {"Excel 97: a row of numbers of 5 bytes", Book(Sst(0, ""), Record(0x00BD, U16(1) + U16(2) + "\x00"s)),
         false},
        {"Excel 97: a shared-string cell of 6 bytes", Book(Sst(0, ""), Record(0x00FD, Cell(1, 2, 15))),
         false},
        {"Excel 97: a formula of 8 bytes", Book(Sst(0, ""), Record(0x0006, Cell(1, 2, 15) + U16(0))), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tree.file("short.xls", XlsCompoundFile(c.stream));
        if (!c.loads) {
            EXPECT_TRUE(RefusedWithTheGridAsItWas(path, 4));
            continue;
        }
        platform::StringGrid grid(4, 2);
        EXPECT_NO_THROW(LoadXlsIntoGrid(grid, path, 4));
        EXPECT_EQ(grid.cell(2, 1), "7");
        EXPECT_EQ(grid.cell(3, 1), "7");
    }
}

}  // namespace

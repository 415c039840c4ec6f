/*
 * Pins the byte layout of a saved grid and how it loads back. The layout is one record for the
 * grid, with its counts and sizes, then one record per cell, row by row. Bytes spelled out by hand
 * or taken from a fresh save pass through a real file on each trip. Damaged variants patch a good
 * save at positions found by search, so a change to the written form also breaks those patches.
 */
#include "exchange/GridBinFile.h"

#include <gtest/gtest.h>

#include <string>

#include "TempTree.h"
#include "platform/SafeFile.h"

using namespace sv;
using namespace std::string_literals;

namespace {

// The grid's file as the export writes it.
std::string SavedBin(const platform::StringGrid& grid) {
    const TempTree tree("bin");
    const std::string path = tree.path("grid.bin");
    SaveToBinFile(grid, path);
    return platform::readWholeFile(path);
}

// The bytes loaded as the import loads their file.
void LoadBinBytes(platform::StringGrid& grid, std::string_view bytes, int columnLimit) {
    const TempTree tree("bin");
    LoadFromBinFile(grid, tree.file("grid.bin", bytes), columnLimit);
}

// Takes col and row already encoded as a type byte and a value, such as 02 01 for 1. cell is the
// whole Cell property, or empty for a cell without text.
std::string CellRecord(std::string_view col, std::string_view row, std::string_view cell) {
    // The s suffix keeps the zero bytes, which would end a plain literal. "\x03" stands apart from
    // "Col" because C is a hex digit and would be drawn into the escape; the splits before Cell,
    // FullGrid and fsBold have the same reason.
    return "TPF0\x0bTGridCellIO\x00"s +
           "\x03"
           "Col" +
           std::string(col) + "\x03Row" + std::string(row) + std::string(cell) + "\x07HasProp\x08" +
           "\x00\x00"s;
}

TEST(GridBinFile, WritesTheRecordsByteForByte) {
    platform::StringGrid grid(2, 2);
    grid.setColumnWidth(0, 100);
    grid.setColumnWidth(1, 300);
    grid.setCell(0, 0, "Artist");
    grid.setCell(1, 0, "Ж-Band");  // 7-bit and Cyrillic: UTF-8
    grid.setCell(0, 1, "Жук");     // Cyrillic only: UTF-16
    // The UTF-8 form counts bytes, so Ж-Band has 2 + 5 = 7, while the UTF-16 form counts code
    // units, 3 for the six bytes of Жук. The last cell is empty and still gets a record, only
    // without a Cell property.
    const std::string expected = "TPF0\x0bTGridPropIO\x00"s +
                                 "\x08"
                                 "ColCount\x02\x02" +
                                 "\x08"
                                 "RowCount\x02\x02" +
                                 "\x09"
                                 "ColWidths\x06\x07"
                                 "100,300" +
                                 "\x0a"
                                 "RowHeights\x06\x05"
                                 "20,20" +
                                 "\x08"
                                 "FullGrid\x09" +
                                 "\x02"
                                 "ID\x02\x00"s +
                                 "\x00\x00"s +
                                 CellRecord("\x02\x00"s, "\x02\x00"s,
                                            "\x04"
                                            "Cell\x06\x06"
                                            "Artist") +
                                 CellRecord("\x02\x01"s, "\x02\x00"s,
                                            "\x04"
                                            "Cell\x14\x07\x00\x00\x00"s +
                                                "\xD0\x96-Band") +
                                 CellRecord("\x02\x00"s, "\x02\x01"s,
                                            "\x04"
                                            "Cell\x12\x03\x00\x00\x00"s +
                                                "\x16\x04\x43\x04\x3A\x04") +
                                 CellRecord("\x02\x01"s, "\x02\x01"s, "");
    EXPECT_EQ(SavedBin(grid), expected);

    platform::StringGrid back(2, 2);
    // The record of this cell holds no text, so loading has to clear what was there before.
    back.setCell(1, 1, "stale");
    LoadBinBytes(back, expected, 5);
    EXPECT_EQ(back.rowCount(), 2);
    EXPECT_EQ(back.cell(1, 0), "Ж-Band");
    EXPECT_EQ(back.cell(0, 1), "Жук");
    EXPECT_EQ(back.cell(1, 1), "");
    EXPECT_EQ(back.columnWidth(1), 300);
}

TEST(GridBinFile, LongTextsAndLargeIndexesTakeTheirWideForms) {
    platform::StringGrid grid(1, 70001);
    const std::string longText(300, 'x');
    // The indexes sit around the edges of the integer forms: 127 is the last to fit one signed
    // byte (02), 128 needs two (03), and 32768 takes four (04). 70000 is 0x11170, low byte first
    // 70 11 01 00.
    for (const int row : {127, 128, 32768, 70000}) grid.setCell(0, row, "r" + std::to_string(row));
    grid.setCell(0, 1, longText);
    const std::string bytes = SavedBin(grid);
    EXPECT_NE(bytes.find("\x03Row\x02\x7F\x04"
                         "Cell\x06\x04r127"s),
              std::string::npos);
    EXPECT_NE(bytes.find("\x03Row\x03\x80\x00\x04"
                         "Cell\x06\x04r128"s),
              std::string::npos);
    EXPECT_NE(bytes.find("\x03Row\x04\x00\x80\x00\x00\x04"
                         "Cell\x06\x06r32768"s),
              std::string::npos);
    EXPECT_NE(bytes.find("\x03Row\x04\x70\x11\x01\x00\x04"
                         "Cell\x06\x06r70000"s),
              std::string::npos);
    // A length byte cannot hold 300, so type 0c carries four bytes: 0x12C becomes 2C 01 00 00.
    EXPECT_NE(bytes.find("\x04"
                         "Cell\x0c\x2c\x01\x00\x00"s +
                         longText),
              std::string::npos);

    platform::StringGrid back(1, 2);
    LoadBinBytes(back, bytes, 1);
    EXPECT_EQ(back.rowCount(), 70001);
    EXPECT_EQ(back.cell(0, 70000), "r70000");
    EXPECT_EQ(back.cell(0, 32768), "r32768");
    EXPECT_EQ(back.cell(0, 1), longText);
}

TEST(GridBinFile, SkipsDisplayPropertiesOfFilesFromElsewhere) {
    platform::StringGrid grid(1, 2);
    grid.setCell(0, 1, "kept");
    std::string bytes = SavedBin(grid);
    // The header cell claims display properties; its record set follows it.
    const std::string firstCellEnd = "\x07HasProp\x08"s;
    const std::size_t at = bytes.find(firstCellEnd);
    bytes[at + firstCellEnd.size() - 1] = '\x09';
    // Mixes value types of different sizes, which the reader must measure to step over: a name
    // with its length, a set of names, ten raw bytes, eight raw bytes, and a boolean with nothing
    // after it.
    const std::string props = "TPF0\x0fTGridCellPropIO\x00"s +
                              "\x18"
                              "CellProperties.Alignment\x07\x08taCenter" +
                              "\x14"
                              "CellProperties.Style\x0b\x06"
                              "fsBold\x00"s +
                              "\x14"
                              "CellProperties.Angle\x05" +
                              std::string(10, '\x01') +
                              "\x13"
                              "CellProperties.Size\x15" +
                              std::string(8, '\x02') +
                              "\x0a"
                              "HasGraphic\x08" +
                              "\x00\x00"s;
    // The 2 steps over the zero bytes that close the cell's record, so the set lands between the
    // first cell record and the second.
    bytes.insert(at + firstCellEnd.size() + 2, props);
    platform::StringGrid back(1, 2);
    LoadBinBytes(back, bytes, 1);
    EXPECT_EQ(back.cell(0, 1), "kept");
}

TEST(GridBinFile, DamagedFilesStopWithAnErrorAndKeepTheCellsRead) {
    platform::StringGrid grid(2, 3);
    for (int row = 0; row < 3; ++row) grid.setCell(0, row, "cell" + std::to_string(row));
    const std::string good = SavedBin(grid);
    // The next record after cell1 is that of column 1 in the same row, so the signature spoiled
    // below comes after cells already read.
    const std::size_t secondRow = good.find("TPF0", good.find("cell1"));

    struct Damage {
        const char* name;
        std::string bytes;
    };
    std::string outside = good;
    outside.replace(outside.find("\x03Row\x02\x02"s), 6, "\x03Row\x02\x09"s);
    std::string hugeText = good;
    // Swaps seven bytes for seven: the text now claims 0x7FFFFFFF bytes while the file keeps its
    // size.
    hugeText.replace(hugeText.find("\x06\x05"
                                   "cell2"s),
                     7,
                     "\x0c\xff\xff\xff\x7f"
                     "ce"s);
    std::string hugeCount = good;
    hugeCount.replace(hugeCount.find("RowCount\x02\x03"s), 10, "RowCount\x04\xff\xff\xff\x7f"s);
    std::string badType = good;
    // The type byte stands two before the text, with the length byte between them.
    badType[badType.find("cell2") - 2] = '\x7f';
    for (const Damage& damage :
         {Damage{"cut short", good.substr(0, good.size() - 5)},
          Damage{"no signature", good.substr(0, secondRow) + "XPF0" + good.substr(secondRow + 4)},
          Damage{"cell outside", outside}, Damage{"text past the end", hugeText},
          Damage{"count past the end", hugeCount}, Damage{"unknown value type", badType}}) {
        SCOPED_TRACE(damage.name);
        platform::StringGrid back(2, 2);
        EXPECT_THROW(LoadBinBytes(back, damage.bytes, 2), GridBinError);
        // The bad count stands in the grid's own record, ahead of the first cell, so cell0 is not
        // expected there. In the other cases the damage follows cell0.
        if (std::string_view(damage.name) != "count past the end") {
            EXPECT_EQ(back.cell(0, 0), "cell0");
        }
    }
    platform::StringGrid back(2, 2);
    EXPECT_THROW(LoadBinBytes(back, "", 2), GridBinError);
}

// Two columns times 2^62 rows is 2^63, one more than a signed 64-bit integer holds. The cell names
// row 50000000, bytes 80 F0 FA 02.
TEST(GridBinFile, ADeclaredSizeIsBoundedByTheBytesPresent) {
    // 2^62 rows as a 64-bit integer, whose product with the columns overflowed
    // the check, and one cell far down that would grow the grid to it.
    const std::string bytes = "TPF0\x0bTGridPropIO\x00"s +
                              "\x08"
                              "ColCount\x02\x02" +
                              "\x08"
                              "RowCount\x13\x00\x00\x00\x00\x00\x00\x00\x40"s +
                              "\x08"
                              "FullGrid\x09\x00\x00"s +
                              CellRecord("\x02\x00"s, "\x04\x80\xF0\xFA\x02"s,
                                         "\x04"
                                         "Cell\x06\x01x");
    platform::StringGrid back(2, 2);
    EXPECT_THROW(LoadBinBytes(back, bytes, 2), GridBinError);
    EXPECT_EQ(back.rowCount(), 2);
}

}  // namespace

/*
 * Exercises the text tools at three levels: plain functions on UTF-8 strings, their options and
 * replace list kept in a SettingsStore, and the grid layer that picks cells and writes results
 * back. TextToolCells turns a grid, its kind, a tool and the selection into a list of cells, and
 * ApplyTextTool runs a function over such a list. Cells are addressed column first, then row.
 */
#include <gtest/gtest.h>

#include "TempTree.h"
#include "platform/StringGrid.h"
#include "settings/SettingsStore.h"
#include "texttools/TextToolCells.h"
#include "texttools/TextTools.h"

namespace sv {
namespace {

TEST(TextTools, TrimSpaces) {
    // The flag collapses runs of blanks everywhere, an untrimmed edge included, so trimming only
    // the end of "  a  b  " still cuts the leading run to one blank. The trimmed ends also lose
    // tabs, line breaks and control characters such as \x01.
    const struct {
        const char* text;
        TrimOptions options;
        const char* result;
    } cases[] = {
        {"  a  b  ", {true, TrimFrom::Both}, "a b"},
        {"  a  b  ", {false, TrimFrom::Both}, "a  b"},
        {"  a  b  ", {true, TrimFrom::End}, " a b"},
        {"  a  b  ", {true, TrimFrom::Beginning}, "a b "},
        {"\t\r\na\x01", {false, TrimFrom::Both}, "a"},
        {"a\t\tb", {true, TrimFrom::Both}, "a\t\tb"},  // only blanks collapse
        {"", {true, TrimFrom::Both}, ""},
        {"   ", {true, TrimFrom::End}, ""},
        {" \xC3\xA9  \xC3\xA9 ", {true, TrimFrom::Both}, "\xC3\xA9 \xC3\xA9"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimSpaces(c.text, c.options), c.result) << '"' << c.text << '"';
}

TEST(TextTools, AddSymbolsCountsCharacters) {
    // Positions start at 1 and the symbols go in before the character there: 3 in "abcd" lands
    // before "c". A position past the end appends.
    EXPECT_EQ(AddSymbols("abcd", "X", SymbolPlace::Position, 3), "abXcd");
    EXPECT_EQ(AddSymbols("abcd", "X", SymbolPlace::Position, 9), "abcdX");
    EXPECT_EQ(AddSymbols("abcd", "X", SymbolPlace::Position, 1), "Xabcd");
    EXPECT_EQ(AddSymbols("abcd", " - ", SymbolPlace::Beginning, 0), " - abcd");
    EXPECT_EQ(AddSymbols("abcd", "!", SymbolPlace::End, 0), "abcd!");
    // Each of these letters takes two bytes, so counting bytes would split the first one.
    EXPECT_EQ(AddSymbols("\xC3\xA9\xC3\xA9", "X", SymbolPlace::Position, 2), "\xC3\xA9X\xC3\xA9");
}

TEST(TextTools, DeleteSymbolsCountsCharacters) {
    EXPECT_EQ(DeleteSymbols("a", 2, SymbolPlace::End, 1), "");
    // Deletion starts at the given character and runs forward: 2 from position 4 takes "d" and
    // "e". A count larger than what is left stops at the end of the text, while a position of 0 or
    // past the last character deletes nothing.
    EXPECT_EQ(DeleteSymbols("abcdef", 2, SymbolPlace::Position, 4), "abcf");
    EXPECT_EQ(DeleteSymbols("abcdef", 9, SymbolPlace::Position, 5), "abcd");
    EXPECT_EQ(DeleteSymbols("abcdef", 2, SymbolPlace::Position, 0), "abcdef");
    EXPECT_EQ(DeleteSymbols("abcdef", 2, SymbolPlace::Position, 7), "abcdef");
    EXPECT_EQ(DeleteSymbols("abcdef", 2, SymbolPlace::Beginning, 1), "cdef");
    EXPECT_EQ(DeleteSymbols("abcdef", 0, SymbolPlace::Beginning, 1), "abcdef");
    EXPECT_EQ(DeleteSymbols("ab\xC3\xA9", 1, SymbolPlace::End, 1), "ab");
    EXPECT_EQ(DeleteSymbols("\xC3\xA9xy", 1, SymbolPlace::Beginning, 1), "xy");
}

TEST(TextTools, ReplaceListAppliesPairsInOrder) {
    ReplaceList list = DefaultReplaceList();
    EXPECT_EQ(ApplyReplaceList("My%20Song_Live", list), "My Song Live");
    list.pairs = {{"ab", "X"}, {"x", "y"}, {"", "never"}};
    // Each pair works on the result of the one before: "AB-ab" becomes "X-X", then "x" matches "X"
    // regardless of case and gives "y-y". The pair with an empty search text has no effect. With
    // case on, only the lower-case "ab" matches and the new "X" is left alone.
    EXPECT_EQ(ApplyReplaceList("AB-ab", list), "y-y");
    list.caseSensitive = true;
    EXPECT_EQ(ApplyReplaceList("AB-ab", list), "AB-X");
}

TEST(TextTools, TidyKeepsOneEmptyPairAndPairsWithAText) {
    // A pair is dropped only when both halves are empty. The list itself is not left empty, so the
    // grid that edits it keeps a row to type in.
    std::vector<ReplacePair> pairs = {{"a", "b"}, {"", ""}, {"", "c"}};
    TidyReplaceList(pairs);
    EXPECT_EQ(pairs, (std::vector<ReplacePair>{{"a", "b"}, {"", "c"}}));
    pairs = {{"", ""}};
    TidyReplaceList(pairs);
    EXPECT_EQ(pairs.size(), 1u);
    pairs.clear();
    TidyReplaceList(pairs);
    EXPECT_EQ(pairs.size(), 1u);
}

TEST(TextTools, SettingsRoundTripAndDefaults) {
    TempTree tree("texttools");
    SettingsStore store(tree.path("settings.ini"));
    EXPECT_EQ(ReadReplaceList(store).pairs, DefaultReplaceList().pairs);
    const TrimOptions defaults = ReadTrimOptions(store);
    EXPECT_TRUE(defaults.betweenWords);
    EXPECT_EQ(defaults.from, TrimFrom::Both);

    WriteTrimOptions(store, {false, TrimFrom::End});
    // The empty pair must survive storage, since writing does not tidy the list, and "=" must not
    // be mistaken for the separator of an ini line.
    ReplaceList list{{{"a", ""}, {"", ""}, {"=", "-"}}, true};
    WriteReplaceList(store, list);
    const ReplaceList read = ReadReplaceList(store);
    EXPECT_EQ(read.pairs, list.pairs);
    EXPECT_TRUE(read.caseSensitive);
    EXPECT_EQ(ReadTrimOptions(store).from, TrimFrom::End);
    EXPECT_FALSE(ReadTrimOptions(store).betweenWords);

    // A stored number outside the known choices falls back to trimming both ends.
    store.WriteInteger("DelSpaces", "DeleteFrom", 7);
    EXPECT_EQ(ReadTrimOptions(store).from, TrimFrom::Both);
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

// Keeps the order of the cell list, so the comparisons below check order as well as membership.
std::vector<int> ColumnsOfRow(const std::vector<platform::GridCell>& cells, int row) {
    std::vector<int> columns;
    for (const platform::GridCell& cell : cells)
        if (cell.row == row)
            columns.push_back(cell.col);
    return columns;
}

TEST(TextToolCells, EachGridOffersItsOwnColumnsWithinTheSelection) {
    platform::StringGrid grid(18, 4);
    // The selection is given as left, top, right, bottom: all 18 columns of rows 2 and 3. What is
    // missing from a result is therefore left out by the grid kind or the tool, not by the
    // selection.
    grid.setSelection({0, 2, 17, 3});
    using Columns = std::vector<int>;
    EXPECT_EQ(ColumnsOfRow(TextToolCells(grid, TextToolGrid::TagEditID3v2, TextTool::AddSymbols), 2),
              (Columns{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}));
    EXPECT_EQ(ColumnsOfRow(TextToolCells(grid, TextToolGrid::TagEditID3v1, TextTool::TrimSpaces), 3),
              (Columns{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ColumnsOfRow(TextToolCells(grid, TextToolGrid::FNameTagID3v1, TextTool::TrimSpaces), 3),
              (Columns{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(TextToolCells(grid, TextToolGrid::FNameTagID3v2, TextTool::DeleteSymbols).size(), 24u);
    // The two selected rows give 12 cells each for adding symbols but 16 each for deleting them,
    // so the cell list depends on the tool as well as on the grid.
    EXPECT_EQ(TextToolCells(grid, TextToolGrid::TagFNameTags, TextTool::AddSymbols).size(), 24u);
    EXPECT_EQ(TextToolCells(grid, TextToolGrid::TagFNameTags, TextTool::DeleteSymbols).size(), 32u);

    // Of columns 13 to 15 only 14 is open to the tag editor's tools. The names grid takes just the
    // rows from the selection and answers with column 1, though that column is not selected.
    grid.setSelection({13, 1, 15, 1});
    EXPECT_EQ(ColumnsOfRow(TextToolCells(grid, TextToolGrid::TagEditID3v2, TextTool::AddSymbols), 1),
              (Columns{14}));
    EXPECT_EQ(ColumnsOfRow(TextToolCells(grid, TextToolGrid::TagFNameNames, TextTool::AddSymbols), 1),
              (Columns{1}));
}

TEST(TextToolCells, UnchangedCellsAreNotTouched) {
    platform::StringGrid grid(2, 3);
    grid.setCell(0, 1, "a ");
    grid.setCell(0, 2, "b");
    // "b" is already trimmed, so it is neither counted nor written, and the whole run leaves one
    // undo step.
    const int changed = ApplyTextTool(grid, {{0, 1}, {0, 2}},
                                      [](std::string_view text) { return TrimSpaces(text, TrimOptions{}); });
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(grid.cell(0, 1), "a");
    EXPECT_EQ(grid.undoCount(), 1);
}

}  // namespace
}  // namespace sv

/*
 * Exercises a text grid that keeps its header in row 0 and its data below, and the clipboard
 * decoder it is used with. Each test builds its own grids, drives them through the public calls
 * and compares cell texts, return values and, where notifications matter, the full text log of an
 * observer. Direct writes such as setCell stay out of the undo history, while editCell, editClear
 * and pasteText enter it, so the tests prepare their data with the former. Rectangles are written
 * left, top, right, bottom with both corners included, and cell addresses give the column before
 * the row.
 */
#include "platform/GridClipboard.h"
#include "platform/StringGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace sv::platform;

namespace sv::platform {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// GridRect. It makes failed comparisons show coordinates.
void PrintTo(const GridRect& r, std::ostream* out) {
    *out << "{" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << "}";
}
}  // namespace sv::platform

namespace {

// Records every notification as one line of text.
class Recorder : public StringGridObserver {
  public:
    // Kept in order of arrival. Tests mostly compare the whole list, so an extra, missing or
    // reordered notification fails them.
    std::vector<std::string> events;

    void cellsChanged(const GridRect& r) override { add("cells", r); }
    void cellsEdited(const GridRect& r) override { add("edited", r); }
    // A question mark ends the name of the call made before a change; the same name without it
    // marks the call made after.
    void rowsAboutToBeInserted(int f, int c) override { add("rows+?", f, c); }
    void rowsInserted(int f, int c) override { add("rows+", f, c); }
    void rowsAboutToBeRemoved(int f, int c) override { add("rows-?", f, c); }
    void rowsRemoved(int f, int c) override { add("rows-", f, c); }
    void columnsAboutToBeInserted(int f, int c) override { add("cols+?", f, c); }
    void columnsInserted(int f, int c) override { add("cols+", f, c); }
    void columnsAboutToBeRemoved(int f, int c) override { add("cols-?", f, c); }
    void columnsRemoved(int f, int c) override { add("cols-", f, c); }
    void gridAboutToBeReset() override { events.push_back("reset?"); }
    void gridReset() override { events.push_back("reset"); }
    void columnLayoutChanged() override { events.push_back("layout"); }
    void selectionChanged() override { events.push_back("selection"); }

  private:
    // Writes both corners column first: a change of the single cell in column 1, row 4 reads
    // "cells 1,4-1,4".
    void add(const char* what, const GridRect& r) {
        events.push_back(std::string(what) + " " + std::to_string(r.left) + "," + std::to_string(r.top) +
                         "-" + std::to_string(r.right) + "," + std::to_string(r.bottom));
    }
    // Writes the first index and then the count, not a range: "rows+ 2x3" means three rows
    // inserted from index 2 on.
    void add(const char* what, int first, int count) {
        events.push_back(std::string(what) + " " + std::to_string(first) + "x" + std::to_string(count));
    }
};

// A 3-column grid whose data rows hold "<letter><row>" texts: a1 b1 c1 / a2 b2 c2 ...
void fill(StringGrid& grid, int dataRows) {
    // One row more than asked for, because row 0 takes the header texts HA, HB, HC.
    grid.setRowCount(dataRows + 1);
    for (int c = 0; c < grid.colCount(); ++c) grid.setCell(c, 0, std::string("H") + char('A' + c));
    // 'a' + c is an int, so it is cast back to char before the row number is appended. Since
    // setCell records no undo level, a filled grid starts with an empty history.
    for (int r = 1; r <= dataRows; ++r)
        for (int c = 0; c < grid.colCount(); ++c) grid.setCell(c, r, char('a' + c) + std::to_string(r));
}

// The header comes first in the result, so the index into it equals the grid row.
std::vector<std::string> column(const StringGrid& grid, int col) {
    std::vector<std::string> texts;
    for (int r = 0; r < grid.rowCount(); ++r) texts.push_back(grid.cell(col, r));
    return texts;
}

}  // namespace

TEST(StringGrid, WritingBeyondTheLastRowGrowsTheGrid) {
    StringGrid grid(3, 2);
    Recorder rec;
    grid.addObserver(&rec);
    // Row 4 needs five rows and the grid has two, so rows 2 to 4 are announced and added before
    // the cell itself is reported.
    grid.setCell(1, 4, "far");
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cell(1, 4), "far");
    EXPECT_EQ(grid.cell(0, 3), "");
    EXPECT_EQ(grid.cell(2, 99), "") << "reading beyond the grid gives empty text";
    EXPECT_EQ(rec.events, (std::vector<std::string>{"rows+? 2x3", "rows+ 2x3", "cells 1,4-1,4"}));
    // Negative indices throw for writing and reading alike, whereas indices past the end are legal
    // in both.
    EXPECT_THROW(grid.setCell(-1, 1, "x"), std::out_of_range);
    EXPECT_THROW((void)grid.cell(0, -1), std::out_of_range);
    // The recorder was declared after the grid and is destroyed first, so it is taken off while
    // both still exist.
    grid.removeObserver(&rec);
}

TEST(StringGrid, CellsBeyondTheColumnCountAreKept) {
    // The catalog view keeps each row's master-row link in a column past its last.
    StringGrid grid(25, 3);
    // With 25 columns the last index is 24. Unlike a write past the last row, this one leaves the
    // column count as it was.
    grid.setCell(25, 1, "17");
    EXPECT_EQ(grid.colCount(), 25);
    EXPECT_EQ(grid.cell(25, 1), "17");
    // Narrowing the grid only moves the limit; the texts to the right of it must still be there
    // when it is widened again.
    grid.setColCount(23);
    grid.setColCount(25);
    EXPECT_EQ(grid.cell(25, 1), "17");
}

TEST(StringGrid, CellTextsSurviveRewritesOfNeighbours) {
    StringGrid grid(4, 2);
    const std::vector<std::string> texts = {"", "short", std::string(300, 'x'), "Caf\xC3\xA9\r\nline"};
    // Each round shifts the texts by one cell, so cells keep changing length between 0 and 300
    // bytes beside their neighbours. The last round is 2, which leaves texts[(c + 2) % 4] in cell
    // c: the long text in cell 0, the accented one in cell 1, the empty one in cell 2.
    for (int round = 0; round < 3; ++round)
        for (int c = 3; c >= 0; --c) grid.setCell(c, 1, texts[(c + round) % 4]);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid.cell(c, 1), texts[(c + 2) % 4]);
    // A cell copied from its own row must not read freed or moved bytes.
    grid.setCell(0, 1, grid.cellView(2, 1));
    // The source is a view into the very row being rewritten, and starts one byte into cell 1, so
    // the write has to cope with input that aliases its own storage.
    grid.setCell(2, 1, grid.cellView(1, 1).substr(1));
    EXPECT_EQ(grid.cell(0, 1), texts[0]);
    EXPECT_EQ(grid.cell(2, 1), texts[3].substr(1));

    // Three texts for a row of four columns: column 3 held "short" and must end up empty rather
    // than keep it.
    const std::vector<std::string_view> row = {"a", "", "c"};
    grid.setRowCells(1, row);
    EXPECT_EQ(column(grid, 2)[1], "c");
    EXPECT_EQ(grid.cell(3, 1), "") << "a whole-row write replaces every cell";
}

TEST(StringGrid, HiddenColumnsKeepTheirCellsAndRealIndices) {
    StringGrid grid(5, 2);
    for (int c = 0; c < 5; ++c) grid.setCell(c, 1, std::to_string(c));
    grid.hideColumn(1);
    grid.hideColumn(3);
    EXPECT_EQ(grid.cell(3, 1), "3");
    grid.setCell(3, 1, "still addressable");
    EXPECT_EQ(grid.cell(3, 1), "still addressable");
    EXPECT_EQ(grid.visibleColumnCount(), 3);
    // With columns 1 and 3 hidden, the visible ones are 0, 2 and 4. Visible position 1 is
    // therefore real column 2, and position 3 does not exist, which gives -1.
    EXPECT_EQ(grid.realColumn(1), 2);
    EXPECT_EQ(grid.realColumn(3), -1);
    // Hiding bars a cell from user edits only; the setCell above still reached the same cell.
    EXPECT_FALSE(grid.canEditCell(3, 1));
    // The user never sees hidden cells, so copying and clearing skip them.
    EXPECT_EQ(grid.copyText({0, 1, 4, 1}), "0\t2\t4\n");
    grid.editClear({0, 1, 4, 1});
    EXPECT_EQ(grid.cell(1, 1), "1");
    EXPECT_EQ(grid.cell(3, 1), "still addressable");
    EXPECT_EQ(grid.cell(4, 1), "");
    grid.unhideAllColumns();
    EXPECT_EQ(grid.visibleColumnCount(), 5);
}

TEST(StringGrid, ColumnWidthsAndDefault) {
    StringGrid grid(3, 2);
    EXPECT_EQ(grid.columnWidth(2), StringGrid::kDefaultColumnWidth);
    grid.setDefaultColumnWidth(40);
    grid.setColumnWidth(1, 120);
    grid.setColCount(4);
    // Column 0 was created before the default changed, yet it follows the new value because no
    // width was set for it. Column 1 keeps its own.
    EXPECT_EQ(grid.columnWidth(0), 40);
    EXPECT_EQ(grid.columnWidth(1), 120);
    EXPECT_EQ(grid.columnWidth(3), 40) << "a new column takes the default";
    EXPECT_THROW(grid.setColumnWidth(4, 10), std::out_of_range);
}

TEST(StringGrid, RowsMoveWithTheirObjectsAndColours) {
    StringGrid grid(3, 1);
    fill(grid, 4);
    grid.setObject(2, 3, 5);
    grid.setRowColor(3, 0xABE9F3);
    // The new rows go in before row 2, so the object and colour of row 3 move to row 5 and the new
    // row 3 has no colour.
    grid.insertRows(2, 2);
    EXPECT_EQ(column(grid, 0), (std::vector<std::string>{"HA", "a1", "", "", "a2", "a3", "a4"}));
    EXPECT_EQ(grid.object(2, 5), 5);
    EXPECT_EQ(grid.rowColor(5), 0xABE9F3u);
    EXPECT_FALSE(grid.rowColor(3).has_value());

    // Takes out rows 1 to 4, that is a1, the two blank rows and a2. The row with the object and
    // the colour moves from 5 to 1.
    grid.removeRows(1, 4);
    EXPECT_EQ(column(grid, 0), (std::vector<std::string>{"HA", "a3", "a4"}));
    EXPECT_EQ(grid.object(2, 1), 5);
    EXPECT_EQ(grid.rowColor(1), 0xABE9F3u);
    grid.removeRows(2, 100);
    EXPECT_EQ(grid.rowCount(), 2) << "a removal is cut at the last row";
    EXPECT_THROW(grid.insertRows(0, 1), std::out_of_range) << "the header row stays on top";
    // Setting an object does not add rows as setCell does; a row past the end is an error here.
    EXPECT_THROW(grid.setObject(0, 9, 1), std::out_of_range);
}

TEST(StringGrid, ColumnsMoveWithTheirCellsObjectsAndLayout) {
    StringGrid grid(3, 1);
    fill(grid, 2);
    grid.setObject(2, 1, 7);
    grid.hideColumn(2);
    // Inserting before column 1 moves old column 2 to 3, and its object and hidden state must move
    // along with its texts.
    grid.insertColumns(1, 1);
    EXPECT_EQ(grid.colCount(), 4);
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_EQ(grid.cell(2, 1), "b1");
    EXPECT_EQ(grid.object(3, 1), 7);
    EXPECT_TRUE(grid.isColumnHidden(3));
}

TEST(StringGrid, UndoAndRedoWalkTheLevels) {
    StringGrid grid(3, 1);
    fill(grid, 3);
    grid.editCell(0, 1, "one");
    grid.editCell(0, 2, "two");
    // Two rows of two cells, covering columns 1 and 2 of rows 1 and 2.
    grid.pasteText(1, 1, "p\tq\nr\ts\n");
    EXPECT_EQ(grid.undoCount(), 3);
    // undoCount is the number of levels held, undoLevel the position among them. The two are equal
    // while nothing is undone; after two undos the position is 1 and the count still includes what
    // can be redone.
    EXPECT_EQ(grid.undoLevel(), 3);
    EXPECT_FALSE(grid.canRedo());

    ASSERT_TRUE(grid.undo());  // the whole paste is one level
    EXPECT_EQ(grid.cell(1, 1), "b1");
    EXPECT_EQ(grid.cell(2, 2), "c2");
    ASSERT_TRUE(grid.undo());
    EXPECT_EQ(grid.cell(0, 2), "a2");
    EXPECT_EQ(grid.undoLevel(), 1);
    EXPECT_TRUE(grid.canUndo());
    EXPECT_TRUE(grid.canRedo());
    ASSERT_TRUE(grid.redo());
    EXPECT_EQ(grid.cell(0, 2), "two");

    grid.editCell(2, 3, "new");  // a new edit drops the level that was undone
    // The redo left the first two edits applied and the paste undone. The new edit replaces the
    // paste, so the count is 2 + 1 = 3 again.
    EXPECT_EQ(grid.undoCount(), 3);
    EXPECT_FALSE(grid.canRedo());
    EXPECT_FALSE(grid.redo());

    grid.resetUndoHistory();
    EXPECT_FALSE(grid.canUndo());
    EXPECT_FALSE(grid.undo());
}

TEST(StringGrid, UndoKeepsOnlyTheNewestLevels) {
    StringGrid grid(1, 2);
    grid.setMaxUndoLevels(2);
    // The third edit pushes out the level of the first. Two undos therefore go from "3" through
    // "2" to "1", and the empty text before that can no longer be reached.
    for (const char* text : {"1", "2", "3"}) grid.editCell(0, 1, text);
    EXPECT_EQ(grid.undoCount(), 2);
    grid.undo();
    grid.undo();
    EXPECT_FALSE(grid.canUndo());
    EXPECT_EQ(grid.cell(0, 1), "1");
}

TEST(StringGrid, UndoFollowsRowsThatMovedOrWent) {
    // Undoing after a sort or a removal must touch the row that was edited,
    // never the row that happens to sit at its old index now.
    StringGrid grid(3, 1);
    fill(grid, 3);
    grid.editCell(1, 1, "zz");
    grid.editCell(1, 2, "edited");
    grid.reorderRows(std::vector{1, 2, 3});  // zz, edited, b3
    grid.removeRows(2, 1);                   // the "edited" row goes
    EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"HB", "zz", "b3"}));
    // The second edit touched only the removed row, so its level goes with it and the count falls
    // from 2 to 1. The undo that follows reaches the first edit and turns "zz" back into "b1".
    EXPECT_EQ(grid.undoCount(), 1);
    ASSERT_TRUE(grid.undo());
    EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"HB", "b1", "b3"}));
    EXPECT_EQ(grid.cell(0, 1), "a1");
}

// A drop appends its files one row at a time: with the clear of a large
// catalog in the history, each row added at the end must not walk that level,
// while a row put in above the cleared ones moves each of them.
TEST(StringGrid, RowsAddedAtTheEndLeaveALargeUndoLevelAlone) {
    constexpr int kRows = 1000;
    StringGrid grid(3, 1);
    grid.setRowCount(kRows + 1);
    for (int r = 1; r <= kRows; ++r) grid.setCell(0, r, "artist");
    // Clears 1000 cells in one call, which makes one level with a change for each row.
    grid.editClear({0, 1, 0, kRows});
    for (int i = 0; i < 100; ++i) grid.setRowCount(grid.rowCount() + 1);
    EXPECT_EQ(grid.undoChangesRemapped(), 0u);
    // A row put in at the top shifts all 1000 recorded rows by one, so each change is remapped
    // exactly once.
    grid.insertRows(1, 1);
    EXPECT_EQ(grid.undoChangesRemapped(), static_cast<std::uint64_t>(kRows));
    ASSERT_TRUE(grid.undo());
    // The cleared rows 1 to 1000 now sit at 2 to 1001. The undo has to fill those and leave alone
    // the inserted row 1 and the appended rows from 1002 on.
    EXPECT_EQ(grid.cell(0, kRows + 1), "artist");
    EXPECT_EQ(grid.cell(0, 1), "");
    EXPECT_EQ(grid.cell(0, kRows + 2), "");
}

TEST(StringGrid, PasteNeverGrowsTheGrid) {
    StringGrid grid(3, 3);
    grid.hideColumn(1);
    Recorder rec;
    grid.addObserver(&rec);
    // Starts in the last row, so the second line has no row to go to. Columns 0 and 2 are the
    // visible ones and take "x" and "y"; nothing is left for "z".
    const GridRect covered = grid.pasteText(0, 2, "x\ty\tz\r\nu\tv\n");
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.colCount(), 3);
    EXPECT_EQ(grid.cell(0, 2), "x");
    EXPECT_EQ(grid.cell(1, 2), "") << "a hidden column is skipped";
    EXPECT_EQ(grid.cell(2, 2), "y");
    // The returned rectangle spans the hidden column 1 although nothing was written there.
    EXPECT_EQ(covered, (GridRect{0, 2, 2, 2}));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"cells 0,2-2,2", "edited 0,2-2,2"}));
    grid.removeObserver(&rec);
}

TEST(StringGrid, PasteWritesOnlyEditableCells) {
    StringGrid grid(3, 1);
    fill(grid, 2);
    grid.setCanEditCell([](int col, int) { return col != 1; });
    // Column 1 is visible but refused by the callback, so "q" is used up and lost, and "r" still
    // lands in column 2. A hidden column would instead have passed its text on to the next visible
    // one.
    grid.pasteText(0, 1, "p\tq\tr");
    EXPECT_EQ(grid.cell(0, 1), "p");
    EXPECT_EQ(grid.cell(1, 1), "b1");
    EXPECT_EQ(grid.cell(2, 1), "r");
    // The callback accepts column 0, so the refusal comes from the grid's own rule for row 0.
    EXPECT_FALSE(grid.canEditCell(0, 0)) << "the header row is never edited";
}

TEST(StringGrid, ClipboardTextRoundTripsAwkwardCells) {
    StringGrid grid(3, 3);
    const std::vector<std::string> awkward = {
        "lyrics\r\nsecond line", "tab\there", "\"quoted\" start", "", "plain", "trailing \"quote"};
    // Lays the six texts out as two rows of three: index 4 goes to column 1, row 2.
    for (int i = 0; i < 6; ++i) grid.setCell(i % 3, 1 + i / 3, awkward[static_cast<std::size_t>(i)]);
    // Cell texts with tabs, line ends and quotes clash with the separators of the copied text, so
    // the copy has to quote them in a way the paste undoes exactly.
    const std::string text = grid.copyText({0, 1, 2, 2});
    StringGrid other(3, 3);
    other.pasteText(0, 1, text);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(other.cell(i % 3, 1 + i / 3), awkward[static_cast<std::size_t>(i)]);
}

TEST(GridClipboard, DecodesLineEndsAndQuotes) {
    struct Case {
        const char* text;
        ClipboardBlock cells;
    };
    // A line end closes a row, and one at the very end adds no empty row. A quote has meaning only
    // as the first character of a cell: inside such a cell a doubled quote stands for one, and
    // tabs or line ends are text. Without a closing quote the cell runs to the end of the input. A
    // carriage return counts as part of a line end only before a line feed.
    const Case cases[] = {
        {"", {}},
        {"a", {{"a"}}},
        {"a\tb\n", {{"a", "b"}}},
        {"a\r\nb\r\n", {{"a"}, {"b"}}},
        {"a\t\n\tb", {{"a", ""}, {"", "b"}}},
        {"\"x\"\"y\"\tz", {{"x\"y", "z"}}},
        {"\"open\nquote", {{"open\nquote"}}},
        {"mid\"quote", {{"mid\"quote"}}},
        {"cr\ralone", {{"cr\ralone"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeClipboardText(c.text), c.cells) << c.text;
}

TEST(StringGrid, BulkUpdateDeliversOneNotification) {
    StringGrid grid(3, 1);
    fill(grid, 3);
    Recorder rec;
    grid.addObserver(&rec);
    {
        // Holds notifications back until it goes out of scope, which is why the inner block
        // matters. Only the "edited" event may arrive before that.
        GridUpdate update(grid);
        grid.setCell(0, 1, "x");
        grid.setCell(2, 3, "y");
        grid.hideColumn(1);
        grid.editCell(1, 2, "typed");  // the program must hear about user edits at once
        EXPECT_EQ(rec.events, (std::vector<std::string>{"edited 1,2-1,2"}));
    }
    // The three changed cells (0,1), (2,3) and (1,2) are merged into the smallest rectangle around
    // them, followed by one layout event for the hidden column.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"edited 1,2-1,2", "cells 0,1-2,3", "layout"}));

    rec.events.clear();
    {
        // Two guards at once must still give one delivery. As the number of rows changes in
        // between, the held cell and row events are replaced by a single reset pair.
        GridUpdate outer(grid);
        GridUpdate inner(grid);
        grid.setCell(0, 9, "grows");
        grid.removeRows(1, 1);
    }
    EXPECT_EQ(rec.events, (std::vector<std::string>{"reset?", "reset"}));
    grid.removeObserver(&rec);
}

TEST(StringGrid, ShapeChangesAreAnnouncedBeforeAndAfter) {
    StringGrid grid(2, 4);
    Recorder rec;
    grid.addObserver(&rec);
    // Going from four rows to two removes two from index 2 on, and the columns then grow by two
    // from index 2. Replacing the whole grid is reported as a reset, not as row and column
    // changes.
    grid.setRowCount(2);
    grid.setColCount(4);
    grid.copyFrom(StringGrid(5, 5));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"rows-? 2x2", "rows- 2x2", "cols+? 2x2", "cols+ 2x2",
                                                    "reset?", "reset"}));
    grid.removeObserver(&rec);
}

TEST(StringGrid, DirectWritesAndUndoAreNotUserEdits) {
    StringGrid grid(2, 3);
    Recorder rec;
    grid.addObserver(&rec);
    grid.setCell(0, 1, "program");
    grid.editCell(0, 2, "user");
    grid.editCell(0, 2, "user");  // unchanged text: nothing happens
    // An undo reports the changed cell but no "edited" event, so an observer can tell it from
    // something the user typed.
    grid.undo();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"cells 0,1-0,1", "cells 0,2-0,2", "edited 0,2-0,2",
                                                    "cells 0,2-0,2"}));
    grid.removeObserver(&rec);
}

// Whoever hears of a grouped edit (a clear of several columns and row runs)
// can undo it already, hears each block once, and an undo names only the rows
// it wrote.
TEST(StringGrid, AGroupIsHeardAfterItsLevelAndItsUndoNamesOnlyItsRows) {
    StringGrid grid(4, 1);
    fill(grid, 6);
    // Asks for canUndo inside the callback, because a check after the group has ended would not
    // show whether the level existed when the observer was called.
    struct UndoWatch : Recorder {
        explicit UndoWatch(const StringGrid& g) : grid(g) {}
        void cellsEdited(const GridRect& r) override {
            Recorder::cellsEdited(r);
            // Once false it stays false, so a single early call is enough to fail the test. The
            // filled grid has no levels, so only the group can make canUndo true.
            undoable = undoable && grid.canUndo();
        }
        const StringGrid& grid;
        bool undoable = true;
    } rec(grid);
    grid.addObserver(&rec);
    grid.beginUndoGroup();
    // Clears rows 1 to 2 and then row 5, one column at a time: six calls, which must come out as
    // two blocks of three columns.
    for (const auto& [top, bottom] : {std::pair{1, 2}, std::pair{5, 5}})
        for (int col = 0; col < 3; ++col) grid.editClear({col, top, col, bottom});
    grid.endUndoGroup();
    // Only the "edited" events are compared here; how the clears report their "cells" events is
    // left open.
    std::vector<std::string> edited;
    for (const std::string& event : rec.events)
        if (event.starts_with("edited"))
            edited.push_back(event);
    EXPECT_EQ(edited, (std::vector<std::string>{"edited 0,1-2,2", "edited 0,5-2,5"}));
    EXPECT_TRUE(rec.undoable);
    EXPECT_EQ(grid.undoCount(), 1);

    rec.events.clear();
    ASSERT_TRUE(grid.undo());
    // The undo reports the two blocks apart. One rectangle around both would also name rows 3 and
    // 4, which it did not write.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"cells 0,1-2,2", "cells 0,5-2,5"}));
    EXPECT_EQ(grid.cell(2, 5), "c5");
    grid.removeObserver(&rec);
}

TEST(StringGrid, SelectionStaysInsideTheDataRows) {
    StringGrid grid(4, 1);
    fill(grid, 10);
    // The corners are given in the wrong order and are sorted to left 1, top 4, right 3, bottom 9.
    // Without a cell of its own, the call makes the top left corner current.
    grid.setSelection({3, 9, 1, 4});
    EXPECT_EQ(grid.selection(), (GridRect{1, 4, 3, 9}));
    EXPECT_EQ(grid.currentCell(), (GridCell{1, 4}));
    // Removes rows 5 to 10, which leaves row 4 as the last, so the selection is cut from bottom 9
    // to 4.
    grid.removeRows(5, 6);
    EXPECT_EQ(grid.selection(), (GridRect{1, 4, 3, 4}));
    // Clamped on each side: the top moves from the header to row 1, the right edge to column 3 and
    // the bottom to row 4.
    grid.setSelection({0, 0, 9, 99});
    EXPECT_EQ(grid.selection(), (GridRect{0, 1, 3, 4}));

    // The repeated 2, the header row and row 77 are dropped and the rest is sorted. selection()
    // then gives the rectangle around the rows, which includes row 3 although that row is not
    // selected.
    grid.setSelectedRows({4, 2, 2, 0, 77});
    EXPECT_TRUE(grid.hasRowSelection());
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{2, 4}));
    EXPECT_EQ(grid.selection(), (GridRect{0, 2, 3, 4}));
    // A rectangle replaces the picked rows, and selectedRows() then lists each row inside it.
    grid.setSelection({0, 1, 0, 3});
    EXPECT_FALSE(grid.hasRowSelection());
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{1, 2, 3}));
}

// Rows picked apart: the rows between them are neither selected, nor cleared,
// nor part of the selection a command puts back, and the set follows its rows.
TEST(StringGrid, RowsPickedApartAreTheOnlyRowsTheSelectionHolds) {
    StringGrid grid(4, 1);
    fill(grid, 6);
    // The arguments after the rows are the first and last column and the current cell, which need
    // not lie in the first picked row.
    grid.setSelectedRows({5, 2}, 1, 2, GridCell{2, 5});
    EXPECT_EQ(grid.selection(), (GridRect{1, 2, 2, 5}));
    EXPECT_EQ(grid.currentCell(), (GridCell{2, 5}));
    EXPECT_TRUE(grid.isCellSelected(1, 2));
    EXPECT_FALSE(grid.isCellSelected(1, 3)) << "a row between";
    EXPECT_FALSE(grid.isCellSelected(0, 2)) << "a column beside";
    EXPECT_EQ(grid.selectedBlocks(), (std::vector<GridRect>{{1, 2, 2, 2}, {1, 5, 2, 5}}));

    grid.editClearSelection();
    EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"HB", "b1", "", "b3", "b4", "", "b6"}));
    EXPECT_EQ(grid.cell(0, 2), "a2");
    ASSERT_TRUE(grid.undo()) << "one level";
    EXPECT_EQ(grid.cell(2, 5), "c5");

    // Taken while rows 2 and 5 are picked, then put back after another selection has replaced
    // them. The rectangle alone could not bring back the gap.
    const StringGrid::SelectionState picked = grid.selectionState();
    grid.setSelection({0, 1, 0, 1});
    grid.restoreSelection(picked);
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{2, 5}));
    EXPECT_EQ(grid.selection(), (GridRect{1, 2, 2, 5}));

    // Row 2 leaves the set and row 5 becomes 4; the two rows inserted at the top then make it 6,
    // and the current cell moves with it.
    grid.removeRows(2, 1);
    EXPECT_EQ(grid.selectedRows(), std::vector<int>{4});
    EXPECT_EQ(grid.selection(), (GridRect{1, 4, 2, 4}));
    grid.insertRows(1, 2);
    EXPECT_EQ(grid.selectedRows(), std::vector<int>{6});
    EXPECT_EQ(grid.currentCell(), (GridCell{2, 6}));
    // The last picked row goes, so there is no set left. The selection falls back to a plain one
    // at index 6, where a6 has moved up.
    grid.removeRows(6, 1);
    EXPECT_FALSE(grid.hasRowSelection());
    EXPECT_EQ(grid.selectedRows(), std::vector<int>{6}) << "the place of the row that went";
}

// A rectangle follows its rows as rows picked apart do: a new order or rows
// inserted inside it part it, removed rows leave it whole.
TEST(StringGrid, ARectangleFollowsItsRows) {
    struct Case {
        const char* what;
        std::function<void(StringGrid&)> change;
        std::vector<std::string> picked;  // column 0 of the selected rows afterwards
        // Whether the rows end up with others between them, so that the grid must hold them as a
        // set instead of a rectangle.
        bool apart;
    };
    const Case cases[] = {
        {"reversed",
         [](StringGrid& g) {
             // Rows 2 to 4 come to lie at 5 to 3: reversed but still adjacent, so a rectangle is
             // enough.
             g.reorderRows(std::vector{6, 5, 4, 3, 2, 1});
         },
         {"a2", "a3", "a4"},
         false},
        {"parted by a sort",
         [](StringGrid& g) {
             // Rows 2, 3 and 4 move to 1, 3 and 5, with unselected rows in between.
             g.reorderRows(std::vector{2, 1, 3, 5, 4, 6});
         },
         {"a2", "a3", "a4"},
         true},
        {"rows inserted above", [](StringGrid& g) { g.insertRows(1, 2); }, {"a2", "a3", "a4"}, false},
        {"rows inserted inside", [](StringGrid& g) { g.insertRows(3, 1); }, {"a2", "a3", "a4"}, true},
        {"a row removed inside", [](StringGrid& g) { g.removeRows(3, 1); }, {"a2", "a4"}, false},
        {"rows removed at both ends",
         [](StringGrid& g) {
             // Takes the first and last selected rows and one above them, which leaves a3 alone at
             // row 1.
             g.removeRowSet({1, 2, 4});
         },
         {"a3"},
         false},
    };
    for (const Case& c : cases) {
        StringGrid grid(3, 1);
        fill(grid, 6);
        grid.setSelection({0, 2, 1, 4}, GridCell{1, 3});
        Recorder heard;
        grid.addObserver(&heard);
        c.change(grid);
        grid.removeObserver(&heard);
        std::vector<std::string> picked;
        for (const int row : grid.selectedRows()) picked.push_back(grid.cell(0, row));
        // The rows are read from top to bottom, and the reversed case gives a4, a3, a2. Sorting
        // makes the check one of which rows are selected, not of their order.
        std::sort(picked.begin(), picked.end());
        EXPECT_EQ(picked, c.picked) << c.what;
        EXPECT_EQ(grid.hasRowSelection(), c.apart) << c.what;
        EXPECT_EQ(grid.selection().right, 1) << c.what << ": the columns stay";
        // Three rows left means none of them was removed, so the current cell must still be in a3.
        // Removing row 3 takes that very row away.
        if (c.picked.size() == 3) {
            EXPECT_EQ(grid.cell(0, grid.currentCell().row), "a3") << c.what << ": the current cell's row";
        }
        EXPECT_NE(std::find(heard.events.begin(), heard.events.end(), "selection"), heard.events.end())
            << c.what << ": the view is told";
    }
}

TEST(StringGrid, ColumnCopiesForTheMasterGrid) {
    StringGrid view(26, 1);
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 25; ++c) view.setCell(c, r, std::to_string(c) + "/" + std::to_string(r));
    view.setObject(16, 2, 4);  // a rating picture
    view.setObject(3, 2, 9);
    view.setRowColor(1, 0xFF);
    StringGrid master(26, 7);
    master.setCell(25, 1, "master only");
    // Leaves an undo level behind, which the column copy below must discard.
    master.editCell(0, 1, "level");

    // Takes over columns 0 to 24 and the row count of the source, so seven rows become four.
    // Column 25 lies outside the range and keeps the master's own text.
    master.copyColumnsFrom(view, 0, 24, GridCopy::TextsAndObjects);
    master.clearObjects({16, 0, 16, master.rowCount() - 1});
    EXPECT_EQ(master.rowCount(), 4);
    EXPECT_EQ(master.cell(24, 3), "24/3");
    EXPECT_EQ(master.cell(25, 1), "master only");
    EXPECT_EQ(master.object(3, 2), 9);
    EXPECT_EQ(master.object(16, 2), kNoGridObject);
    EXPECT_EQ(view.object(16, 2), 4) << "the view keeps its pictures";
    EXPECT_FALSE(master.rowColor(1).has_value()) << "row colours belong to the view";
    EXPECT_FALSE(master.canUndo());
    // The two share the texts of unchanged rows; a write on either side stays there.
    master.setCell(1, 3, "edited in the master");
    view.setCell(2, 3, "edited in the view");
    EXPECT_EQ(view.cell(1, 3), "1/3");
    EXPECT_EQ(master.cell(2, 3), "2/3");

    StringGrid copy(1, 1);
    view.hideColumn(7);
    // Unlike the column copy, this takes everything checked below: column count, objects, row
    // colours and hidden columns.
    copy.copyFrom(view);
    EXPECT_EQ(copy.colCount(), 26);
    EXPECT_EQ(copy.cell(12, 3), "12/3");
    EXPECT_EQ(copy.object(16, 2), 4);
    EXPECT_EQ(copy.rowColor(1), 0xFFu);
    EXPECT_TRUE(copy.isColumnHidden(7));
    copy.setCell(12, 3, "changed");
    EXPECT_EQ(view.cell(12, 3), "12/3") << "a copy shares nothing";
}

TEST(StringGrid, SwappedRowsTakeEachOthersPlaceAndTheColumnsStay) {
    StringGrid view(3, 1);
    fill(view, 5);
    view.setObject(1, 2, 7);
    view.setRowColor(3, 0x112233);
    view.setColumnWidth(2, 90);
    view.editCell(0, 4, "edited");
    // Rows 4 and 5 do not exist after the swap, so the selection has to be pulled back to the new
    // last row, 2.
    view.setSelection({0, 4, 2, 5});
    StringGrid read(2, 3);
    read.setCell(0, 1, "new");
    read.setCell(1, 2, "rows");
    Recorder viewHeard;
    Recorder readHeard;
    view.addObserver(&viewHeard);
    read.addObserver(&readHeard);
    // Exchanges whole rows, the header included, with their objects and colours. Column count and
    // widths stay with each grid, and both lose their undo history.
    view.swapRows(read);
    view.removeObserver(&viewHeard);
    read.removeObserver(&readHeard);

    EXPECT_EQ(view.rowCount(), 3);
    EXPECT_EQ(view.cell(0, 1), "new");
    EXPECT_EQ(view.cell(1, 2), "rows");
    EXPECT_EQ(view.colCount(), 3);
    EXPECT_EQ(view.columnWidth(2), 90);
    EXPECT_EQ(view.selection().bottom, 2) << "the selection stays within the rows";
    EXPECT_FALSE(view.canUndo()) << "its levels named rows that are gone";
    EXPECT_EQ(column(read, 0), (std::vector<std::string>{"HA", "a1", "a2", "a3", "edited", "a5"}));
    // This grid has two columns, so index 2 lies beyond them, yet the text came over with its row.
    EXPECT_EQ(read.cell(2, 5), "c5") << "cells beyond the column count stay with their row";
    EXPECT_EQ(read.object(1, 2), 7);
    EXPECT_EQ(read.rowColor(3), 0x112233u);
    EXPECT_FALSE(read.canUndo());
    // The selection event follows the reset, once the new rows are in place. The other grid hears
    // only the reset.
    EXPECT_EQ(viewHeard.events, (std::vector<std::string>{"reset?", "reset", "selection"}));
    EXPECT_EQ(readHeard.events, (std::vector<std::string>{"reset?", "reset"}));
}

TEST(StringGrid, RowSetRemovalTakesScatteredRowsInOnePass) {
    StringGrid grid(3, 1);
    fill(grid, 6);
    grid.setObject(1, 5, 7);
    grid.setRowColor(6, 0x112233);
    grid.editCell(0, 4, "edited");
    grid.setSelectedRows({2, 4, 6});
    Recorder recorder;
    grid.addObserver(&recorder);
    // Unsorted, repeated, the header row and rows beyond the last are ignored.
    grid.removeRowSet({5, 0, 2, 99, 2, -3});
    grid.removeObserver(&recorder);

    EXPECT_EQ(column(grid, 0), (std::vector<std::string>{"HA", "a1", "a3", "edited", "a6"}));
    EXPECT_EQ(grid.object(1, 3), 0) << "the object went with row 5";
    EXPECT_EQ(grid.rowColor(4), 0x112233u);
    EXPECT_EQ(grid.selectedRows(), (std::vector<int>{3, 4}));
    // The scattered rows are announced as one reset instead of a pair of row events for each run.
    EXPECT_EQ(recorder.events.front(), "reset?");
    ASSERT_TRUE(grid.undo()) << "the edit follows its row";
    EXPECT_EQ(grid.cell(0, 3), "a4");
}

TEST(StringGrid, ClearingWholeRowsLeavesTheirCopiesAlone) {
    StringGrid view(3, 1);
    fill(view, 4);
    view.setCell(5, 3, "beyond the columns");
    StringGrid master(3, 1);
    master.copyColumnsFrom(view, 0, 2, GridCopy::TextsAndObjects);
    // Measured once the other grid has its copy, so the later comparison shows only what the
    // clears release.
    const std::size_t heldBefore = view.textMemoryBytes();
    Recorder recorder;
    view.addObserver(&recorder);
    // Covers the full column count for rows 1 to 3, while the next call clears only part of row 4
    // and must keep a4. Each call is reported as one rectangle, with no "edited" event.
    view.clearCells({0, 1, 2, 3});
    view.clearCells({1, 4, 2, 4});
    view.removeObserver(&recorder);

    EXPECT_EQ(recorder.events, (std::vector<std::string>{"cells 0,1-2,3", "cells 1,4-2,4"}));
    EXPECT_EQ(column(view, 0), (std::vector<std::string>{"HA", "", "", "", "a4"}));
    EXPECT_EQ(column(view, 2), (std::vector<std::string>{"HC", "", "", "", ""}));
    EXPECT_EQ(view.cell(5, 3), "beyond the columns") << "a cell right of the cleared ones stays";
    EXPECT_LT(view.textMemoryBytes(), heldBefore);
    // Filled afresh as the reference: the copied grid must still match it in each column after the
    // source was cleared.
    StringGrid original(3, 1);
    fill(original, 4);
    for (int col : {0, 1, 2}) EXPECT_EQ(column(master, col), column(original, col)) << "column " << col;
}

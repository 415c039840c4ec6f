// The tag editor's bulk commands: letter case, replacement, copying between
// the tags, clearing, pasting, and what Enter or a double click hands on.
#include <gtest/gtest.h>

#include <string>

#include "tagedit/GridActions.h"
#include "tagedit/ServiceCommands.h"
#include "tagedit/TagEditColumns.h"

using namespace sv;
using platform::StringGrid;

namespace {

// Two grids as the editor has them, with the editor's edit permissions.
struct EditorGrids {
    // The row count given here is provisional, since the constructor resizes both grids to the
    // rows a test asks for; the column counts stay.
    StringGrid sg{TagEditColumnCount, 2};
    StringGrid v1{TagEditV1ColumnCount, 2};

    explicit EditorGrids(int rows) {
        // Row 0 is left out of the data, which runs from row 1 to rows, so EditorGrids(2) gives a
        // row count of 3.
        sg.setRowCount(rows + 1);
        v1.setRowCount(rows + 1);
        // The hidden column still counts in colCount() and can still be selected, so the tests
        // below can reach it and check that a command leaves it alone.
        v1.hideColumn(v1CatalogRow);
        // Each grid asks the same permission function and differs in the flag alone, true meaning
        // the ID3v1 grid. setCell still fills cells such as the tag kind after this, so the
        // fixture can prepare cells that a paste must not write.
        sg.setCanEditCell([](int col, int) { return TagEditCellEditable(false, col); });
        v1.setCanEditCell([](int col, int) { return TagEditCellEditable(true, col); });
        for (int row = 1; row <= rows; ++row) {
            sg.setCell(teTagsVersion, row, "ID3v2");
            v1.setCell(v1TagsVersion, row, "ID3v2");
            sg.setCell(teFileName, row, "song" + std::to_string(row) + ".mp3");
            // The folder ends in its slash because the play actions are expected to join path and
            // name directly: "/music/" and "song2.mp3" give "/music/song2.mp3".
            sg.setCell(teFilePath, row, "/music/");
        }
    }
    // Every cell of a row filled with a text naming its column.
    void FillRow(StringGrid& grid, int row) {
        // The text holds both letters and the column number, so a changed case, a cleared cell and
        // a value in the wrong column all show up. It also overwrites the kind and file texts set
        // by the constructor.
        for (int col = 0; col < grid.colCount(); ++col) grid.setCell(col, row, "cell " + std::to_string(col));
    }
};

}  // namespace

TEST(TagEditCaseCommands, UnicodeCaseOfTheSelectedCell) {
    struct Case {
        const char* text;
        CaseCommand command;
        const char* expected;
    };
    // EveryWord starts a new word after a hyphen or a parenthesis as well as after a space, and
    // keeps double spaces. FirstWord also lowers the rest, so "THE END" becomes "The end". Upper
    // and Lower do not undo each other for the sharp s: the capital form is lowered to the small
    // one, which Upper then leaves as it is.
    const Case cases[] = {
        {"élan vital", CaseCommand::EveryWord, "Élan Vital"},
        {"ÉLAN VITAL", CaseCommand::Lower, "élan vital"},
        {"élan vital", CaseCommand::Upper, "ÉLAN VITAL"},
        {"rock-n-roll (live)", CaseCommand::EveryWord, "Rock-N-Roll (Live)"},
        {"a  b", CaseCommand::EveryWord, "A  B"},
        {"THE END", CaseCommand::FirstWord, "The end"},
        {"ÉTÉ ÉTERNEL", CaseCommand::FirstWord, "Été éternel"},
        // The digraph keeps to its simple mappings, one character each way.
        {"ǆungla", CaseCommand::Upper, "ǄUNGLA"},
        {"ǄUNGLA", CaseCommand::Lower, "ǆungla"},
        {"ǆungla ǆem", CaseCommand::EveryWord, "Ǆungla Ǆem"},
        // The sharp s has no simple upper case: it stays, the text keeps its length.
        {"straße", CaseCommand::Upper, "STRAßE"},
        {"STRAẞE", CaseCommand::Lower, "straße"},
        {"", CaseCommand::EveryWord, ""},
    };
    for (const Case& c : cases) {
        EditorGrids grids(1);
        grids.sg.setCell(teTitle, 1, c.text);
        // A selection is left column, top row, right column, bottom row, both ends included, so
        // this one is a single cell.
        grids.sg.setSelection({teTitle, 1, teTitle, 1});
        ConvertSelectedCase(grids.sg, false, c.command);
        EXPECT_EQ(grids.sg.cell(teTitle, 1), c.expected) << c.text;
    }
}

TEST(TagEditCaseCommands, LeaveThePictureKindAndFileCellsAndUndoAsOneStep) {
    EditorGrids grids(2);
    for (int row = 1; row <= 2; ++row) grids.FillRow(grids.sg, row);
    grids.sg.setSelection({0, 1, teFilePath, 2});
    // Of the selected columns, 0 to 12 and 14 change, which makes 14 cells in each of the two
    // rows, 28 in all.
    EXPECT_EQ(ConvertSelectedCase(grids.sg, false, CaseCommand::Upper), 2 * 14);
    for (int col = 0; col < TagEditColumnCount; ++col) {
        // The picture kind lies between text columns, so the kept cells are not one run at the
        // end: column 13 stays while column 14, the picture comment, changes.
        const bool kept = col == teImage || col >= teTagsVersion;
        EXPECT_EQ(grids.sg.cell(col, 2), (kept ? "cell " : "CELL ") + std::to_string(col)) << col;
    }
    // The 28 changed cells count as one step, and the setCell calls that filled the grid add none,
    // so a single undo brings back the filled texts.
    EXPECT_EQ(grids.sg.undoCount(), 1);
    grids.sg.undo();
    EXPECT_EQ(grids.sg.cell(teArtist, 1), "cell 0");

    grids.FillRow(grids.v1, 1);
    // The selection runs on through the hidden column, which must keep its text like the kind and
    // file cells.
    grids.v1.setSelection({0, 1, v1CatalogRow, 1});
    ConvertSelectedCase(grids.v1, true, CaseCommand::Upper);
    for (int col = 0; col < TagEditV1ColumnCount; ++col)
        EXPECT_EQ(grids.v1.cell(col, 1), (col <= v1Comment ? "CELL " : "cell ") + std::to_string(col)) << col;
}

TEST(TagEditReplaceCommand, EachPairWorksOnTheResultOfTheOnesBefore) {
    EditorGrids grids(1);
    grids.sg.setCell(teArtist, 1, "a");
    grids.sg.setCell(teFileName, 1, "a.mp3");
    grids.sg.setSelection({0, 1, teFilePath, 1});
    // Run in order, "a" becomes "b" and then "c"; replacing from the original text would stop at
    // "b". The pair with an empty search text must change nothing, so no "x" appears.
    const ReplaceList list{{{"a", "b"}, {"b", "c"}, {"", "x"}}, true};
    ReplaceInSelectedCells(grids.sg, false, list);
    EXPECT_EQ(grids.sg.cell(teArtist, 1), "c");
    EXPECT_EQ(grids.sg.cell(teFileName, 1), "a.mp3");
}

TEST(TagEditCopyBetweenTags, ValuesGenreListAndFillEmptyOnly) {
    struct Case {
        const char* name;
        TagCopyDirection direction;
        bool emptyOnly;
        std::string extendedGenre, v1Genre, extendedTitle, v1Title;
        std::string expectedGenre, expectedTitle;
    };
    // Forty characters exceed the 30 bytes an ID3v1 title can hold, and the copy between the grids
    // must still carry them all.
    const std::string longTitle(40, 'x');
    // The genre list matters only on the way into ID3v1: "Chillwave" leaves "Rock" in place there
    // while the title of the same row is still copied, yet it passes freely into the extended
    // grid. A listed genre keeps its own spelling, as "jAZZ" shows. Without emptyOnly an empty
    // source overwrites, so "Rock" becomes "".
    const Case cases[] = {
        {"listed genre", TagCopyDirection::ExtendedToID3v1, false, "Jazz", "Rock", "New", "Old", "Jazz",
         "New"},
        {"genre in other case", TagCopyDirection::ExtendedToID3v1, false, "jAZZ", "Rock", "New", "", "jAZZ",
         "New"},
        {"unlisted genre", TagCopyDirection::ExtendedToID3v1, false, "Chillwave", "Rock", "New", "Old",
         "Rock", "New"},
        {"empty genre is the empty entry", TagCopyDirection::ExtendedToID3v1, false, "", "Rock", "", "Old",
         "", ""},
        {"uncut", TagCopyDirection::ExtendedToID3v1, false, "", "", longTitle, "", "", longTitle},
        {"only empty: present kept", TagCopyDirection::ExtendedToID3v1, true, "Jazz", "Rock", "New", "Old",
         "Rock", "Old"},
        {"only empty: empty filled", TagCopyDirection::ExtendedToID3v1, true, "Jazz", "", "New", "", "Jazz",
         "New"},
        {"only empty: unlisted genre still tested", TagCopyDirection::ExtendedToID3v1, true, "Chillwave", "",
         "", "", "", ""},
        {"into extended without the list", TagCopyDirection::ID3v1ToExtended, false, "Jazz", "Chillwave",
         "Old", "New", "Chillwave", "New"},
        {"into extended only empty", TagCopyDirection::ID3v1ToExtended, true, "", "Rock", "Old", "New",
         "Rock", "Old"},
    };
    for (const Case& c : cases) {
        EditorGrids grids(1);
        grids.sg.setCell(teGenre, 1, c.extendedGenre);
        grids.v1.setCell(v1Genre, 1, c.v1Genre);
        grids.sg.setCell(teTitle, 1, c.extendedTitle);
        grids.v1.setCell(v1Title, 1, c.v1Title);
        grids.sg.setCell(teComposer, 1, "Composer");
        CopyBetweenTags(grids.sg, grids.v1, {1}, c.direction, c.emptyOnly);
        const bool intoID3v1 = c.direction == TagCopyDirection::ExtendedToID3v1;
        const StringGrid& to = intoID3v1 ? grids.v1 : grids.sg;
        // The ID3v1 column numbers index either grid here, which relies on the genre and title
        // having the same position in both.
        EXPECT_EQ(to.cell(v1Genre, 1), c.expectedGenre) << c.name;
        EXPECT_EQ(to.cell(v1Title, 1), c.expectedTitle) << c.name;
        // Kinds, files and the columns beyond the seven stay.
        EXPECT_EQ(grids.sg.cell(teTagsVersion, 1), "ID3v2") << c.name;
        EXPECT_EQ(grids.v1.cell(v1TagsVersion, 1), "ID3v2") << c.name;
        EXPECT_EQ(grids.sg.cell(teComposer, 1), "Composer") << c.name;
    }
}

TEST(TagEditCopyBetweenTags, TheGivenRowsAloneAsOneUndoStep) {
    EditorGrids grids(3);
    for (int row = 1; row <= 3; ++row) grids.sg.setCell(teArtist, row, "Artist " + std::to_string(row));
    EXPECT_EQ(CopyBetweenTags(grids.sg, grids.v1, {1, 3}, TagCopyDirection::ExtendedToID3v1, false), 2);
    EXPECT_EQ(grids.v1.cell(v1Artist, 1), "Artist 1");
    EXPECT_EQ(grids.v1.cell(v1Artist, 2), "");
    EXPECT_EQ(grids.v1.cell(v1Artist, 3), "Artist 3");
    // The undo step belongs to the grid written to; the source grid gets none, even though its
    // cells were set directly above.
    EXPECT_EQ(grids.v1.undoCount(), 1);
    EXPECT_EQ(grids.sg.undoCount(), 0);
}

TEST(TagEditClearSelected, ClearsOnlyTheTagTextColumns) {
    struct Case {
        bool id3v1;
        platform::GridRect selection;
        std::vector<int> cleared;
    };
    // The gap at 13 in the extended lists is the picture kind, which stays even when the selection
    // covers it. A selection of kind and file columns alone clears nothing.
    const Case cases[] = {
        {false, {0, 1, teFilePath, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}},
        {false, {1, 1, 12, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {false, {teImageComment, 2, teImageComment, 2}, {14}},
        {false, {teLyrics, 1, teTagsVersion, 1}, {12, 14}},
        {false, {teTagsVersion, 1, teFilePath, 2}, {}},
        {true, {0, 1, v1CatalogRow, 2}, {0, 1, 2, 3, 4, 5, 6}},
        {true, {v1Genre, 1, v1FileName, 1}, {5, 6}},
    };
    for (const Case& c : cases) {
        EditorGrids grids(2);
        StringGrid& grid = c.id3v1 ? grids.v1 : grids.sg;
        for (int row = 1; row <= 2; ++row) grids.FillRow(grid, row);
        grid.setSelection(c.selection);
        ClearSelectedCells(grid, c.id3v1);
        for (int row = 1; row <= 2; ++row)
            for (int col = 0; col < grid.colCount(); ++col) {
                const bool selected = c.selection.contains(col, row);
                // A cell must be both inside the selection and in a listed column to be expected
                // empty, so the unselected row of a one-row case is checked as untouched too.
                const bool cleared =
                    selected && std::find(c.cleared.begin(), c.cleared.end(), col) != c.cleared.end();
                EXPECT_EQ(grid.cell(col, row), cleared ? "" : "cell " + std::to_string(col))
                    << (c.id3v1 ? "ID3v1 " : "extended ") << col << "," << row;
            }
    }
}

TEST(TagEditPaste, NeverAddsRowsOrColumnsNorWritesFileCells) {
    EditorGrids grids(2);
    // The paste starts in the last row, so its second line has no row to go to. The four values of
    // the first line run from the lyrics over the picture kind and picture comment to the tag
    // kind, where the first and third may be written.
    grids.sg.pasteText(teLyrics, 2, "L1\tP1\tC1\tK1\nL2\tP2\tC2\tK2\n");
    EXPECT_EQ(grids.sg.rowCount(), 3);
    EXPECT_EQ(grids.sg.colCount(), TagEditColumnCount);
    EXPECT_EQ(grids.sg.cell(teLyrics, 2), "L1");
    EXPECT_EQ(grids.sg.cell(teImage, 2), "");
    EXPECT_EQ(grids.sg.cell(teTagsVersion, 2), "ID3v2");

    // Five values starting at the comment reach past the kind and file cells to the hidden column,
    // which must stay empty.
    grids.v1.pasteText(v1Comment, 1, "C\tK\tF\tP\tLINK\n");
    EXPECT_EQ(grids.v1.cell(v1Comment, 1), "C");
    EXPECT_EQ(grids.v1.cell(v1TagsVersion, 1), "ID3v2");
    EXPECT_EQ(grids.v1.cell(v1CatalogRow, 1), "");
    EXPECT_EQ(grids.v1.colCount(), TagEditV1ColumnCount);
}

TEST(GridPlayAction, WhatEachActionHandsOn) {
    EditorGrids grids(5);
    const std::vector<std::string> three = {"/music/song2.mp3", "/music/song3.mp3", "/music/song4.mp3"};
    const std::vector<std::string> first = {"/music/song2.mp3"};
    struct Case {
        GridPlayAction action;
        PlayerSendRequest expected;
    };
    // Playing in the media player or the built-in player takes the first of the given rows, while
    // Winamp and every enqueue case take all three. The last three actions give a default request,
    // with no player action to carry out.
    const Case cases[] = {
        {gaWinampPlay, {gaWinampPlay, three}},
        {gaWinampEnqueue, {gaWinampEnqueue, three}},
        {gaMediaPlayerPlay, {gaMediaPlayerPlay, first}},
        {gaMediaPlayerEnqueue, {gaMediaPlayerEnqueue, three}},
        {gaBuiltInPlay, {gaBuiltInPlay, first}},
        {gaBuiltInEnqueue, {gaBuiltInEnqueue, three}},
        {gaEditCell, {}},
        {gaAIMPPlay, {}},
        {gaNothing, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridActionRequest(static_cast<int>(c.action), grids.sg, {2, 3, 4}), c.expected)
            << static_cast<int>(c.action);

    // A blank row, as the empty editor's, hands on no file.
    grids.sg.setCell(teFilePath, 3, "");
    grids.sg.setCell(teFileName, 3, "");
    // The blank row in the middle is skipped and the others keep their order.
    EXPECT_EQ(GridActionRequest(gaBuiltInEnqueue, grids.sg, {2, 3, 4}).files,
              (std::vector<std::string>{"/music/song2.mp3", "/music/song4.mp3"}));
    // With a blank row alone the list is empty, rather than holding one empty path.
    EXPECT_TRUE(GridActionRequest(gaBuiltInPlay, grids.sg, {3}).files.empty());
}

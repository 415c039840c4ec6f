// The tag editor's service commands, keys, clipboard and search footer.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest/QTest>

#include "GridPopupClick.h"
#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "TagEditorFiles.h"
#include "TypeThroughWindow.h"
#include "platform/SafeFile.h"
#include "platform/gui/GridView.h"
#include "platform/gui/SearchFooter.h"
#include "player/gui/Player.h"
#include "player/gui/PlaylistPane.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"
#include "settings/SettingsStore.h"
#include "tagedit/gui/TagEditor.h"

using namespace sv;

namespace {

// The editor on `files`, tab 1, the first row selected, nothing pending, in
// front for the keys.
void OpenEditorOn(const std::vector<std::string>& files) {
    // Shrinking each grid to its header and growing it by one blank row drops whatever an earlier
    // use of the editor left in it.
    for (platform::StringGrid* grid : {&frmTagEdit->sg, &frmTagEdit->sgid3v1}) {
        grid->setRowCount(1);
        grid->setRowCount(2);
    }
    frmTagEdit->AdvTabSet->setCurrentIndex(1);
    // This option limits the tag copy commands to empty cells, so it is put into a known state
    // before each test.
    frmTagEdit->mReplaceOnlyEmpty->setChecked(false);
    // While this flag is up the grid refuses to open a cell editor, so one left over would block
    // the editing steps.
    frmTagEdit->GridActionPending = false;
    frmTagEdit->AddFiles(files, {}, frmTagEdit);
    frmTagEdit->sg.setSelection({0, 1, 0, 1});
    // The flags are lowered after the grids are filled. A test that later finds one raised can
    // then put it down to its own edit.
    frmTagEdit->TagGrids().sgModified = frmTagEdit->TagGrids().sgid3v1Modified = false;
    ASSERT_TRUE(test::ShowInFront(frmTagEdit));
}

// Stores the actions as numbers in the settings. A test may change them while the editor is open,
// and the next Enter or double click follows the new choice.
void SetGridActions(GridPlayAction enter, GridPlayAction doubleClick) {
    writeSettingInteger(*RegIni, Setting::GridsEnterKeyPress, static_cast<int>(enter));
    writeSettingInteger(*RegIni, Setting::GridsDblClick, static_cast<int>(doubleClick));
}

// Copies one row, file columns included. The index in the result is the column number, so a test
// can compare a single column or the whole row.
std::vector<std::string> RowCells(const platform::StringGrid& grid, int row) {
    std::vector<std::string> cells;
    for (int col = 0; col < grid.colCount(); ++col) cells.push_back(grid.cell(col, row));
    return cells;
}

}  // namespace

class TagEditorService : public test::ProgramTest {};

TEST_F(TagEditorService, DeleteClearsTheTagCellsAndClosingAsks) {
    const test::TagEditorFiles files;
    OpenEditorOn({files.both, files.v2});
    platform::StringGrid& sg = frmTagEdit->sg;
    // Each cell gets a text with its own column number, such as "x1" for the title, so a wrongly
    // kept or cleared cell can be told from its neighbours. The columns from the tag versions on
    // keep their real values.
    for (int col = 0; col <= teImageComment; ++col) sg.setCell(col, 2, "x" + std::to_string(col));
    const std::vector<std::string> before = RowCells(sg, 2);
    sg.setSelection({0, 2, teFilePath, 2});

    // Inside an open cell editor Delete edits the text, not the cells.
    platform::GridView* view = frmTagEdit->sgView;
    sg.setSelection({teTitle, 2, teTitle, 2});
    // The key goes to the widget with the focus, so the grid has to hold it before F2 can open the
    // cell editor.
    ASSERT_TRUE(test::FocusInWindow(view));
    ASSERT_TRUE(test::KeyThroughWindow(view, Qt::Key_F2));
    ASSERT_TRUE(view->isEditing());
    ASSERT_TRUE(test::KeyThroughWindow(view, Qt::Key_Delete));
    // The grid still has the old title because Delete worked on the text in the open cell editor.
    EXPECT_EQ(sg.cell(teTitle, 2), "x1");
    // A new current cell closes the editor.
    sg.setSelection({0, 2, teFilePath, 2});
    ASSERT_FALSE(view->isEditing());
    ASSERT_TRUE(test::FocusInWindow(view));
    ASSERT_TRUE(test::KeyThroughWindow(view, Qt::Key_Delete));
    for (int col = 0; col < TagEditColumnCount; ++col) {
        // Delete spares the picture cell, the tag versions and the file columns. Everything else
        // in the row, the picture's comment included, becomes empty.
        const bool kept = col == teImage || col >= teTagsVersion;
        EXPECT_EQ(sg.cell(col, 2), kept ? before[static_cast<size_t>(col)] : "") << col;
    }
    // Row 1 lies outside the selection and keeps its artist.
    EXPECT_EQ(sg.cell(teArtist, 1), "Artist Two");
    EXPECT_EQ(sg.selection(), (platform::GridRect{0, 2, teFilePath, 2}));
    EXPECT_TRUE(frmTagEdit->TagGrids().sgModified);

    // Delete in the ID3v1 grid, and the closing question that the cleared rows raise.
    frmTagEdit->AdvTabSet->setCurrentIndex(0);
    // Row 1 is selected over all columns up to the path. The file name has to survive here too, as
    // in the extended grid.
    frmTagEdit->sgid3v1.setSelection({0, 1, v1FilePath, 1});
    ASSERT_TRUE(test::FocusInWindow(frmTagEdit->sgid3v1View));
    ASSERT_TRUE(test::KeyThroughWindow(frmTagEdit->sgid3v1View, Qt::Key_Delete));
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1Artist, 1), "");
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1FileName, 1), "both.mp3");
    // Cancel means the editor must stay open, so the close query returns false. The reply has to
    // be queued before the query runs, because the question comes up inside it.
    script().replyAnswer(platform::DialogAnswer::Cancel);
    EXPECT_FALSE(frmTagEdit->FormCloseQuery());
    EXPECT_EQ(script().asked().back().text, QStringLiteral("Some tags are not saved. Save changed tags?"));
}

TEST_F(TagEditorService, SearchFooterOfTheActiveGrid) {
    const test::TagEditorFiles files;
    OpenEditorOn({files.both, files.v1, files.v2});
    platform::SearchFooter* footer = frmTagEdit->sgView->searchFooter();
    frmTagEdit->mFind->trigger();
    EXPECT_TRUE(frmTagEdit->mFind->isChecked());
    EXPECT_FALSE(footer->isHidden());
    // Each grid has a search footer of its own, and Find opens just the one on the current tab.
    EXPECT_TRUE(frmTagEdit->sgid3v1View->searchFooter()->isHidden());

    // The footer finds a cell of its grid and makes it current.
    footer->edit->setText(QStringLiteral("v2.mp3"));
    EXPECT_TRUE(footer->findNext());
    // v2.mp3 was the third file listed, so the match is in row 3.
    EXPECT_EQ(frmTagEdit->sg.currentCell(), (platform::GridCell{teFileName, 3}));

    // The menu's check mark follows the grid of the selected tab.
    frmTagEdit->AdvTabSet->setCurrentIndex(0);
    // The handler sets the check mark from the footer of the current tab's grid, so it is run
    // after each tab change before the mark is read.
    frmTagEdit->mServiceClick();
    EXPECT_FALSE(frmTagEdit->mFind->isChecked());
    frmTagEdit->AdvTabSet->setCurrentIndex(1);
    frmTagEdit->mServiceClick();
    EXPECT_TRUE(frmTagEdit->mFind->isChecked());
    // The same command closes a footer that is already open.
    frmTagEdit->mFind->trigger();
    EXPECT_TRUE(footer->isHidden());
}

TEST_F(TagEditorService, EnterAndDoubleClickFollowTheChosenActions) {
    const test::TagEditorFiles files;
    OpenEditorOn({files.both, files.v1, files.v2});
    platform::GridView* view = frmTagEdit->sgView;
    // A player action takes all rows of the selection, here 1 to 3, and not just the one with the
    // current cell.
    frmTagEdit->sg.setSelection({teTitle, 1, teTitle, 3});
    ASSERT_TRUE(test::FocusInWindow(view));

    // A player action: the selected files join the playlist, and no cell
    // editor opens until a key is released.
    SetGridActions(gaBuiltInEnqueue, gaBuiltInEnqueue);
    ClearPlaylist(BuiltInPlayer->sgPlaylist, TPlayer::Headers());
    // Only the press is sent. The release comes later as a step of its own, so the state between
    // the two can be checked.
    ASSERT_TRUE(test::KeyThroughWindow(view, Qt::Key_Return, {}, test::KeyStroke::Press));
    EXPECT_TRUE(frmTagEdit->GridActionPending);
    const platform::StringGrid& playlist = BuiltInPlayer->sgPlaylist;
    // The header and the three selected files make 4 rows, in the order of the grid.
    ASSERT_EQ(playlist.rowCount(), 4);
    EXPECT_EQ(playlist.cell(plcFileName, 1), files.both);
    EXPECT_EQ(playlist.cell(plcFileName, 3), files.v2);
    // Asks for the cell editor directly. The pending action must refuse it, or the Enter that
    // started the player would also begin an edit.
    view->editCurrentCell();
    EXPECT_FALSE(view->isEditing());
    ASSERT_TRUE(test::KeyThroughWindow(view, Qt::Key_Return, {}, test::KeyStroke::Release));
    EXPECT_FALSE(frmTagEdit->GridActionPending);

    frmTagEdit->sgid3v1DblClickCell(teTitle, 1);
    EXPECT_TRUE(frmTagEdit->GridActionPending);
    // The title column can be edited as a rule; it is the pending action that blocks it.
    EXPECT_FALSE(frmTagEdit->sg.canEditCell(teTitle, 1));
    frmTagEdit->sgid3v1DblClickCell(teTitle, 0);  // the header row: nothing
    // The release of any key ends the pending state, and Shift does so without starting an action
    // of its own.
    ASSERT_TRUE(test::KeyThroughWindow(view, Qt::Key_Shift));
    EXPECT_FALSE(frmTagEdit->GridActionPending);

    // Editing: Enter opens the editor where the column allows it.
    SetGridActions(gaEditCell, gaEditCell);
    ASSERT_TRUE(test::FocusInWindow(view));
    ASSERT_TRUE(test::KeyThroughWindow(view, Qt::Key_Return));
    // Opening the cell editor is no player action, so the flag stays down and the editor may open
    // at once.
    EXPECT_FALSE(frmTagEdit->GridActionPending);
    EXPECT_TRUE(view->isEditing());
    // The file name column does not allow editing, so the Enter that follows must open nothing
    // although the chosen action is to edit.
    frmTagEdit->sg.setSelection({teFileName, 1, teFileName, 1});
    ASSERT_FALSE(view->isEditing());
    ASSERT_TRUE(test::FocusInWindow(view));
    ASSERT_TRUE(test::KeyThroughWindow(view, Qt::Key_Return));
    EXPECT_FALSE(view->isEditing());
    // These columns are refused with no action pending, so the rule belongs to the columns
    // themselves.
    for (int col : {teImage, teImageComment, teTagsVersion, teFileName, teFilePath})
        EXPECT_FALSE(frmTagEdit->sg.canEditCell(col, 1)) << col;
    EXPECT_TRUE(frmTagEdit->sg.canEditCell(teLyrics, 1));
    EXPECT_FALSE(frmTagEdit->sgid3v1.canEditCell(v1TagsVersion, 1));
    EXPECT_EQ(view->editorKind(teYear, 1), platform::CellEditorKind::Numeric);
}

TEST_F(TagEditorService, CutKeepsTheFileCellsAndPasteNeverGrows) {
    const test::TagEditorFiles files;
    OpenEditorOn({files.both, files.v2});
    platform::StringGrid& sg = frmTagEdit->sg;
    // The selection runs from the title across the tag cells to the file name, so one cut meets
    // both cells it may empty and cells it must leave.
    sg.setSelection({teTitle, 1, teFileName, 1});
    ASSERT_TRUE(test::FocusInWindow(frmTagEdit->sgView));
    ASSERT_TRUE(test::KeyThroughWindow(frmTagEdit->sgView, Qt::Key_X, Qt::ControlModifier));
    EXPECT_EQ(sg.cell(teTitle, 1), "");
    EXPECT_EQ(sg.cell(teFileName, 1), "both.mp3");
    EXPECT_EQ(sg.cell(teTagsVersion, 1), "ID3v1, ID3v2");
    // The clipboard text has the cells of a row separated by tabs, with the title as the first
    // selected column.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Title Two\t")));

    // Three lines of two cells are pasted at the last row. Only the first line fits: "A" goes to
    // the artist and "B" to the title beside it, while the other two lines are dropped and no row
    // is added.
    QApplication::clipboard()->setText(QStringLiteral("A\tB\nC\tD\nE\tF\n"));
    sg.setSelection({teArtist, 2, teArtist, 2});
    // The pending flag makes the grid refuse cell editing. A paste must go through all the same,
    // from the menu handler here and from the keyboard below.
    frmTagEdit->GridActionPending = true;
    frmTagEdit->pPasteClick();
    EXPECT_EQ(sg.rowCount(), 3);
    EXPECT_EQ(sg.cell(teArtist, 2), "A");
    EXPECT_EQ(sg.cell(teTitle, 2), "B");

    // The paste keys too, after a double click left a player action pending.
    QApplication::clipboard()->setText(QStringLiteral("Keyed"));
    sg.setSelection({teAlbum, 1, teAlbum, 1});
    frmTagEdit->GridActionPending = true;
    ASSERT_TRUE(test::FocusInWindow(frmTagEdit->sgView));
    ASSERT_TRUE(test::KeyThroughWindow(frmTagEdit->sgView, Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(sg.cell(teAlbum, 1), "Keyed");
}

TEST_F(TagEditorService, CopyBetweenTagsSwitchesOneRowsKindOnly) {
    const test::TagEditorFiles files;
    OpenEditorOn({files.v2, files.both});
    platform::StringGrid& sg = frmTagEdit->sg;
    platform::StringGrid& v1 = frmTagEdit->sgid3v1;
    frmTagEdit->show();

    // One "ID3v2" row: the ID3v1 cells filled and the ID3v1 tag switched on.
    ASSERT_TRUE(test::ChooseFromMenu(frmTagEdit->mCopyFromID2));
    EXPECT_EQ(v1.cell(v1Artist, 1), "Artist Two");
    EXPECT_EQ(sg.cell(teTagsVersion, 1), "ID3v1, ID3v2");
    // Both grids show the kind of the row, so switching the ID3v1 tag on has to change the cell in
    // each of them.
    EXPECT_EQ(v1.cell(v1TagsVersion, 1), "ID3v1, ID3v2");
    EXPECT_EQ(frmTagEdit->edArtist1->text(), QStringLiteral("Artist Two"));
    EXPECT_TRUE(frmTagEdit->TagGrids().sgid3v1Modified);

    // Several rows keep their kinds; "Fill Empty Fields Only" keeps what is there.
    sg.setCell(teTagsVersion, 1, "ID3v2");
    v1.setCell(v1TagsVersion, 1, "ID3v2");
    // The extended artist now differs from the ID3v1 one. With only empty fields filled, the ID3v1
    // cell must keep "Artist Two" and not take "Changed".
    sg.setCell(teArtist, 1, "Changed");
    ASSERT_TRUE(test::ChooseFromMenu(frmTagEdit->mReplaceOnlyEmpty));
    sg.setSelection({0, 1, 0, 2});
    ASSERT_TRUE(test::ClickThroughWindow(frmTagEdit->btnCopyFromID2));
    EXPECT_EQ(v1.cell(v1Artist, 1), "Artist Two");
    EXPECT_EQ(sg.cell(teTagsVersion, 1), "ID3v2");

    // Into the extended tag.
    ASSERT_TRUE(test::ChooseFromMenu(frmTagEdit->mReplaceOnlyEmpty));
    sg.setSelection({0, 2, 0, 2});
    v1.setCell(v1Comment, 2, "v1 note");
    ASSERT_TRUE(test::ChooseFromMenu(frmTagEdit->mCopyToID2));
    EXPECT_EQ(sg.cell(teComment, 2), "v1 note");
    // Row 2 is both.mp3, whose ID3v1 artist is "Artist One". It replaces the extended artist,
    // which shows that this copy overwrites again.
    EXPECT_EQ(sg.cell(teArtist, 2), "Artist One");
}

TEST_F(TagEditorService, CaseCommandsRefillTheFieldsAndShowIDv1KeepsTheSelection) {
    const test::TagEditorFiles files;
    OpenEditorOn({files.both, files.v2, files.v1});
    platform::StringGrid& sg = frmTagEdit->sg;
    // The selection includes the file columns, yet the case commands change tag cells only: the
    // name stays "both.mp3" instead of becoming upper case.
    sg.setSelection({teArtist, 1, teFilePath, 1});
    frmTagEdit->mSRUp->trigger();
    EXPECT_EQ(sg.cell(teArtist, 1), "ARTIST TWO");
    EXPECT_EQ(sg.cell(teFileName, 1), "both.mp3");
    // The field beside the grid is filled again from the changed cell; otherwise it would still
    // show the old spelling.
    EXPECT_EQ(frmTagEdit->edArtist2->text(), QStringLiteral("ARTIST TWO"));
    EXPECT_TRUE(frmTagEdit->TagGrids().sgModified);
    frmTagEdit->findChild<QAction*>(QStringLiteral("pFirstWordCase"))->trigger();
    // The command works on "ARTIST TWO", so it has to lower the rest of the text as well as keep
    // the first capital.
    EXPECT_EQ(sg.cell(teArtist, 1), "Artist two");

    sg.setSelection({teTitle, 2, teAlbum, 3});
    frmTagEdit->findChild<QAction*>(QStringLiteral("pShowID3v1"))->trigger();
    EXPECT_EQ(frmTagEdit->AdvTabSet->currentIndex(), 0);
    // The selection is carried over as the same column and row numbers, not matched by what the
    // columns mean. The way back below works alike, with ID3v1 column numbers used in the extended
    // grid.
    EXPECT_EQ(frmTagEdit->sgid3v1.selection(), (platform::GridRect{teTitle, 2, teAlbum, 3}));
    frmTagEdit->sgid3v1.setSelection({v1Title, 3, v1FilePath, 3});
    frmTagEdit->findChild<QAction*>(QStringLiteral("pShowID3v2"))->trigger();
    EXPECT_EQ(frmTagEdit->AdvTabSet->currentIndex(), 1);
    EXPECT_EQ(sg.selection(), (platform::GridRect{v1Title, 3, v1FilePath, 3}));
}

TEST_F(TagEditorService, MemoPopupStatesAndPlainPaste) {
    const test::TagEditorFiles files;
    OpenEditorOn({files.both});
    QPlainTextEdit* memo = frmTagEdit->memComment;
    memo->clear();
    QApplication::clipboard()->clear();
    // The handler decides which items show from the memo's selection and the clipboard, so it is
    // run again after either of them changes.
    frmTagEdit->AdvPMCommentPopup();
    const auto visible = [](const char* name) {
        return frmTagEdit->AdvPMComment->findChild<QAction*>(QString::fromLatin1(name))->isVisible();
    };
    // With no text selected pCommentCut is hidden while pCommentCutDiz shows, and an empty
    // clipboard hides the paste item.
    EXPECT_FALSE(visible("pCommentCut"));
    EXPECT_TRUE(visible("pCommentCutDiz"));
    EXPECT_FALSE(visible("pCommentPaste"));

    // The clipboard takes ownership of this object when it is set, so the test must not delete it.
    auto* rich = new QMimeData;
    // The clipboard offers the same words formatted and plain. The memo must end up with the words
    // and no markup.
    rich->setHtml(QStringLiteral("<b>bold</b> words"));
    rich->setText(QStringLiteral("bold words"));
    QApplication::clipboard()->setMimeData(rich);
    ASSERT_TRUE(test::FocusInWindow(memo));
    ASSERT_TRUE(test::KeyThroughWindow(memo, Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("bold words"));
    memo->selectAll();
    frmTagEdit->AdvPMCommentPopup();
    EXPECT_TRUE(visible("pCommentCut"));
    EXPECT_TRUE(visible("pCommentPaste"));
    // The paste just made is what there is to undo.
    EXPECT_TRUE(visible("pCommentUndo"));
}

TEST_F(TagEditorService, ClearFieldsEmptiesTheSelectedRowsTags) {
    const test::TagEditorFiles files;
    OpenEditorOn({files.both, files.v2});
    // The grid's selection change keeps field texts from flowing back; the command is the user's.
    frmTagEdit->sg.setSelection({0, 2, 0, 2});
    // Emptying the fields has to write through to the selected row, although the selection change
    // before it had just filled them.
    frmTagEdit->mClear->trigger();
    EXPECT_EQ(frmTagEdit->edArtist2->text(), QString());
    EXPECT_EQ(frmTagEdit->sg.cell(teArtist, 2), "");
    EXPECT_EQ(frmTagEdit->sg.cell(teTitle, 2), "");
    EXPECT_EQ(frmTagEdit->sg.cell(teArtist, 1), "Artist Two");
    // The file name is no tag and stays, and so does all of row 1, which is not selected.
    EXPECT_EQ(frmTagEdit->sg.cell(teFileName, 2), "v2.mp3");
}

// Several rows: every field stands for the rows' own values, the memos as the
// edits; clearing them changes no row.
TEST_F(TagEditorService, ClearFieldsLeavesTheRowsOfFieldsStandingForSeveralRows) {
    const test::TagEditorFiles files;
    OpenEditorOn({files.both, files.v2});
    for (int row : {1, 2}) {
        // The two rows get different comments and lyrics, so the memos cannot show one common text
        // and fall back to the placeholder.
        frmTagEdit->sg.setCell(teComment, row, "Note " + std::to_string(row));
        frmTagEdit->sg.setCell(teLyrics, row, "Words " + std::to_string(row));
    }
    frmTagEdit->sg.setSelection({0, 1, 0, 2});
    ASSERT_EQ(frmTagEdit->memComment->toPlainText(), QStringLiteral("<No Changes>"));
    frmTagEdit->show();
    // Taken after the cells are set and both rows selected, so any difference found later comes
    // from the clear command.
    const std::vector<std::string> before[] = {RowCells(frmTagEdit->sg, 1), RowCells(frmTagEdit->sg, 2)};
    ASSERT_TRUE(test::ChooseFromMenu(frmTagEdit->mClear));
    EXPECT_EQ(frmTagEdit->memComment->toPlainText(), QString());
    EXPECT_EQ(RowCells(frmTagEdit->sg, 1), before[0]);
    EXPECT_EQ(RowCells(frmTagEdit->sg, 2), before[1]);
}

TEST_F(TagEditorService, RightClickKeepsASelectionItFallsIn) {
    const test::TagEditorFiles files;
    OpenEditorOn({files.both, files.v1, files.v2});
    platform::GridView* view = frmTagEdit->sgView;
    // Large enough for the clicked cells, up to column 4 and row 2, to lie inside the view, as the
    // click positions come from their visible rectangles.
    view->resize(800, 300);
    const auto press = [view](int col, int row) {
        QTest::mousePress(view->viewport(), Qt::RightButton, {},
                          view->visualRect(view->indexOfCell(col, row)).center());
        QTest::mouseRelease(view->viewport(), Qt::RightButton, {},
                            view->visualRect(view->indexOfCell(col, row)).center());
        // The right click opens the popup menu, which is closed again so that the next press
        // reaches the grid.
        frmTagEdit->AdvPopupMenuSg->hide();
    };
    frmTagEdit->sg.setSelection({0, 1, 2, 3});
    // Column 1, row 2 lies inside columns 0 to 2 and rows 1 to 3, so the selection stays whole.
    press(1, 2);
    EXPECT_EQ(frmTagEdit->sg.selection(), (platform::GridRect{0, 1, 2, 3}));
    // Column 4 is outside the selection, which shrinks to the clicked cell.
    press(4, 2);
    EXPECT_EQ(frmTagEdit->sg.selection(), (platform::GridRect{4, 2, 4, 2}));
}

TEST_F(TagEditorService, CommentFilesArePlainText) {
    const test::TagEditorFiles files;
    OpenEditorOn({files.v2});
    // The first space after \b0 only ends the control word and the second is text, so the result
    // has exactly one space in "Bold note".
    const std::string rtf =
        files.dir.write("note.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\b Bold\\b0  note\\par second}");
    script().reply({.answer = platform::DialogAnswer::Ok, .paths = {QString::fromStdString(rtf)}});
    frmTagEdit->pCommentLoadFileClick();
    EXPECT_EQ(frmTagEdit->memComment->toPlainText(), QStringLiteral("Bold note\nsecond"));
    // The memo separates lines with LF, but the grid cell stores CR LF.
    EXPECT_EQ(frmTagEdit->sg.cell(teComment, 1), "Bold note\r\nsecond");

    const std::string saved = files.dir.path().string() + "/saved.rtf";
    script().reply({.answer = platform::DialogAnswer::Ok, .paths = {QString::fromStdString(saved)}});
    frmTagEdit->pCommentSaveFileClick();
    // The file is plain text even under an .rtf name, and its last line is ended with CR LF too.
    EXPECT_EQ(platform::readWholeFile(saved), "Bold note\r\nsecond\r\n");
}

TEST_F(TagEditorService, TextToolsAndTrackNumberingActOnTheActiveGrid) {
    const test::TagEditorFiles files;
    OpenEditorOn({files.both});
    // The text tools reach the editor through this interface, looked up by tool target, so the
    // lookup must lead to this very window.
    TextToolTargetWindow* window = TextToolTargetWindowOf(ttTagEditor);
    ASSERT_EQ(window, static_cast<TextToolTargetWindow*>(frmTagEdit));
    TextToolGrid kind{};
    EXPECT_EQ(window->ActiveToolGrid(kind), &frmTagEdit->sg);
    EXPECT_EQ(kind, TextToolGrid::TagEditID3v2);
    frmTagEdit->AdvTabSet->setCurrentIndex(0);
    // The same call follows the tab: it returns the grid now in front and reports the matching
    // kind through its argument.
    EXPECT_EQ(window->ActiveToolGrid(kind), &frmTagEdit->sgid3v1);
    EXPECT_EQ(kind, TextToolGrid::TagEditID3v1);
    // Starts at an impossible column, so the check passes only if the call really fills it in.
    int trackColumn = -1;
    EXPECT_EQ(window->TrackNumberGrid(trackColumn), &frmTagEdit->sgid3v1);
    EXPECT_EQ(trackColumn, v1Track);
}

TEST_F(TagEditorService, AnEmptyEditorHandsNoFileToThePlayer) {
    const test::TagEditorFiles files;
    // With no files the grid still has its blank row 1, which must not be taken for a file to
    // play.
    OpenEditorOn({});
    ClearPlaylist(BuiltInPlayer->sgPlaylist, TPlayer::Headers());
    // Two entries are put in beforehand, so a play command that replaced or extended the list
    // would change its count or its first file.
    PlaylistPane->AddFilesToPlaylist({files.both, files.v1});
    ASSERT_EQ(BuiltInPlayer->sgPlaylist.rowCount(), 3);
    SetGridActions(gaBuiltInPlay, gaBuiltInPlay);
    ASSERT_TRUE(test::FocusInWindow(frmTagEdit->sgView));
    ASSERT_TRUE(test::KeyThroughWindow(frmTagEdit->sgView, Qt::Key_Return));
    // The popup command of the ID3v1 grid has to hold back like the Enter key before it.
    frmTagEdit->pPlayIntSg1Click();
    EXPECT_EQ(BuiltInPlayer->sgPlaylist.rowCount(), 3);
    EXPECT_EQ(BuiltInPlayer->sgPlaylist.cell(plcFileName, 1), files.both);
}

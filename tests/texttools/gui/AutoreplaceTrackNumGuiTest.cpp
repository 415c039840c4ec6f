#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "GridPopupClick.h"
#include "ProgramHome.h"
#include "TempTree.h"
#include "TypeThroughWindow.h"
#include "platform/StringGrid.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "settings/SettingsStore.h"
#include "texttools/gui/AutoreplaceList.h"
#include "texttools/gui/TextToolTargetWindow.h"
#include "texttools/gui/ToolDialogParts.h"
#include "texttools/gui/TrackNumberingWindow.h"

namespace sv {
namespace {

using platform::StringGrid;

std::vector<ReplacePair> Pairs(const TfrmSymbReplace& list) {
    return list.List().pairs;
}

class AutoreplaceList : public test::ProgramTest {};

TEST_F(AutoreplaceList, StartsWithTheTwoPairsAndKeepsItsSettings) {
    TfrmSymbReplace list(nullptr);
    EXPECT_EQ(Pairs(list), DefaultReplaceList().pairs);
    // Row 0 holds the headings, so pair n of the list sits in grid row n, counted from 1.
    EXPECT_EQ(list.sg.cell(0, 0), "Find Text");

    TempTree tree("replace");
    SettingsStore store(tree.path("s.ini"));
    list.ReadSettings(store);
    // Reading from a store without a saved list gives the default pairs, not an empty list.
    EXPECT_EQ(Pairs(list), DefaultReplaceList().pairs);
    // The empty pair comes back after saving, because only OK tidies the list.
    list.SetList({{{"a", "b"}, {"", ""}}, true});
    list.WriteSettings(store);
    TfrmSymbReplace again(nullptr);
    again.ReadSettings(store);
    EXPECT_EQ(Pairs(again), (std::vector<ReplacePair>{{"a", "b"}, {"", ""}}));
    EXPECT_TRUE(again.cbCase->isChecked());
}

TEST_F(AutoreplaceList, AddDeleteAndOk) {
    TfrmSymbReplace list(nullptr);
    list.btnAddClick();
    // One heading row, two default pairs and the new row make 4.
    EXPECT_EQ(list.sg.rowCount(), 4);
    list.sg.setCell(0, 3, "x");
    // Rows 1 and 3 are not adjacent, so removing the first must not shift which row is taken as
    // the second; only the "_" pair may remain.
    list.sg.setSelectedRows({1, 3});
    list.btnDelClick();
    EXPECT_EQ(Pairs(list), (std::vector<ReplacePair>{{"_", " "}}));
    list.btnDelClick();  // the last row is emptied, never removed
    EXPECT_EQ(Pairs(list), (std::vector<ReplacePair>{{"", ""}}));
    list.btnOKClick();
    EXPECT_EQ(list.sg.rowCount(), 2);

    list.SetList({{{"a", "1"}, {"", ""}, {"", "2"}}, false});
    list.btnOKClick();
    EXPECT_EQ(Pairs(list), (std::vector<ReplacePair>{{"a", "1"}, {"", "2"}}));
}

TEST_F(AutoreplaceList, DeleteKeysInTheGrid) {
    TfrmSymbReplace list(nullptr);
    ASSERT_TRUE(test::ShowInFront(&list));
    ASSERT_TRUE(test::FocusInWindow(list.sgView));
    list.sg.setSelection({0, 1, 1, 1});
    // Delete alone empties the selected cells and keeps their row, while Ctrl+Delete removes the
    // row itself.
    ASSERT_TRUE(test::KeyThroughWindow(list.sgView, Qt::Key_Delete));
    EXPECT_EQ(Pairs(list), (std::vector<ReplacePair>{{"", ""}, {"_", " "}}));
    ASSERT_TRUE(test::KeyThroughWindow(list.sgView, Qt::Key_Delete, Qt::ControlModifier));
    EXPECT_EQ(Pairs(list), (std::vector<ReplacePair>{{"_", " "}}));
    list.hide();
}

// Escape in a cell being edited drops the edit; in the grid itself it leaves
// the list as OK does, so a keyboard user is never held in it.
TEST_F(AutoreplaceList, EscapeDropsAnEditThenLeavesTheList) {
    TfrmSymbReplace list(nullptr);
    ASSERT_TRUE(test::ShowInFront(&list));
    ASSERT_TRUE(test::FocusInWindow(list.sgView));
    list.sg.setSelection({0, 2, 0, 2});
    ASSERT_TRUE(test::KeyThroughWindow(list.sgView, Qt::Key_F2));
    ASSERT_TRUE(list.sgView->isEditing());
    // The open editor holds the focus, so the next keys must go to it and not to the grid view.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(test::KeyThroughWindow(editor, Qt::Key_X));
    ASSERT_TRUE(test::KeyThroughWindow(editor, Qt::Key_Escape));
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(list.sgView->isEditing());
    EXPECT_EQ(list.sg.cell(0, 2), "_");

    // An emptied row makes the way out visible: it disappears only if Escape runs the same tidying
    // as OK.
    list.sg.setCell(0, 2, "");
    list.sg.setCell(1, 2, "");
    ASSERT_TRUE(test::KeyThroughWindow(list.sgView, Qt::Key_Escape));
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(Pairs(list), (std::vector<ReplacePair>{{"%20", " "}}))
        << "left as by OK: the empty pair is gone";
}

// The three windows track numbering serves.
struct NumberedWindow : TextToolTargetWindow {
    // Eight columns by 26 rows: headings in row 0 and tracks in rows 1 to 25.
    StringGrid grid{8, 26};
    QLineEdit templateEdit;
    int trackColumn = 4;
    platform::StringGrid* ActiveToolGrid(sv::TextToolGrid&) override { return nullptr; }
    // The column is handed back through the reference, and the grid belongs to this window.
    platform::StringGrid* TrackNumberGrid(int& column) override {
        column = trackColumn;
        return &grid;
    }
    QLineEdit* CounterTemplateEdit() override { return &templateEdit; }
};

struct TrackNumberingDialog : test::ProgramTest {
    NumberedWindow tagEditor, tagFName, fnameTag;
    TfrmTagTrackNum dialog{nullptr};
    // Indexed by the target constants themselves, so these must stay within 0 to 2.
    std::array<TextToolTargetWindow*, 3> previous{};

    void SetUp() override {
        ProgramTest::SetUp();
        // Registrations outlive a single test, so the earlier windows are remembered here and put
        // back in TearDown; otherwise the registry would keep pointers to members of a destroyed
        // fixture.
        for (int target : {ttTagEditor, ttTagFName, ttFNameTag})
            previous[static_cast<size_t>(target)] = TextToolTargetWindowOf(target);
        SetTextToolTargetWindow(ttTagEditor, &tagEditor);
        SetTextToolTargetWindow(ttTagFName, &tagFName);
        SetTextToolTargetWindow(ttFNameTag, &fnameTag);
        // Differs from the default of 4, so a test can tell whether the dialog asked the right
        // window for its column.
        fnameTag.trackColumn = 6;
    }
    void TearDown() override {
        for (int target : {ttTagEditor, ttTagFName, ttFNameTag})
            SetTextToolTargetWindow(target, previous[static_cast<size_t>(target)]);
        ProgramTest::TearDown();
    }
};

TEST_F(TrackNumberingDialog, TagEditorWithOneRowSelectedNumbersEveryRow) {
    tagEditor.grid.setSelection({0, 3, 0, 3});
    dialog.btnOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(tagEditor.grid.cell(4, 1), "01");
    EXPECT_EQ(tagEditor.grid.cell(4, 25), "25");
    EXPECT_EQ(fnameTag.grid.cell(6, 1), "");
}

TEST_F(TrackNumberingDialog, FileNameToTagTakesItsOwnTrackColumn) {
    // Rows 2 to 6 are five tracks, numbered 5, 10, 15, 20, 25; the last has two digits, so the
    // first is written "05". Row 7 must stay empty.
    fnameTag.grid.setSelection({0, 2, 0, 6});
    dialog.cbOthRun->setChecked(true);
    dialog.cbOthRun->setText("1");
    dialog.edBeginNum->setText("5");
    dialog.edStep->setText("5");
    dialog.btnOKClick();
    EXPECT_EQ(fnameTag.grid.cell(6, 2), "05");
    EXPECT_EQ(fnameTag.grid.cell(6, 6), "25");
    EXPECT_EQ(fnameTag.grid.cell(6, 7), "");
    EXPECT_EQ(tagEditor.grid.cell(4, 2), "");
    EXPECT_FALSE(dialog.cbOthRun->isChecked());
}

TEST_F(TrackNumberingDialog, CounterGoesIntoTheTemplateAtTheCaretEnd) {
    const struct {
        const char* text;
        int caret;
        bool selectAll;
        bool zeros;
        const char* result;
    } cases[] = {
        {"%ARTIST - %TITLE", 16, false, true, "%ARTIST - %TITLE - %#[1,1,1]"},
        {"%ARTIST - %TITLE", 0, false, true, "%#[1,1,1] - %ARTIST - %TITLE"},
        {"%ARTIST - %TITLE", 0, true, true, "%ARTIST - %TITLE - %#[1,1,1]"},
        {"", 0, false, false, "%#[1,1,0]"},
    };
    for (const auto& c : cases) {
        tagFName.templateEdit.setText(c.text);
        // The order matters: setText moves the caret to the end, and setCursorPosition would drop
        // a selection, so selectAll comes last.
        tagFName.templateEdit.setCursorPosition(c.caret);
        if (c.selectAll)
            tagFName.templateEdit.selectAll();
        dialog.cbZeroAdd->setChecked(c.zeros);
        // Must be set again on each pass, because OK clears the box and an unchecked box would
        // number the tag editor instead.
        dialog.cbOthRun->setChecked(true);
        dialog.btnOKClick();
        EXPECT_EQ(tagFName.templateEdit.text(), c.result);
        EXPECT_FALSE(dialog.cbOthRun->isChecked());
    }
    EXPECT_EQ(tagEditor.grid.cell(4, 1), "");
}

TEST_F(TrackNumberingDialog, AFieldWithoutANumberKeepsTheTargetAndTheDialog) {
    dialog.cbOthRun->setChecked(true);
    dialog.cbOthRun->setText("1");
    dialog.edStep->setText("");
    // -1 is neither Accepted nor Rejected, so finding it unchanged after the click proves that the
    // dialog was not closed.
    dialog.setResult(-1);
    dialog.btnOKClick();
    EXPECT_EQ(script().asked().size(), 1u);
    EXPECT_EQ(dialog.result(), -1);
    // The box stays checked after the error, so the second OK, with the step filled in, still
    // reaches the same window.
    EXPECT_TRUE(dialog.cbOthRun->isChecked());
    dialog.edStep->setText("1");
    dialog.btnOKClick();
    EXPECT_EQ(fnameTag.grid.cell(6, 1), "01");
    EXPECT_EQ(tagEditor.grid.cell(4, 1), "");
}

TEST_F(TrackNumberingDialog, ClosingClearsTheModeBox) {
    dialog.ShowForTagFName();
    EXPECT_FALSE(dialog.cbOthRun->isChecked());
    dialog.cbOthRun->setChecked(true);
    // Closing must clear the box as OK does, or the next use would start in the other mode.
    dialog.btnCloseClick();
    EXPECT_FALSE(dialog.cbOthRun->isChecked());
    dialog.ShowForFNameTag();
    EXPECT_EQ(dialog.cbOthRun->text(), "Other Run");
}

}  // namespace
}  // namespace sv

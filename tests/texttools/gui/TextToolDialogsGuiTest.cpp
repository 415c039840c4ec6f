#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "GridPopupClick.h"
#include "ProgramHome.h"
#include "TempTree.h"
#include "TypeThroughWindow.h"
#include "platform/StringGrid.h"
#include "platform/gui/Dialogs.h"
#include "settings/SettingsStore.h"
#include "texttools/RenameColumns.h"
#include "texttools/gui/AddSymbols.h"
#include "texttools/gui/DeleteSymbols.h"
#include "texttools/gui/TextToolTargetWindow.h"
#include "texttools/gui/ToolDialogParts.h"
#include "texttools/gui/TrimSpaces.h"

namespace sv {
namespace {

using platform::StringGrid;

// A window of the text tools: one grid of two rows by sixteen columns.
struct FakeTarget : TextToolTargetWindow {
    // Row 0 is left for headings, which is why three rows give two of data.
    StringGrid grid{16, 3};
    TextToolGrid kind = TextToolGrid::TagFNameTags;
    std::vector<TextTool> applied;

    FakeTarget() {
        // Each text ends in its column number, so a wrong column shows up in a failed comparison.
        for (int row = 1; row < 3; ++row)
            for (int col = 0; col < 16; ++col) grid.setCell(col, row, "ab" + std::to_string(col));
        grid.setSelection({0, 1, 15, 2});
    }
    platform::StringGrid* ActiveToolGrid(sv::TextToolGrid& gridKind) override {
        gridKind = kind;
        return &grid;
    }
    void TextToolApplied(TextTool tool) override { applied.push_back(tool); }
};

struct TextToolDialogs : test::ProgramTest {
    FakeTarget target;
    TextToolTargetWindow* previous = nullptr;
    void SetUp() override {
        ProgramTest::SetUp();
        // The window is a member of the fixture, so its registration must be undone before the
        // fixture is destroyed.
        previous = TextToolTargetWindowOf(ttTagFName);
        SetTextToolTargetWindow(ttTagFName, &target);
    }
    void TearDown() override {
        SetTextToolTargetWindow(ttTagFName, previous);
        ProgramTest::TearDown();
    }
};

TEST_F(TextToolDialogs, AddSymbolsLeavesTheTechnicalColumnsAndDeleteReachesThem) {
    TfrmSymbAdd add(nullptr);
    add.TextToolTarget = ttTagFName;
    add.edSymbols->setText(QStringLiteral("> "));
    add.btnAddClick();
    EXPECT_EQ(add.result(), QDialog::Accepted);
    // Column 11 is the last one that adding symbols may change here; column 12 keeps its text
    // although it is selected.
    EXPECT_EQ(target.grid.cell(11, 2), "> ab11");
    EXPECT_EQ(target.grid.cell(12, 2), "ab12");

    TfrmSymbDel del(nullptr);
    del.TextToolTarget = ttTagFName;
    del.edSymbols->setText(QStringLiteral("2"));
    del.rbDelStart->setChecked(true);
    del.btnDeleteClick();
    // Deleting two characters from the start takes the "> " off column 11 again but cuts "ab12" to
    // "12", since this tool also reaches column 12.
    EXPECT_EQ(target.grid.cell(11, 2), "ab11");
    EXPECT_EQ(target.grid.cell(12, 2), "12");
    EXPECT_EQ(target.applied, (std::vector<TextTool>{TextTool::AddSymbols, TextTool::DeleteSymbols}));
    // Each tool run is an undo step of its own, so this takes back the deletion.
    EXPECT_TRUE(target.grid.undo());
    EXPECT_EQ(target.grid.cell(12, 2), "ab12");
}

TEST_F(TextToolDialogs, NamesGridTakesOnlyTheNewNameOfTheSelectedRows) {
    target.kind = TextToolGrid::TagFNameNames;
    // Only column 0 is selected, yet the tool must write to the new name of row 2 and leave the
    // path beside it alone.
    target.grid.setSelection({0, 2, 0, 2});
    TfrmSymbAdd add(nullptr);
    add.TextToolTarget = ttTagFName;
    add.edSymbols->setText(QStringLiteral("X"));
    add.rbAddToPos->setChecked(true);
    // The position field opens only once the matching radio button is checked.
    EXPECT_TRUE(add.edPos->isEnabled());
    add.edPos->setText(QStringLiteral("2"));
    add.btnAddClick();
    EXPECT_EQ(target.grid.cell(rcNewName, 2), "aXb1");
    EXPECT_EQ(target.grid.cell(rcNewName, 1), "ab1");
    EXPECT_EQ(target.grid.cell(rcFilePath, 2), "ab0");
}

TEST_F(TextToolDialogs, AFieldWithoutANumberStopsBeforeAnyCellAndKeepsTheDialog) {
    platform::ScriptedDialogs dialogs;
    TfrmSymbDel del(nullptr);
    del.TextToolTarget = ttTagFName;
    del.edSymbols->setText(QString());
    // A result that closing the dialog would not produce, so its survival shows that the dialog
    // stayed open.
    del.setResult(-1);
    del.btnDeleteClick();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, platform::DialogKind::Error);
    EXPECT_EQ(del.result(), -1);
    EXPECT_EQ(target.grid.cell(0, 1), "ab0");
    EXPECT_TRUE(target.applied.empty());
}

TEST_F(TextToolDialogs, AnUnknownTargetChangesNothingAndCloses) {
    TfrmDelSpaces trim(nullptr);
    // The fixture registers no window for the tag editor, and 7 and -1 lie outside the targets
    // used here. The dialog still closes as accepted, and the grid keeps its blanks.
    for (const int unknown : {int{ttTagEditor}, 7, -1}) {
        target.grid.setCell(0, 1, "  a  ");
        trim.TextToolTarget = unknown;
        trim.btnDeleteClick();
        EXPECT_EQ(trim.result(), QDialog::Accepted);
        EXPECT_EQ(target.grid.cell(0, 1), "  a  ");
    }
    trim.TextToolTarget = ttTagFName;
    trim.btnDeleteClick();
    EXPECT_EQ(target.grid.cell(0, 1), "a");
}

class TrimSpacesDialog : public test::ProgramTest {};

TEST_F(TrimSpacesDialog, OptionsComeFromTheSettingsAndServeTrimSpaces) {
    TempTree tree("trim");
    SettingsStore store(tree.path("s.ini"));
    // In the settings 1 stands for trimming the end and 0 for the beginning, as the last check of
    // this test shows.
    store.WriteInteger("DelSpaces", "DeleteFrom", 1);
    store.WriteBool("DelSpaces", "BetweenWords", false);
    TfrmDelSpaces trim(nullptr);
    // Settings take effect only through ReadSettings; until then the dialog shows its defaults,
    // both ends and between words.
    EXPECT_TRUE(trim.rbDelBoth->isChecked());
    EXPECT_TRUE(trim.chbDelBetween->isChecked());
    trim.ReadSettings(store);
    EXPECT_TRUE(trim.rbDelEnd->isChecked());
    TfrmDelSpaces* const shared = frmDelSpaces;
    // TrimSpaces without options reads them from this shared dialog pointer, and with a null
    // pointer it uses the defaults. The same text thus keeps its leading and inner blanks in the
    // first call and loses them in the second.
    frmDelSpaces = &trim;
    EXPECT_EQ(TrimSpaces("  a  b  "), "  a  b");
    frmDelSpaces = nullptr;
    EXPECT_EQ(TrimSpaces("  a  b  "), "a b");
    // Put back before the local dialog goes out of scope, or later tests would follow a dangling
    // pointer.
    frmDelSpaces = shared;
    trim.rbDelStart->setChecked(true);
    trim.WriteSettings(store);
    EXPECT_EQ(store.ReadInteger("DelSpaces", "DeleteFrom", -1), 0);
}

class NumberFieldGui : public test::ProgramTest {};

TEST_F(NumberFieldGui, StepsWithinItsRangeAndTakesDigitsOnly) {
    NumberField field(nullptr, "edPos", "UpDown", 1, 3, 1);
    field.step(-1);
    EXPECT_EQ(field.text(), "1");
    // Stepping stops at the limits: 5 up from 1 gives 3, not 6.
    field.step(5);
    EXPECT_EQ(field.text(), "3");
    ASSERT_TRUE(test::ShowInFront(&field));
    ASSERT_TRUE(test::FocusInWindow(field.edit()));
    ASSERT_TRUE(test::KeyThroughWindow(field.edit(), Qt::Key_X));
    ASSERT_TRUE(test::KeyThroughWindow(field.edit(), Qt::Key_9));
    // The letter is refused and the digit is appended, so typing, unlike stepping, can go beyond
    // the upper limit of 3.
    EXPECT_EQ(field.text(), "39");
}

}  // namespace
}  // namespace sv

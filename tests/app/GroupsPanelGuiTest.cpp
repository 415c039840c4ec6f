/*
 * Drives the main window's groups panel and checks what it does to the catalog grid. Fixture tests
 * start from four rows held twice, in the view the user sees and in a master that keeps them
 * through filtering. Choosing a kind fills the value list, choosing values narrows the view to
 * their rows, and ShowAllCatalogRows brings the master's rows back. Later tests work the edit and
 * check-box menus, row selection and the language switch. The state checked is largely global
 * (frmMain, Filtered, GroupSearchIndex, CatalogSaved), so several tests put back what they
 * changed.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "MainWindowParts.h"
#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/Groups.h"
#include "catalog/gui/ColumnChooser.h"
#include "jobs/gui/NewCatalog.h"
#include "lang/Lang.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsStore.h"
#include "settings/gui/Options.h"

using namespace sv;
using sv::test::Child;
namespace fs = std::filesystem;

namespace {

struct ArtistRow {
    const char* artist;
    const char* folder;
};

// Rock, Rock/80s and Rockabilly below the source folder, and Jazz.
const ArtistRow kArtistRows[] = {{"Rock Band", "/music/Rock/"},
                                 {"rock band", "/music/Rock/80s/"},
                                 {"Zed", "/music/Rockabilly/"},
                                 {"Jazz Cat", "/music/Jazz/"}};

class GroupsPanelGui : public test::ProgramTest {
  protected:
    // Two texts are enough: key 2 is the caption expected at gkArtist after the switch, key 11 the
    // words listed for rows without an artist.
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/German.lng", "[Groups]\r\n2=Künstler\r\n11=(ohne)\r\n");
    }

    // A catalog as loading leaves it: view and master alike, unfiltered.
    void SetUp() override {
        ProgramTest::SetUp();
        platform::StringGrid& sg = frmMain->CatalogView();
        sg.setColCount(CatalogFileColumnCount);
        // Row 0 is the heading, so four artists need five rows and the data runs from 1 to 4.
        sg.setRowCount(static_cast<int>(std::size(kArtistRows)) + 1);
        int row = 1;
        for (const ArtistRow& r : kArtistRows) {
            sg.setCell(ccArtist, row, r.artist);
            sg.setCell(ccFileName, row, "song" + std::to_string(row) + ".mp3");
            sg.setCell(ccFilePath, row, r.folder);
            sg.setCell(ccFileSize, row, "1.00 MB");
            ++row;
        }
        // The heading row of this column holds the source folder. Folder values are listed
        // relative to it, so "/music/Rock/80s/" appears as "Rock/80s".
        sg.setCell(CatalogSourceFolderColumn, 0, "/music/");
        // Copied only once the view is complete: filtered rows point into the master by row
        // number, so both must hold the same rows in the same order.
        CopyCatalogToMaster(sg, frmMain->CatalogMaster());
        // The rows were written straight into the grids, so the flag is set by hand to match them.
        Filtered = false;
        frmMain->ShowAllCatalogRows();
    }

    static std::vector<std::string> ListTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < Child<QListWidget>(frmMain, "ListBox")->count(); ++i)
            texts.push_back(Child<QListWidget>(frmMain, "ListBox")->item(i)->text().toStdString());
        return texts;
    }

    // The kind's enum value doubles as its row in the list. The click handler is called directly
    // because setCurrentRow signals nothing when that row is already current, as when a test picks
    // the same kind twice to refill the list.
    static void ChooseKind(GroupKind kind) {
        Child<QListWidget>(frmMain, "ListBoxGr")->setCurrentRow(kind);
        frmMain->ListBoxGrClick();
    }

    // Selects exactly `items`, then filters once. The Select flag adds each row to the selection,
    // so {1, 2} leaves both selected; an empty list leaves none selected and the current item
    // where it was.
    static void ChooseValues(std::initializer_list<int> items) {
        Child<QListWidget>(frmMain, "ListBox")->clearSelection();
        for (int i : items)
            Child<QListWidget>(frmMain, "ListBox")->setCurrentRow(i, QItemSelectionModel::Select);
        frmMain->ListBoxClick();
    }

    // The cells of one column as the view shows them, without the heading; a filtered view gives
    // only the rows that passed.
    static std::vector<std::string> ViewColumn(int col) {
        std::vector<std::string> cells;
        for (int row = 1; row < frmMain->CatalogView().rowCount(); ++row)
            cells.push_back(frmMain->CatalogView().cell(col, row));
        return cells;
    }
};

using Texts = std::vector<std::string>;

}  // namespace

TEST_F(GroupsPanelGui, ChosenFoldersFilterTheViewAndTheFirstKindRestoresIt) {
    ChooseKind(gkFolder);
    // The values are sorted, which fixes the indexes used below: Jazz 0, Rock 1, Rock/80s 2,
    // Rockabilly 3.
    EXPECT_EQ(ListTexts(), (Texts{"Jazz", "Rock", "Rock/80s", "Rockabilly"}));
    EXPECT_EQ(Child<QListWidget>(frmMain, "ListBox")->toolTip(), "Items in list: 4");
    // Choosing a kind only fills the list; the view stays whole until a value is chosen.
    EXPECT_FALSE(Filtered);

    // Rock and Rock/80s together: each row once; Rockabilly is not Rock.
    ChooseValues({1, 2});
    EXPECT_TRUE(Filtered);
    EXPECT_EQ(ViewColumn(ccFilePath), (Texts{"/music/Rock/", "/music/Rock/80s/"}));
    // Each filtered row carries the number of its master row, the way back for edits made while
    // filtered.
    EXPECT_EQ(ViewColumn(ccMasterRow), (Texts{"1", "2"}));
    EXPECT_EQ(test::StatusPanelText(0), "Items in database: 2");

    frmMain->ShowAllCatalogRows();
    EXPECT_FALSE(Filtered);
    EXPECT_EQ(Child<QListWidget>(frmMain, "ListBox")->count(), 0);
    EXPECT_EQ(frmMain->CatalogView().rowCount(), 5);
    // Unfiltered, the column is blank again, since no row needs a way back.
    EXPECT_EQ(ViewColumn(ccMasterRow), (Texts{"", "", "", ""}));
    EXPECT_EQ(test::StatusPanelText(0), "Items in database: 4");
}

TEST_F(GroupsPanelGui, EditsInAFilteredViewSurviveShowingAllRows) {
    ChooseKind(gkFolder);
    ChooseValues({0});  // Jazz: master row 4
    // The view shows Jazz as row 1 while the master has it as row 4, so the edit must travel by
    // the stored master row; going by the view's row would overwrite "Rock Band".
    frmMain->CatalogView().editCell(ccArtist, 1, "Jazz Trio");
    EXPECT_FALSE(CatalogSaved);
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccArtist, 4), "Jazz Trio");
    frmMain->ShowAllCatalogRows();
    EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 4), "Jazz Trio");
    EXPECT_EQ(frmMain->CatalogView().cell(ccChanged, 4), "+");
    // Puts the global back, so that this edit does not count as unsaved work after the test.
    CatalogSaved = true;
}

TEST_F(GroupsPanelGui, ArtistsDifferingInCaseAreOneValueShowingBothRows) {
    ChooseKind(gkArtist);
    // "Rock Band" and "rock band" fold into one value under the first row's spelling, so four rows
    // give three values.
    EXPECT_EQ(ListTexts(), (Texts{"Jazz Cat", "Rock Band", "Zed"}));
    ChooseValues({1});
    EXPECT_EQ(ViewColumn(ccArtist), (Texts{"Rock Band", "rock band"}));
    // Moving the selection with the keyboard chooses as a click does.
    QListWidget* list = Child<QListWidget>(frmMain, "ListBox");
    // Keys go to the widget with the focus. Down then moves from value 1 to value 2 and replaces
    // the selection, leaving Zed's row alone.
    ASSERT_TRUE(test::FocusInWindow(list));
    ASSERT_TRUE(test::KeyThroughWindow(list, Qt::Key_Down));
    EXPECT_EQ(ViewColumn(ccArtist), (Texts{"Zed"}));
}

// The rows without an artist are one value like any other, listed by words in
// the language shown rather than by a picture alone.
TEST_F(GroupsPanelGui, RowsWithoutAnArtistAreListedByWordsAndChosenLikeAnyValue) {
    platform::StringGrid& sg = frmMain->CatalogView();
    sg.setCell(ccArtist, 3, "");  // Zed's row
    CopyCatalogToMaster(sg, frmMain->CatalogMaster());
    ChooseKind(gkArtist);
    // The words for the missing artist come first in the list, so index 0 below picks row 3.
    EXPECT_EQ(ListTexts(), (Texts{"(none)", "Jazz Cat", "Rock Band"}));
    ChooseValues({0});
    EXPECT_EQ(ViewColumn(ccFilePath), (Texts{"/music/Rockabilly/"}));

    frmMain->Item("mLangGerman")->trigger();
    ChooseKind(gkArtist);
    EXPECT_EQ(ListTexts().front(), "(ohne)");
    // Returns to the built-in texts and refills the kind list, which would otherwise still show
    // German captions.
    setLangIni(std::string(NoLanguageFile));
    frmMain->FillGroupKindList();
}

TEST_F(GroupsPanelGui, ACurrentItemWithoutSelectionLeavesOneEmptyFilteredRow) {
    ChooseKind(gkArtist);
    ChooseValues({});
    // NoUpdate makes the item current without selecting it, so the handler sees a current value
    // but nothing chosen.
    Child<QListWidget>(frmMain, "ListBox")->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    frmMain->ListBoxClick();
    EXPECT_TRUE(Filtered);
    // No row passes, yet the grid keeps one blank row below the heading: the column reads as a
    // single empty text, not as an empty list.
    EXPECT_EQ(ViewColumn(ccFilePath), Texts{""});
}

TEST_F(GroupsPanelGui, SearchBoxFindsMarksAndChoosesValues) {
    ChooseKind(gkFolder);
    const QColor windowColor = QApplication::palette().color(QPalette::Base);
    QLineEdit* edit = Child<QLineEdit>(frmMain, "Edit");
    // Read afresh at each check, because the search recolours the box through its palette.
    auto editColor = [edit] { return edit->palette().color(QPalette::Base); };
    // A screen reader tells the box by what it searches, not by its button's "Find Next".
    EXPECT_EQ(edit->accessibleName().toStdString(), "Find: Folders");

    ASSERT_TRUE(test::TypeThroughWindow(edit, "rock"));
    // The search ignores case and starts at the top: "rock" skips Jazz at 0 and finds Rock at 1,
    // then 2 and 3 with each further step.
    EXPECT_EQ(GroupSearchIndex, 1);
    EXPECT_EQ(editColor(), windowColor);
    frmMain->btnNextClick();
    EXPECT_EQ(GroupSearchIndex, 2);
    ASSERT_TRUE(test::KeyThroughWindow(edit, Qt::Key_Escape));  // Esc finds the next
    EXPECT_EQ(GroupSearchIndex, 3);
    frmMain->btnNextClick();  // no wrap: nothing more
    EXPECT_EQ(GroupSearchIndex, -1);
    EXPECT_EQ(editColor(), QColor(Qt::red));

    ASSERT_TRUE(test::TypeThroughWindow(edit, "zzz"));
    EXPECT_EQ(GroupSearchIndex, -1);
    EXPECT_EQ(editColor(), QColor(Qt::red));
    ASSERT_TRUE(test::KeyThroughWindow(edit, Qt::Key_A, Qt::ControlModifier));  // emptied by the user
    ASSERT_TRUE(test::KeyThroughWindow(edit, Qt::Key_Backspace));
    // An empty box is no failed search, so the red goes away although nothing is found.
    EXPECT_EQ(editColor(), windowColor);

    ASSERT_TRUE(test::TypeThroughWindow(edit, "jazz"));
    // Return turns the found item into the chosen one: item 0 gets selected and the view is
    // filtered to it.
    ASSERT_TRUE(test::KeyThroughWindow(edit, Qt::Key_Return));
    EXPECT_TRUE(Child<QListWidget>(frmMain, "ListBox")->item(0)->isSelected());
    EXPECT_EQ(ViewColumn(ccArtist), Texts{"Jazz Cat"});
    edit->clear();
}

TEST_F(GroupsPanelGui, ValueListDrawsSelectionAndFramesTheFoundItem) {
    ChooseKind(gkFolder);
    // One picture shows three states: item 0 selected, item 1 found by the search, item 3 neither.
    Child<QListWidget>(frmMain, "ListBox")->item(0)->setSelected(true);
    Child<QLineEdit>(frmMain, "Edit")->setText("Rock");
    ASSERT_EQ(GroupSearchIndex, 1);
    QListWidget* list = Child<QListWidget>(frmMain, "ListBox");
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), GroupItemHeight);
    // The viewport is grabbed, not the list, because visualItemRect gives viewport coordinates.
    const QImage picture = list->viewport()->grab().toImage();
    const QRect selected = list->visualItemRect(list->item(0));
    const QRect framed = list->visualItemRect(list->item(1));
    const QRect plain = list->visualItemRect(list->item(3));
    EXPECT_EQ(picture.pixelColor(selected.left() + 1, selected.center().y()), frmMain->GetHighlightColor());
    // The corner pixel belongs to the frame, while two pixels inside the item has the plain
    // background: a found item is outlined, not filled.
    EXPECT_EQ(picture.pixelColor(framed.topLeft()), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(framed.left() + 2, framed.center().y()),
              QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(picture.pixelColor(plain.left() + 1, plain.center().y()),
              QApplication::palette().color(QPalette::Base));
    Child<QLineEdit>(frmMain, "Edit")->clear();
}

TEST_F(GroupsPanelGui, OnTheExplorerPageChosenValuesRebuildThePaneAndItsItemCount) {
    frmMain->Item("mCatExplorer")->trigger();
    QListWidget* explorer = Child<QListWidget>(frmMain, "lvExplorer");
    explorer->clearSelection();
    ChooseKind(gkArtist);
    QListWidget* values = Child<QListWidget>(frmMain, "ListBox");
    ASSERT_TRUE(test::FocusInWindow(values));
    // Home changes nothing when the first value is already current; going to the end first makes
    // sure that it moves the selection.
    ASSERT_TRUE(test::KeyThroughWindow(values, Qt::Key_End));
    ASSERT_TRUE(test::KeyThroughWindow(values, Qt::Key_Home));  // Jazz Cat
    ASSERT_TRUE(Filtered);
    // The pane was rebuilt at once, not just marked for a later rebuild.
    EXPECT_FALSE(ExplorerOutdated);
    const QString count = QStringLiteral("Total Items: %1").arg(explorer->count());
    // The status bar speaks of the pane's items, not of the hidden grid's selection.
    EXPECT_TRUE(test::WaitFor([&] { return test::StatusPanelText(1) == count; }))
        << test::StatusPanelText(1).toStdString();
    frmMain->Item("mGridBrowser")->trigger();
}

TEST_F(GroupsPanelGui, GroupsCommandShowsAndHidesThePanel) {
    QAction* mGroups = frmMain->Item("mGroups");
    ASSERT_TRUE(mGroups->isChecked());
    frmMain->mGroupsClick();
    EXPECT_FALSE(mGroups->isChecked());
    EXPECT_FALSE(frmMain->Item("tbGroups")->isChecked());
    // isHidden asks whether the panel itself was hidden, whatever the state of its window.
    EXPECT_TRUE(Child<QWidget>(frmMain, "Panel")->isHidden());
    // Filling a value list with the panel hidden is no error.
    ChooseKind(gkArtist);
    frmMain->Item("tbGroups")->trigger();
    EXPECT_TRUE(mGroups->isChecked());
    EXPECT_FALSE(Child<QWidget>(frmMain, "Panel")->isHidden());
}

TEST_F(GroupsPanelGui, EditMenuShowsWhatTheFieldAllowsAndActsOnThatField) {
    QApplication::clipboard()->clear();
    // Both fields are called "edName" in different windows, so a command that looked its field up
    // by name alone could hit the wrong one.
    QWidget other;
    auto* front = new QLineEdit(&other);
    front->setObjectName("edName");
    QWidget window;
    auto* field = new QLineEdit(&window);
    field->setObjectName("edName");

    frmMain->PrepareEditPopup(field, false);
    // With no text, selection or clipboard each command gives way to its twin, named with "Diz"
    // added: pEdCut is hidden and pEdCutDiz shown.
    for (const char* name : {"pEdCut", "pEdCopy", "pEdDelete", "pEdPaste", "pEdUndo"}) {
        EXPECT_FALSE(frmMain->Item(name)->isVisible()) << name;
        EXPECT_TRUE(frmMain->Item((std::string(name) + "Diz").c_str())->isVisible()) << name;
    }
    EXPECT_FALSE(frmMain->Item("pEdSelAll")->isEnabled());
    EXPECT_EQ(frmMain->Item("pEdUndo")->statusTip(), "edName");

    field->setText("Rock Band");
    field->setSelection(0, 4);
    QApplication::clipboard()->setText("x");
    // Prepared again, because the items follow the field's state at the time of this call.
    frmMain->PrepareEditPopup(field, false);
    for (const char* name : {"pEdCut", "pEdCopy", "pEdDelete", "pEdPaste"})
        EXPECT_TRUE(frmMain->Item(name)->isVisible()) << name;
    EXPECT_TRUE(frmMain->Item("pEdSelAll")->isEnabled());

    // The same name in another window is left alone.
    front->setText("untouched");
    frmMain->pEdCutClick();
    EXPECT_EQ(field->text(), " Band");
    EXPECT_EQ(QApplication::clipboard()->text(), "Rock");
    EXPECT_EQ(front->text(), "untouched");
    frmMain->pEdUndoClick();
    EXPECT_EQ(field->text(), "Rock Band");

    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("Jazz");
    // For an editable combo box the commands act on the text in its edit field.
    frmMain->PrepareEditPopup(&combo, true);
    frmMain->pEdSelAllClick();
    frmMain->pEdDeleteClick();
    EXPECT_EQ(combo.currentText(), "");
}

TEST_F(GroupsPanelGui, CheckBoxMenuActsOnTheGroupItsTagNames) {
    std::vector<QCheckBox*> boxes;
    for (const char* name : {"cbMp3", "cbOgg", "cbWma", "cbApe", "cbFla", "cbWav", "cbCda", "cbVqf", "cbSpx",
                             "cbTta", "cbAac", "cbMpc", "cbAc3", "cbWv"}) {
        boxes.push_back(new QCheckBox(frmNewCatalog));
        boxes.back()->setObjectName(name);
        boxes.back()->setChecked(true);
    }
    // The user right-clicks a group of boxes, then chooses from the check-box menu.
    const auto rightClickGroup = [](CheckBoxGroup group) {
        // Opening the menu is what sets the group for the commands that follow; the menu itself is
        // not needed and is hidden at once.
        frmMain->PopupCheckBoxMenu(group, QPoint());
        Child<QMenu>(frmMain, "AdvPMCheckBoxes")->hide();
    };
    rightClickGroup(TypeBoxesOfNewCatalog);
    frmMain->pInvertClick();
    for (QCheckBox* box : boxes) EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    frmMain->pSelectAllClick();
    for (QCheckBox* box : boxes) EXPECT_TRUE(box->isChecked());

    // Another tag leaves these boxes alone; tag 1 is the column chooser's list.
    rightClickGroup(CheckBoxGroup{4});
    frmMain->pSelectNoneClick();
    EXPECT_TRUE(boxes.front()->isChecked());
    rightClickGroup(ColumnChooserList);
    frmMain->pSelectNoneClick();
    for (int i = 0; i < frmColumns->clb->count(); ++i)
        EXPECT_EQ(frmColumns->clb->item(i)->checkState(), Qt::Unchecked);
    // Ticks the chooser's columns again after the check above cleared them all.
    frmMain->pSelectAllClick();
    // The window owns the boxes as their parent; deleting them here also takes them out of it, so
    // they are not deleted twice.
    qDeleteAll(boxes);
}

TEST_F(GroupsPanelGui, SelectCatalogRowMakesTheRowCurrent) {
    frmMain->CatalogView().setSelection({ccTitle, 1, ccTitle, 1});
    frmMain->SelectCatalogRow(3, true, false);
    // Only the row moves: the column stays ccTitle, as selected before.
    EXPECT_EQ(frmMain->CatalogView().currentCell(), (platform::GridCell{ccTitle, 3}));
    frmMain->SelectCatalogRow(5, false, false);  // beyond the last row: nothing
    EXPECT_EQ(frmMain->CatalogView().currentCell().row, 3);
}

TEST_F(GroupsPanelGui, LanguageItemSwitchesTheTextsAndKeepsTheChoice) {
    QAction* german = frmMain->Item("mLangGerman");
    ASSERT_NE(german, nullptr);
    german->trigger();
    EXPECT_TRUE(german->isChecked());
    // Kept in the options window's list; stored when the program closes.
    EXPECT_EQ(frmOptions->LanguageChoice(), "German");
    EXPECT_EQ(Child<QListWidget>(frmMain, "ListBoxGr")->item(gkArtist)->text(), "Künstler");
    // Refilling the captions must not move the chosen kind.
    EXPECT_EQ(Child<QListWidget>(frmMain, "ListBoxGr")->currentRow(), gkAll);
    setLangIni(std::string(NoLanguageFile));
    frmMain->FillGroupKindList();
}

// A hidden panel has no width of its own: the one the user gave it is kept.
TEST(GroupsPanelWidth, AHiddenPanelKeepsTheWidthItHadWhenShown) {
    // Builds its own home instead of using the fixture, since the width must be in the settings
    // file before the windows are created.
    auto home =
        std::make_unique<test::ProgramHome>(test::ProgramHome::Windows::Created, [](const TempTree& tree) {
            tree.file("config/Sonvela/Sonvela.ini", "[General]\nGroupPanelWidth=300\n");
        });
    frmMain->show();
    QApplication::processEvents();
    frmMain->Item("mGroups")->trigger();
    ASSERT_FALSE(Child<QWidget>(frmMain, "Panel")->isVisible());
    frmMain->Item("mAutosave")->setChecked(false);
    ASSERT_TRUE(frmMain->close());
    const SettingsStore stored(home->settingsFile());
    // The defaults differ from the expected values (0 against 300, -1 against 0), so a key that
    // was never stored fails the check.
    EXPECT_EQ(stored.ReadInteger("General", "GroupPanelWidth", 0), 300);
    EXPECT_EQ(stored.ReadInteger("General", "Groups", -1), 0);
}

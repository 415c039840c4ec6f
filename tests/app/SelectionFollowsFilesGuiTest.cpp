// The catalog's selection follows its files when the view is filled anew: the
// files picked stay picked where they are still shown, no other row is, and
// the status counts what is picked. Each view change and each way of picking
// is done through the window as a person does it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "GridPopupClick.h"
#include "MainWindowParts.h"
#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "exchange/gui/ImportPlaylist.h"
#include "jobs/gui/CatalogUpdateWindow.h"
#include "platform/gui/GridView.h"

using namespace sv;

namespace {

using Files = std::vector<std::string>;

// Below the music folder, in catalog order; Rock holds its sub-folder 80s.
// Rows are picked in the first view at its rows 1 and 3 (apart), 2 to 3 (a
// rectangle) or all, so every view change moves files to other rows.
const Files kFiles = {"Jazz/j1.mp3", "Jazz/j2.mp3",     "Rock/r1.mp3",
                      "Rock/r2.mp3", "Rock/80s/e1.mp3", "Rock/80s/e2.mp3"};

// How a test picks its rows before the view changes; PickRows carries out each way and NameOf
// words it for the test's name.
enum class Pick { Apart, Rectangle, All };

const char* NameOf(Pick pick) {
    return pick == Pick::Apart ? "rows picked apart" : pick == Pick::Rectangle ? "a rectangle" : "all rows";
}

struct ViewChange;

// Runs one view change with one way of picking. The parameter is an index into kChanges and a
// Pick. The members are public because the functions in kChanges stand outside the class and call
// them.
class SelectionFollowsFilesGui : public test::ProgramTest,
                                 public ::testing::WithParamInterface<std::tuple<int, Pick>> {
  public:
    using ProgramTest::home;
    using ProgramTest::script;

    void SetUp() override {
        ProgramTest::SetUp();
        frmMain->Item("mAutosave")->setChecked(false);
        music_ = home().tree().folder("music");
        platform::StringGrid& sg = frmMain->CatalogView();
        sg.setColCount(CatalogFileColumnCount);
        // Row 0 is the header, so file i of kFiles stands in row i + 1: six files make seven rows,
        // and Rock/r1.mp3 is in row 3.
        sg.setRowCount(static_cast<int>(kFiles.size()) + 1);
        for (int row = 1; row <= static_cast<int>(kFiles.size()); ++row) {
            // The files exist on the disk as well as in the grid. The update case needs this: it
            // drops rows whose file is gone, so all but the one it removes must be there.
            const std::filesystem::path file = home().tree().file("music/" + kFiles[row - 1], "not audio");
            // Descending by artist or title, the files come in reverse.
            sg.setCell(ccArtist, row, "Artist " + std::to_string(row));
            sg.setCell(ccTitle, row, "Title " + std::to_string(row));
            sg.setCell(ccFileName, row, file.filename().string());
            // The path ends in a slash because FilesOf joins it to the file name as it stands.
            sg.setCell(ccFilePath, row, file.parent_path().string() + "/");
            sg.setCell(ccFileSize, row, "1.00 MB");
        }
        sg.setCell(CatalogSourceFolderColumn, 0, music_);
        // Copied only after every cell is set, so that the master holds the same six rows when all
        // rows are shown from here on.
        CopyCatalogToMaster(sg, frmMain->CatalogMaster());
        Filtered = false;
        frmMain->ShowAllCatalogRows();
        // Choosing a checkable item toggles it, so it is chosen only while it is off; otherwise
        // this would switch the groups off.
        if (!frmMain->Item("mGroups")->isChecked()) {
            ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mGroups")));
        }
    }

    static platform::GridView& view() { return frmMain->CatalogGridView(); }
    static platform::StringGrid& sg() { return frmMain->CatalogView(); }

    // The files the view shows or acts on, named below the music folder.
    Files FilesOf(const std::vector<int>& rows) const {
        // Path and name joined begin with music_, and cutting its length leaves a name as kFiles
        // has it, such as "Rock/80s/e1.mp3". A row whose path lies elsewhere would come out cut at
        // the wrong place.
        Files files;
        for (const int row : rows)
            files.push_back((sg().cell(ccFilePath, row) + sg().cell(ccFileName, row)).substr(music_.size()));
        return files;
    }
    // Starts below the header and keeps the order of the rows, so comparing the result checks the
    // sorting as well as which files are shown.
    Files Shown() const {
        std::vector<int> rows;
        for (int row = 1; row < sg().rowCount(); ++row) rows.push_back(row);
        return FilesOf(rows);
    }
    // Keeps the order selectedRows gives. The test compares it with a list in view order, so the
    // rows have to come from top to bottom.
    Files Picked() const { return FilesOf(sg().selectedRows()); }

    // A click on an item of a groups list, as a person picks a kind or a value.
    static ::testing::AssertionResult ClickListItem(const char* list, const QString& text) {
        auto* box = test::Child<QListWidget>(frmMain, list);
        const auto found = box->findItems(text, Qt::MatchExactly);
        // The whole text has to match, so "Rock" does not also find "Rock/80s". No match or
        // several is a failure rather than a click on the wrong item.
        if (found.size() != 1)
            return ::testing::AssertionFailure() << list << " lists no " << text.toStdString();
        // The item's rectangle is in viewport coordinates, so an item scrolled out of sight would
        // be clicked outside the list.
        box->scrollToItem(found.front());
        return test::ClickThroughWindow(box->viewport(), box->visualItemRect(found.front()).center());
    }
    // The kind is picked first, since the folder is then looked up in the second list. The first
    // click that fails is the result.
    static ::testing::AssertionResult ShowFolder(const char* folder) {
        if (::testing::AssertionResult kind = ClickListItem("ListBoxGr", "Folders"); !kind)
            return kind;
        return ClickListItem("ListBox", QString::fromLatin1(folder));
    }

    ::testing::AssertionResult PickRows(Pick pick) {
        platform::GridView* grid = &view();
        switch (pick) {
            case Pick::Apart:
                return test::PickRowsThroughWindow(grid, ccArtist, {1, 3});
            case Pick::Rectangle: {
                // The clicks below go straight to the window and report nothing themselves, so it
                // is brought to the front first and the selection is checked afterwards.
                if (::testing::AssertionResult front = test::ActivateWindow(frmMain); !front)
                    return front;
                QWindow* window = frmMain->windowHandle();
                QTest::mouseClick(window, Qt::LeftButton, {}, test::CellInWindow(grid, ccArtist, 2));
                // Shift extends the selection from the first click: from artist in row 2 to title
                // in row 3, a block over two rows.
                QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier,
                                  test::CellInWindow(grid, ccTitle, 3));
                return test::SelectedRowsAre(grid, {2, 3});
            }
            case Pick::All:
                // Ctrl+A has to reach the grid, so the grid gets the focus before the key is sent.
                if (::testing::AssertionResult focused = test::FocusInWindow(grid); !focused)
                    return focused;
                return test::KeyThroughWindow(grid, Qt::Key_A, Qt::ControlModifier);
        }
        // Reached only by a value outside the enum, since each case above returns.
        return ::testing::AssertionFailure();
    }

    // The music folder's path with its closing slash, set in SetUp; FilesOf cuts this prefix off.
    std::string music_;
};

// One row of kChanges. The test shows startFolder, runs before, picks the rows, runs change and
// then compares the view with shownAfter.
struct ViewChange {
    const char* name;
    // The view before the rows are picked: every file, or a folder's.
    const char* startFolder;
    // Done before the rows are picked (an edit to undo afterwards).
    std::function<void(SelectionFollowsFilesGui&)> before;
    // An ASSERT that fails in here leaves only this function; the test body goes on to its own
    // checks.
    std::function<void(SelectionFollowsFilesGui&)> change;
    // Every file shown after the change, in row order. The test also derives the expected
    // selection from it, by keeping the files that were picked.
    Files shownAfter;
};

// Stands in for a step with nothing to do, because calling an empty std::function throws.
void None(SelectionFollowsFilesGui&) {}

using Fixture = SelectionFollowsFilesGui;

// Rows picked apart in the "group picked" case are Jazz/j1.mp3 and Rock/r1.mp3; afterwards only r1
// is shown, moved from row 3 to row 1, and it alone must be selected. The table copies kFiles when
// it is initialised, so kFiles has to be defined above it.
const ViewChange kChanges[] = {
    {"group picked",
     nullptr,
     None,
     [](Fixture&) { ASSERT_TRUE(Fixture::ShowFolder("Rock")); },
     {"Rock/r1.mp3", "Rock/r2.mp3", "Rock/80s/e1.mp3", "Rock/80s/e2.mp3"}},
    {"group left for its sub-folder",
     "Rock",
     None,
     [](Fixture&) { ASSERT_TRUE(Fixture::ClickListItem("ListBox", "Rock/80s")); },
     {"Rock/80s/e1.mp3", "Rock/80s/e2.mp3"}},
    {"group left for another",
     "Rock",
     None,
     [](Fixture&) { ASSERT_TRUE(Fixture::ClickListItem("ListBox", "Jazz")); },
     {"Jazz/j1.mp3", "Jazz/j2.mp3"}},
    {"All Files", "Rock", None,
     [](Fixture&) { ASSERT_TRUE(Fixture::ClickListItem("ListBoxGr", "All Files")); }, kFiles},
    {"search filter",
     nullptr,
     None,
     [](Fixture&) {
         ASSERT_TRUE(Fixture::ClickListItem("ListBoxGr", "Folders"));
         // Only the folder name Jazz contains the typed letters, though in another case; no
         // artist, title or file name does.
         auto* search = test::Child<QLineEdit>(frmMain, "Edit");
         ASSERT_TRUE(test::TypeThroughWindow(search, "jaz"));
         ASSERT_TRUE(test::KeyThroughWindow(search, Qt::Key_Return));
     },
     {"Jazz/j1.mp3", "Jazz/j2.mp3"}},
    {"sort",
     nullptr,
     None,
     [](Fixture&) {
         // On the current cell, which lies in the selection: by its column.
         const platform::GridCell current = Fixture::sg().currentCell();
         // The row numbers in the cells have one digit, so text order is number order and row 6
         // comes first. From ten files on, "Artist 10" would sort next to "Artist 1".
         ASSERT_TRUE(
             test::ClickPopupItemAt(&Fixture::view(), current.col, current.row, nullptr, "pSortDescending"));
     },
     {"Rock/80s/e2.mp3", "Rock/80s/e1.mp3", "Rock/r2.mp3", "Rock/r1.mp3", "Jazz/j2.mp3", "Jazz/j1.mp3"}},
    {"import",
     nullptr,
     None,
     [](Fixture& fixture) {
         // The list names its files in another order than the catalog and leaves some out. Its
         // last entry was never in the catalog, so it can never be among the picked files and must
         // come in unselected.
         const std::string list = fixture.home().tree().file(
             "music/list.m3u", "Rock/80s/e1.mp3\nJazz/j2.mp3\nRock/r1.mp3\nRock/new.mp3\n");
         // The reply is set up before the menu is chosen, because the dialog is filled in and
         // started while it is shown.
         fixture.script().reply({.whileShown = [list](QDialog&) {
             frmImportPlaylist->edPath->setText(QString::fromStdString(list));
             frmImportPlaylist->rbtnSkip->setChecked(true);
             frmImportPlaylist->chbImportExisting->setChecked(false);
             frmImportPlaylist->btnImportClick();
         }});
         ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mImpM3U")));
     },
     {"Rock/80s/e1.mp3", "Jazz/j2.mp3", "Rock/r1.mp3", "Rock/new.mp3"}},
    {"update",
     nullptr,
     None,
     [](Fixture& fixture) {
         // Gives the update a row to drop: e2 moves up from row 6 to row 5, and a selection kept
         // by row number would miss it.
         std::filesystem::remove(fixture.home().tree().path("music/Rock/80s/e1.mp3"));
         fixture.script().reply({.whileShown = [](QDialog&) {
             // Only the removal is switched on, so the missing file is the one change expected in
             // the view.
             frmRefresh->chbRemove->setChecked(true);
             frmRefresh->chbUpdate->setChecked(false);
             frmRefresh->chbScan->setChecked(false);
             frmRefresh->btnStartClick();
         }});
         ASSERT_TRUE(test::FocusInWindow(&Fixture::view()));
         ASSERT_TRUE(test::KeyThroughWindow(&Fixture::view(), Qt::Key_F5));
     },
     {"Jazz/j1.mp3", "Jazz/j2.mp3", "Rock/r1.mp3", "Rock/r2.mp3", "Rock/80s/e2.mp3"}},
    {"undo", nullptr,
     [](Fixture&) {
         platform::GridView* grid = &Fixture::view();
         ASSERT_TRUE(test::ActivateWindow(frmMain));
         // This click moves the selection to row 6, which is why the edit is made before the rows
         // are picked.
         QTest::mouseClick(frmMain->windowHandle(), Qt::LeftButton, {},
                           test::CellInWindow(grid, ccArtist, 6));
         ASSERT_TRUE(test::KeyThroughWindow(grid, Qt::Key_F2));
         // Letters typed before the cell editor is open would not go into the cell.
         ASSERT_TRUE(test::WaitFor([grid] { return grid->isEditing(); }));
         for (const char c : std::string("Edited")) QTest::keyClick(frmMain->windowHandle(), c);
         ASSERT_TRUE(test::KeyThroughWindow(grid, Qt::Key_Return));
         // Makes sure the edit took effect; otherwise the undo would have nothing to take back and
         // the case would prove nothing.
         ASSERT_NE(Fixture::sg().cell(ccArtist, 6), "Artist 6");
     },
     [](Fixture&) {
         ASSERT_TRUE(test::FocusInWindow(&Fixture::view()));
         ASSERT_TRUE(test::KeyThroughWindow(&Fixture::view(), Qt::Key_Z, Qt::ControlModifier));
         // Shows that the undo really ran, since the files shown are the same before and after it.
         ASSERT_EQ(Fixture::sg().cell(ccArtist, 6), "Artist 6");
     },
     kFiles},
};

}  // namespace

TEST_P(SelectionFollowsFilesGui, PickedFilesStayPickedAndNoOtherRowIs) {
    const ViewChange& change = kChanges[std::get<0>(GetParam())];
    const Pick pick = std::get<1>(GetParam());
    // The folder comes first, so the row numbers count within it: in Rock, rows 1 and 3 are r1.mp3
    // and 80s/e1.mp3.
    if (change.startFolder) {
        ASSERT_TRUE(ShowFolder(change.startFolder));
    }
    change.before(*this);
    ASSERT_TRUE(PickRows(pick));
    // Noted as file names before the change, because the row numbers mean other files afterwards.
    const Files picked = Picked();

    change.change(*this);
    ASSERT_EQ(Shown(), change.shownAfter);
    Files stillShown;
    for (const std::string& file : change.shownAfter)
        if (std::find(picked.begin(), picked.end(), file) != picked.end())
            stillShown.push_back(file);
    // Leaving Rock for Jazz comes here with each way of picking, since the two folders share no
    // file.
    if (stillShown.empty()) {
        // Only the current cell.
        EXPECT_EQ(sg().selectedRows(), std::vector<int>{sg().currentCell().row});
        // One selected row and one column make a single cell.
        EXPECT_EQ(sg().selection().left, sg().selection().right);
    } else {
        EXPECT_EQ(Picked(), stillShown);
    }
    // "1 item selected", or the count alone where a size or bit rate does not read.
    const QString count = QString::number(sg().selectedRows().size());
    const QString status = test::StatusPanelText(1);
    // " item" fits both the singular and the plural, and the count at the very start keeps 1 from
    // passing for 11.
    EXPECT_TRUE(status.startsWith(count + QStringLiteral(" item")) &&
                status.contains(QStringLiteral(" selected")))
        << status.toStdString();
}

// Each change is run with each way of picking: nine changes by three picks make 27 tests. The
// range follows the table's size, so a new entry is run without a change here.
INSTANTIATE_TEST_SUITE_P(EveryViewChange, SelectionFollowsFilesGui,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kChanges))),
                                            ::testing::Values(Pick::Apart, Pick::Rectangle, Pick::All)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Pick>>& info) {
                             std::string name = std::string(kChanges[std::get<0>(info.param)].name) + " " +
                                                NameOf(std::get<1>(info.param));
                             // Test names may hold only letters, digits and underscores and must
                             // differ, so the entries need distinct names: "sort a rectangle"
                             // becomes "sort_a_rectangle". The cast is there because isalnum is
                             // undefined for a negative char.
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

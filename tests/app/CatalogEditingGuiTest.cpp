/*
 * Drives the catalog grid of a running main window and checks that edits, undo, filtering, sorting
 * and selection keep three things in step: the visible grid, the master copy behind it and the
 * saved flag. The fixture refills the grid with three known rows before each test and copies them
 * to the master. Tests then act through simulated keys and clicks, through named actions or by
 * calling the window's handlers directly, and read back cells and globals. A filtered view numbers
 * its rows differently from the master, so expected row numbers must be worked out separately for
 * each.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GridPopupClick.h"
#include "MainWindowParts.h"
#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/Groups.h"
#include "exchange/gui/Find.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"
#include "texttools/gui/AutoreplaceList.h"

using namespace sv;

namespace {

struct Row {
    const char* artist;
    const char* folder;
    const char* size;
    const char* bitrate;
    const char* duration;
};

// Other tests depend on these values. Each folder appears once, so filtering by one folder leaves
// one row. Two artists contain " & " for the replace test, and the 60:00 duration pushes the total
// length past an hour.
const Row catalog[] = {{"Rock & Roll Band", "/music/Rock/", "3.50 MB", "128", "3:20"},
                       {"Jazz Cat", "/music/Jazz/", "4.25 MB", "192", "4:45"},
                       {"Blues & Co", "/music/Blues/", "1.00 MB", "64", "60:00"}};

// The helpers are static because they work through the global window, which lets the tests'
// captureless lambdas call them too.
class CatalogEditingGui : public test::ProgramTest {
  protected:
    // A catalog as loading leaves it: view and master alike, unfiltered and saved.
    void SetUp() override {
        ProgramTest::SetUp();
        platform::StringGrid& sg = frmMain->CatalogView();
        ClearCatalogGrid(sg);
        sg.setColCount(CatalogFileColumnCount);
        // One row more than the data, since row 0 is the header and catalog rows start at 1.
        sg.setRowCount(static_cast<int>(std::size(catalog)) + 1);
        int row = 1;
        for (const Row& r : catalog) {
            sg.setCell(ccArtist, row, r.artist);
            // File names follow the grid row, song1.mp3 to song3.mp3, so a test can tell which
            // file a row stands for.
            sg.setCell(ccFileName, row, "song" + std::to_string(row) + ".mp3");
            sg.setCell(ccFilePath, row, r.folder);
            sg.setCell(ccFileSize, row, r.size);
            sg.setCell(ccBitrate, row, r.bitrate);
            sg.setCell(ccDuration, row, r.duration);
            ++row;
        }
        // The header cell of this column holds the catalog's source folder. The filter tests name
        // folders relative to it: "/music/Jazz/" is picked as "Jazz".
        sg.setCell(CatalogSourceFolderColumn, 0, "/music/");
        // The copy comes after the last cell is written, so the master starts out equal to the
        // view, source folder included.
        CopyCatalogToMaster(sg, frmMain->CatalogMaster());
        Filtered = false;
        frmMain->ShowAllCatalogRows();
        // Filling the grid must not count as something to undo: the undo test asserts that nothing
        // is undoable before its first clear.
        frmMain->ResetUndoHistory();
        frmMain->RefreshCatalogStatus();
        // Starts as true so that a later EXPECT_FALSE(CatalogSaved) shows the tested command
        // cleared it.
        CatalogSaved = true;
        CatalogFileName.clear();
        SuppressCellEdit = false;
        ResetDragFlags();
    }

    static platform::StringGrid& sg() { return frmMain->CatalogView(); }
    static platform::StringGrid& master() { return frmMain->CatalogMaster(); }
    static platform::GridView& view() { return frmMain->CatalogGridView(); }
    static QListWidget* kinds() { return test::Child<QListWidget>(frmMain, "ListBoxGr"); }
    static QListWidget* values() { return test::Child<QListWidget>(frmMain, "ListBox"); }
    static QMenu* gridMenu() { return test::Child<QMenu>(frmMain, "AdvPopupMenuSG"); }
    static void ClickHeader(int column) { test::ClickHeader(&view(), column); }

    // Only the rows of these folders (below "/music/"), in master order.
    static void FilterToFolders(std::initializer_list<const char*> folders) {
        // Choosing the kind in code is not a click, so the handler is called explicitly after it.
        // The values list is searched for folder names only once that has run.
        kinds()->setCurrentRow(gkFolder);
        frmMain->ListBoxGrClick();
        // Drops any earlier choice, because the loop below adds to the selection instead of
        // replacing it.
        values()->clearSelection();
        for (const char* folder : folders) {
            const auto found = values()->findItems(QString::fromLatin1(folder), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << folder;
            // The Select flag keeps the folders already picked. With the default behaviour each
            // new current row could replace the one before, leaving just the last folder.
            values()->setCurrentRow(values()->row(found.front()), QItemSelectionModel::Select);
        }
        frmMain->ListBoxClick();
        ASSERT_TRUE(Filtered);
        // One row per folder plus the header, which holds because the fixture gives each folder a
        // single row. Two folders give a row count of 3.
        ASSERT_EQ(sg().rowCount(), static_cast<int>(folders.size()) + 1);
    }

    static QPoint CellCentre(int col, int row) {
        // The point is relative to the viewport, so clicks that use it must be sent to the
        // viewport and not to the view itself.
        return view().visualRect(view().indexOfCell(col, row)).center();
    }

    static ::testing::AssertionResult PressEnterWithAction(int action) {
        // The action is stored before the key is sent, so this press already follows it. The tests
        // use 0 to open the editor on an editable cell and 2 for an action that opens none.
        writeSettingInteger(*RegIni, Setting::GridsEnterKeyPress, action);
        if (::testing::AssertionResult focused = test::FocusInWindow(&view()); !focused)
            return focused;
        return test::KeyThroughWindow(&view(), Qt::Key_Return);
    }
};

}  // namespace

TEST_F(CatalogEditingGui, AnEditInTheGridIsSavedWithItsMarkAndReopened) {
    const std::string path = home().tree().path("edited.svl");
    // The view is written while its hidden columns are shown, and they are hidden again
    // afterwards. Loading the result gives the catalog a file, which the save further down writes
    // back to.
    frmMain->UnhideCatalogColumns();
    WriteCatalogView(sg(), path);
    frmMain->RehideCatalogColumns();
    ASSERT_TRUE(frmMain->LoadCatalog(path));

    sg().setSelection({ccTitle, 2, ccTitle, 2});
    ASSERT_TRUE(PressEnterWithAction(0));
    ASSERT_TRUE(view().isEditing());
    // Qt makes an item view's cell editor a child of the viewport, so that is where it is looked
    // up.
    auto* editor = view().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), editor);  // the opened editor takes the typing
    ASSERT_TRUE(test::TypeThroughWindow(editor, "A New Title"));
    ASSERT_TRUE(test::KeyThroughWindow(editor, Qt::Key_Return));
    QApplication::processEvents();  // the editor commits once the key is through
    EXPECT_EQ(sg().cell(ccTitle, 2), "A New Title");
    EXPECT_EQ(sg().cell(ccChanged, 2), ChangedMark);
    EXPECT_EQ(master().cell(ccTitle, 2), "A New Title");
    EXPECT_FALSE(CatalogSaved);

    frmMain->mSaveClick();
    EXPECT_TRUE(CatalogSaved);
    // Loading again replaces what is in memory, so the title and the mark checked next must have
    // come from the file. The mark outlives the save.
    ASSERT_TRUE(frmMain->LoadCatalog(path));
    EXPECT_EQ(sg().cell(ccTitle, 2), "A New Title");
    EXPECT_EQ(sg().cell(ccChanged, 2), ChangedMark);
}

TEST_F(CatalogEditingGui, EnterAndDoubleClickFollowTheChosenAction) {
    sg().setSelection({ccTitle, 1, ccTitle, 1});
    // The default adds to a player's playlist: no editor, even on an editable cell.
    ASSERT_TRUE(PressEnterWithAction(2));
    EXPECT_FALSE(view().isEditing());
    // The image column is never edited.
    sg().setSelection({ccImage, 1, ccImage, 1});
    ASSERT_TRUE(PressEnterWithAction(0));
    EXPECT_FALSE(view().isEditing());

    // With action 8 a double click blocks editing until a key is released; with action 0 the cell
    // stays editable.
    writeSettingInteger(*RegIni, Setting::GridsDblClick, 8);
    frmMain->sgDblClickCell(ccTitle, 1);
    EXPECT_TRUE(SuppressCellEdit);
    EXPECT_FALSE(sg().canEditCell(ccTitle, 1));
    ASSERT_TRUE(test::KeyThroughWindow(&view(), Qt::Key_Shift));  // any key's release lifts it
    EXPECT_TRUE(sg().canEditCell(ccTitle, 1));
    writeSettingInteger(*RegIni, Setting::GridsDblClick, 0);
    frmMain->sgDblClickCell(ccTitle, 1);
    EXPECT_TRUE(sg().canEditCell(ccTitle, 1));
    // Row 0 is the header, and a double click there must not leave editing blocked.
    frmMain->sgDblClickCell(ccTitle, 0);
    EXPECT_FALSE(SuppressCellEdit);
    EXPECT_EQ(view().editorKind(ccYear, 1), platform::CellEditorKind::Numeric);
    EXPECT_EQ(view().editorKind(ccTitle, 1), platform::CellEditorKind::Text);
}

TEST_F(CatalogEditingGui, AFilteredEditReachesItsMasterRow) {
    // Jazz Cat is row 1 of the filtered view but row 2 of the master. The edit must land on master
    // row 2 and leave master row 1 alone.
    FilterToFolders({"Jazz"});
    ASSERT_EQ(sg().cell(ccArtist, 1), "Jazz Cat");
    sg().editCell(ccAlbum, 1, "Blue Train");
    EXPECT_EQ(sg().cell(ccChanged, 1), ChangedMark);
    EXPECT_EQ(master().cell(ccAlbum, 2), "Blue Train");
    EXPECT_EQ(master().cell(ccChanged, 2), ChangedMark);
    EXPECT_EQ(master().cell(ccAlbum, 1), "");
    EXPECT_FALSE(CatalogSaved);
}

TEST_F(CatalogEditingGui, UndoAfterASaveReachesTheMasterAndMarksTheCatalogUnsaved) {
    sg().editCell(ccAlbum, 3, "Live");
    CatalogSaved = true;  // as after a save
    frmMain->mUndoClick();
    EXPECT_EQ(sg().cell(ccAlbum, 3), "");
    EXPECT_EQ(master().cell(ccAlbum, 3), "");
    // Undo moves the catalog away from what was saved, so the flag has to drop even though undo
    // restores an older state.
    EXPECT_FALSE(CatalogSaved);
    EXPECT_TRUE(frmMain->Item("mRedo")->isVisible());
    frmMain->mRedoClick();
    EXPECT_EQ(master().cell(ccAlbum, 3), "Live");
}

TEST_F(CatalogEditingGui, ReplaceReachesTheMasterUnsavedWithoutTheMark) {
    frmSymbReplace->SetList({{{" & ", " and "}}, false});
    // The order of the names does not matter, since rows keep master order: Rock is view row 1 and
    // master row 1, Blues is view row 2 and master row 3.
    FilterToFolders({"Blues", "Rock"});
    // A selection is given as left column, top row, right column, bottom row. This one covers both
    // filtered rows.
    sg().setSelection({ccArtist, 1, ccTitle, 2});
    frmMain->mReplaceClick();
    EXPECT_EQ(master().cell(ccArtist, 1), "Rock and Roll Band");
    EXPECT_EQ(master().cell(ccArtist, 3), "Blues and Co");
    EXPECT_EQ(master().cell(ccChanged, 1), "");
    EXPECT_EQ(sg().cell(ccChanged, 1), "");
    EXPECT_FALSE(CatalogSaved);
}

TEST_F(CatalogEditingGui, OneRuleEnablesTheCommandsAndTheirButtons) {
    // The names come as menu item and toolbar button for the same command, except for the last,
    // which has no button here.
    for (const char* name : {"mCut", "atbSGCut", "mCopy", "atbSGCopy", "mPaste", "atbSGPaste", "mEditCell",
                             "atbSGEdit", "mClearSel", "atbSGClear", "mSelAll"})
        EXPECT_TRUE(frmMain->Item(name)->isEnabled()) << name;
    // Remove Items comes with the selection commands: its button waits with its item.
    EXPECT_EQ(frmMain->Item("atbSGRemove")->isEnabled(), frmMain->Item("mRowsDel")->isEnabled());

    sg().setSelection({ccArtist, 1, ccArtist, 1});
    frmMain->Item("atbSGClear")->trigger();
    EXPECT_EQ(sg().cell(ccArtist, 1), "");
    EXPECT_EQ(master().cell(ccArtist, 1), "");

    // Leaves the header and one blank row, which is how an empty catalog looks here. The clearing
    // commands must then be disabled and the blank row must not count as a selected item.
    sg().setRowCount(2);
    ClearCatalogGrid(sg());
    frmMain->RefreshCatalogStatus();
    for (const char* name : {"mCut", "atbSGCut", "mClearSel", "atbSGClear"})
        EXPECT_FALSE(frmMain->Item(name)->isEnabled()) << name;
    EXPECT_EQ(test::StatusPanelText(1).toStdString(), "0 items selected");
}

TEST_F(CatalogEditingGui, DeleteClearsTheTextColumnsAndCtrlArmsTheDragOut) {
    // The range runs from the artist to the file name, so it mixes cells that Delete may clear
    // with one it must leave alone.
    sg().setSelection({ccArtist, 1, ccFileName, 1});
    ASSERT_TRUE(test::FocusInWindow(&view()));
    ASSERT_TRUE(test::KeyThroughWindow(&view(), Qt::Key_Delete));
    EXPECT_EQ(sg().cell(ccArtist, 1), "");
    EXPECT_EQ(sg().cell(ccFileName, 1), "song1.mp3");
    EXPECT_EQ(sg().cell(ccChanged, 1), ChangedMark);

    // Press and release are sent separately so the armed state can be checked while Ctrl is still
    // down.
    ASSERT_TRUE(
        test::KeyThroughWindow(&view(), Qt::Key_Control, Qt::ControlModifier, test::KeyStroke::Press));
    EXPECT_TRUE(DragOutArmed);
    EXPECT_TRUE(CatalogDragActive);
    ASSERT_TRUE(test::KeyThroughWindow(&view(), Qt::Key_Control, {}, test::KeyStroke::Release));
    EXPECT_FALSE(DragOutArmed);
    EXPECT_FALSE(CatalogDragActive);
}

// A command reached with Ctrl held opens its window before the key is released
// in the grid: it disarms the drag-out itself, so the next press in the grid
// selects instead of dragging.
TEST_F(CatalogEditingGui, CommandsThatOpenAnotherWindowDisarmTheDragOut) {
    ASSERT_TRUE(test::FocusInWindow(&view()));
    for (const char* command : {"mFind", "mOptions", "mDupFinder", "mCopyMove", "mCreate"}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(
            test::KeyThroughWindow(&view(), Qt::Key_Control, Qt::ControlModifier, test::KeyStroke::Press));
        ASSERT_TRUE(DragOutArmed);
        frmMain->Item(command)->trigger();
        // Checked before Ctrl is released, so it is the command and not the key release that has
        // to disarm the drag.
        EXPECT_FALSE(DragOutArmed);
        EXPECT_FALSE(CatalogDragActive);
        // The find window shows beside the main window; the others are scripted.
        frmFind->hide();
        // The command may have taken the focus. It is brought back so the release reaches the grid
        // and the next command starts with Ctrl up.
        ASSERT_TRUE(test::FocusInWindow(&view()));
        ASSERT_TRUE(test::KeyThroughWindow(&view(), Qt::Key_Control, {}, test::KeyStroke::Release));
    }
}

// The Delete key and Clear Selected are one undoable step each, like a paste:
// Undo brings the texts back into the view and the master, and the rows stay
// marked for writing.
TEST_F(CatalogEditingGui, AClearIsOneUndoableStep) {
    ASSERT_TRUE(test::ClickThroughWindow(view().viewport(), CellCentre(ccArtist, 1)));
    ASSERT_TRUE(test::WaitForFocusIn(&view()));
    // Button and menu item must agree: the button shows the state by being enabled, the menu item
    // by being visible.
    const auto undoable = [] {
        return frmMain->Item("atbSGUndo")->isEnabled() && frmMain->Item("mUndo")->isVisible();
    };
    ASSERT_FALSE(undoable());

    // Both ways of clearing go through the same checks. The second pass starts with a redo pending
    // and rows already marked, and must still offer an undo.
    const std::function<void()> clears[] = {
        [] { ASSERT_TRUE(test::KeyThroughWindow(&view(), Qt::Key_Delete)); },
        [] { frmMain->Item("mClearSel")->trigger(); },
    };
    for (const auto& clear : clears) {
        sg().setSelection({ccArtist, 1, ccFileName, 2});
        clear();
        EXPECT_EQ(sg().cell(ccArtist, 2), "");
        EXPECT_EQ(master().cell(ccArtist, 2), "");
        EXPECT_EQ(sg().cell(ccFileName, 2), "song2.mp3");
        ASSERT_TRUE(undoable());

        // A single Ctrl+Z has to restore both rows and leave nothing more to undo, which is what
        // makes the clear one step.
        ASSERT_TRUE(test::KeyThroughWindow(&view(), Qt::Key_Z, Qt::ControlModifier));
        for (int row = 1; row <= 2; ++row) {
            EXPECT_EQ(sg().cell(ccArtist, row), catalog[row - 1].artist);
            EXPECT_EQ(master().cell(ccArtist, row), catalog[row - 1].artist);
            EXPECT_EQ(master().cell(ccChanged, row), ChangedMark);
        }
        // Row 3 lay outside the selection, so neither the clear nor its undo may mark it.
        EXPECT_EQ(sg().cell(ccChanged, 3), "");
        EXPECT_TRUE(frmMain->Item("atbSGRedo")->isEnabled());
        EXPECT_FALSE(undoable());
    }
}

// A cut takes the selection to the clipboard but clears only the cells the
// user may edit: the file's name and folder stay, so the row still names its file.
TEST_F(CatalogEditingGui, ACutClearsOnlyEditableCells) {
    sg().setSelection({ccArtist, 1, ccFilePath, 1});
    frmMain->Item("mCut")->trigger();
    EXPECT_EQ(sg().cell(ccArtist, 1), "");
    EXPECT_EQ(sg().cell(ccFileName, 1), "song1.mp3");
    EXPECT_EQ(sg().cell(ccFilePath, 1), "/music/Rock/");
    EXPECT_EQ(sg().cell(ccBitrate, 1), "128");
    EXPECT_EQ(master().cell(ccFileName, 1), "song1.mp3");
}

TEST_F(CatalogEditingGui, ARightClickInsideTheSelectionKeepsIt) {
    sg().setSelection({ccArtist, 1, ccTitle, 3});
    frmMain->sgMouseDown(Qt::RightButton, CellCentre(ccTitle, 2));
    // The right press brings up the context menu, which is hidden so that it is not still open for
    // the next press.
    gridMenu()->hide();
    EXPECT_EQ(sg().selection(), (platform::GridRect{ccArtist, 1, ccTitle, 3}));
    frmMain->sgMouseDown(Qt::RightButton, CellCentre(ccFileSize, 2));
    gridMenu()->hide();
    // The file size cell lies outside the selected columns, so the selection shrinks to that one
    // cell.
    EXPECT_EQ(sg().selection(), (platform::GridRect{ccFileSize, 2, ccFileSize, 2}));
    // A left press outside a selected first column, without Ctrl, is left to the grid.
    EXPECT_FALSE(frmMain->sgMouseDown(Qt::LeftButton, CellCentre(ccTitle, 1)));
}

TEST_F(CatalogEditingGui, TheSelectionTotalsFollowTheSelection) {
    sg().setSelection({ccArtist, 1, ccArtist, 2});
    // Rows 1 and 2: 3.50 + 4.25 = 7.75 MB, 3:20 + 4:45 = 8:05, and (128 + 192) / 2 = 160 kbps.
    // With row 3 added the bitrate is (128 + 192 + 64) / 3 = 128, and the 60:00 carries into the
    // hours.
    EXPECT_EQ(test::StatusPanelText(1).toStdString(),
              "2 items selected (7.75 MB selected, 0:08:05 total length, 160 kbps in average)");
    frmMain->mSelAllClick();
    EXPECT_EQ(test::StatusPanelText(1).toStdString(),
              "3 items selected (8.75 MB selected, 1:08:05 total length, 128 kbps in average)");
}

TEST_F(CatalogEditingGui, SortingReordersTheMasterOnlyWhenUnfiltered) {
    ClickHeader(ccDuration);
    EXPECT_EQ(sg().cell(ccArtist, 1), "Rock & Roll Band");
    EXPECT_EQ(sg().cell(ccArtist, 3), "Blues & Co");
    // A second click on the same header reverses the order. With no filter the master is reordered
    // too and becomes Blues, Jazz, Rock.
    ClickHeader(ccDuration);
    EXPECT_EQ(sg().cell(ccArtist, 1), "Blues & Co");
    EXPECT_EQ(master().cell(ccArtist, 1), "Blues & Co");
    EXPECT_EQ(view().horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    FilterToFolders({"Jazz", "Rock"});
    // Two clicks put Rock above Jazz in the view, while the master keeps Blues, Jazz, Rock. View
    // row 1 is therefore master row 3, which the edit below must find.
    ClickHeader(ccArtist);
    ClickHeader(ccArtist);
    EXPECT_EQ(sg().cell(ccArtist, 1), "Rock & Roll Band");
    EXPECT_EQ(master().cell(ccArtist, 2), "Jazz Cat");
    EXPECT_EQ(master().cell(ccArtist, 3), "Rock & Roll Band");
    // An edit after the sort still reaches the right master row.
    sg().editCell(ccAlbum, 1, "Rock On");
    EXPECT_EQ(master().cell(ccAlbum, 3), "Rock On");
    EXPECT_FALSE(CatalogSaved);
}

TEST_F(CatalogEditingGui, BothSortOrdersTellTheViewTheSameAndMoveASelectionOfRows) {
    // What each click on a column header tells the view, as a screen reader's
    // bridge hears it: the reverse order must say no more than the forward one.
    std::vector<std::string> notices;
    // The slot takes no arguments, which Qt allows for a signal that has some, so one helper
    // serves signals with different signatures.
    const auto record = [&](auto signal, const char* name) {
        QObject::connect(view().model(), signal, &view(), [&notices, name] { notices.emplace_back(name); });
    };
    QAbstractItemModel* model = view().model();
    // Connected apart from the others because its row range matters: one notice for the whole
    // range must be distinguishable from one per row.
    QObject::connect(model, &QAbstractItemModel::dataChanged, &view(),
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         notices.push_back("dataChanged rows " + std::to_string(from.row()) + "-" +
                                           std::to_string(to.row()));
                     });
    record(&QAbstractItemModel::headerDataChanged, "headerDataChanged");
    record(&QAbstractItemModel::layoutChanged, "layoutChanged");
    record(&QAbstractItemModel::modelReset, "modelReset");
    record(&QAbstractItemModel::rowsInserted, "rowsInserted");
    record(&QAbstractItemModel::rowsRemoved, "rowsRemoved");
    record(&QAbstractItemModel::rowsMoved, "rowsMoved");
    QObject::connect(view().selectionModel(), &QItemSelectionModel::selectionChanged, &view(),
                     [&] { notices.emplace_back("selectionChanged"); });
    // The artists the view shows selected.
    const auto selectedArtists = [] {
        std::vector<std::string> artists;
        // There is an index for each selected cell, so keeping the artist column yields one name
        // per row. Sorting makes the result independent of the order on screen.
        for (const QModelIndex& index : view().selectionModel()->selectedIndexes())
            if (index.column() == ccArtist)
                artists.push_back(index.data().toString().toStdString());
        std::sort(artists.begin(), artists.end());
        return artists;
    };
    const auto clickHeader = [&](int column) {
        notices.clear();
        ClickHeader(column);
        // Returns a copy, so the list from the first click survives the clearing done by the
        // second.
        return notices;
    };
    // Ctrl+click on two rows: a selection of rows, which must follow its rows
    // (to the foot in one order, back to the head in the other).
    ASSERT_TRUE(test::FocusInWindow(&view()));
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, CellCentre(ccArtist, 1));
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(ccArtist, 2));
    ASSERT_TRUE(sg().hasRowSelection());
    const std::vector<std::string> chosen = {"Jazz Cat", "Rock & Roll Band"};
    ASSERT_EQ(selectedArtists(), chosen);

    // Ascending order is Blues, Jazz, Rock, so the chosen pair moves from rows 1 and 2 to rows 2
    // and 3. The descending click brings it back to rows 1 and 2.
    const std::vector<std::string> ascending = clickHeader(ccArtist);
    EXPECT_EQ(sg().cell(ccArtist, 1), "Blues & Co");
    EXPECT_EQ(selectedArtists(), chosen);
    const std::vector<std::string> descending = clickHeader(ccArtist);
    EXPECT_EQ(sg().cell(ccArtist, 1), "Rock & Roll Band");
    EXPECT_EQ(view().horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(selectedArtists(), chosen);
    // Compares the notices in sequence as well as in content, so an extra or reordered signal in
    // either direction fails.
    EXPECT_EQ(descending, ascending);
    // Model rows count from 0 without the header, so 0-2 are grid rows 1 to 3. They must be
    // reported once as a whole.
    EXPECT_EQ(std::count(ascending.begin(), ascending.end(), "dataChanged rows 0-2"), 1);
}

TEST_F(CatalogEditingGui, ResizingAColumnOrCuttingMarksTheCatalogUnsaved) {
    view().horizontalHeader()->resizeSection(ccArtist, 210);
    EXPECT_EQ(sg().columnWidth(ccArtist), 210);
    EXPECT_FALSE(CatalogSaved);
    // Set back by hand, otherwise the check after the cut would pass because of the resize. The
    // fixture writes no title, so cutting this cell counts as a change even without text in it.
    CatalogSaved = true;
    sg().setSelection({ccTitle, 1, ccTitle, 1});
    frmMain->mCutClick();
    EXPECT_FALSE(CatalogSaved);
}

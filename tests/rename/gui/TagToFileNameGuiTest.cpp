/*
 * Exercises the Tag to File Name window: listing files from the catalog or from disk, previewing
 * names from a template, renaming, editing by hand, case and text commands, pop-ups and closing.
 * The window keeps file names in one grid and tags in another, and row n of both must describe the
 * same file, so many tests check the two together. The window is a global, so the fixture puts its
 * options and grids in a known state before each test, and it makes real tagged files in a
 * temporary folder. Some tests call the handlers directly, while others send keys and clicks
 * through the shown window, where focus can decide which grid a command takes.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <filesystem>
#include <functional>

#include "GridColumn.h"
#include "GridPopupClick.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TempTree.h"
#include "TypeThroughWindow.h"
#include "VorbisFixtures.h"
#include "app/Main.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/SafeFile.h"
#include "platform/gui/GridView.h"
#include "player/gui/Player.h"
#include "player/gui/PlaylistPane.h"
#include "rename/gui/TagToFileName.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"
#include "texttools/gui/AddSymbols.h"

namespace sv {
namespace {

// Twelve tagged files, six MP3 and six FLAC, listed in a catalog whose rows are all selected.
struct TagToFileName : test::ProgramTest {
    TempTree tree{"tagfname"};
    TfrmTagFName* window = nullptr;

    // The window pointer is read only after the base set-up has run. The options and the Filtered
    // flag are global state that another test could have changed, so each one the tests depend on
    // is set here.
    void SetUp() override {
        ProgramTest::SetUp();
        window = frmTagFName;
        window->cbReadID3v1->setChecked(false);
        window->cbReadID3v2->setChecked(false);
        window->cbShowColor->setChecked(true);
        window->cbRefreshInCatalog->setChecked(true);
        window->Item("mDelSpacesAuto")->setChecked(true);
        EmptyTagFNameGrids(window->sg, window->sgTmp);
        Filtered = false;
    }

    // Odd numbers give an MP3 with an ID3v2 tag, even ones a FLAC with native tags: 1 makes
    // file1.mp3 titled "Song 1", 2 makes file2.flac titled "Song 2". The copy throws when the path
    // exists, so a number can be used again only after its file is removed.
    std::string MakeFile(int n) {
        const bool mp3 = n % 2 == 1;
        const std::string source = mp3 ? std::string(SV_TEST_FIXTURES) + "/mp3/mpeg1-cbr128.mp3"
                                       : std::string(SV_TEST_FIXTURES) + "/vorbis/tags.flac";
        const std::string path = tree.path("file" + std::to_string(n) + (mp3 ? ".mp3" : ".flac"));
        std::filesystem::copy_file(source, path);
        StructTags tags;
        ResetTags(tags);
        tags.Artist = "Band";
        tags.Title = "Song " + std::to_string(n);
        tags.Track = std::to_string(n);
        WriteFileTags(path, mp3 ? twkID3v2 : twkNative, false, tags);
        return path;
    }

    // Numbering starts at 1 so that file n sits in catalog row n, below the header row; the tests
    // use one row number for the file, the catalog and the window.
    void ListInCatalog(int files) {
        std::vector<std::string> paths;
        for (int n = 1; n <= files; ++n) paths.push_back(MakeFile(n));
        test::ListFilesInCatalog(paths);
    }

    std::string Status(int row) { return window->sg.cell(rcStatus, row); }
};

TEST_F(TagToFileName, PreviewAndRenameTwelveFilesFromTheCatalog) {
    EXPECT_TRUE(frmMain->Item("mTagFName")->isEnabled());
    ListInCatalog(12);
    window->OpenFromCatalog();
    // Header row 0 plus twelve files.
    ASSERT_EQ(window->sg.rowCount(), 13);
    EXPECT_EQ(window->sgTmp.cell(tfTitle, 2), "Song 2");
    EXPECT_EQ(window->sg.cell(rcCatalogRow, 12), "12");

    // The target of row 5 is taken by a file outside the list.
    tree.file("5 - Band - Song 5.mp3", "someone else's");
    // Row 5 becomes "5 - Band - Song 5.mp3", the name just taken on disk. The template holds no
    // extension; each row keeps that of its own file.
    window->Edit->setEditText("%TRACK - %ARTIST - %TITLE");
    window->mPreViewClick();
    EXPECT_EQ(window->sg.cell(rcNewName, 1), "1 - Band - Song 1.mp3");
    EXPECT_EQ(window->sg.cell(rcNewName, 2), "2 - Band - Song 2.flac");
    EXPECT_EQ(Status(1), "OK");
    EXPECT_EQ(Status(5), "File Already Exist");
    EXPECT_EQ(window->sg.rowColor(5), window->Colors().error);
    // One clashing row does not block renaming the others.
    EXPECT_TRUE(window->btnRename->isEnabled());

    // Set to true first, so that finding it false afterwards shows the rename marked the catalog
    // as changed.
    CatalogSaved = true;
    window->mRenameClick();
    for (int row = 1; row <= 12; ++row) {
        const std::string newName = window->sg.cell(rcNewName, row);
        if (row == 5) {
            EXPECT_EQ(Status(row), "File Already Exist");
            EXPECT_EQ(frmMain->CatalogView().cell(ccFileName, row), "file5.mp3");
            // The unchanged content shows that the file in the way was not overwritten.
            EXPECT_EQ(platform::readWholeFile(tree.path(newName)), "someone else's");
            continue;
        }
        EXPECT_EQ(Status(row), "Renamed") << row;
        EXPECT_TRUE(std::filesystem::exists(tree.path(newName))) << newName;
        EXPECT_EQ(frmMain->CatalogView().cell(ccFileName, row), newName);
        // The view and the master list are separate grids, and both have to follow the rename;
        // Filtered is false, and the same row number serves for both.
        EXPECT_EQ(frmMain->CatalogMaster().cell(ccFileName, row), newName);
    }
    EXPECT_FALSE(CatalogSaved);
    EXPECT_TRUE(ExplorerOutdated);
    EXPECT_FALSE(std::filesystem::exists(tree.path("file1.mp3")));

    // Saved and opened again, every row names a file that is there.
    const std::string catalog = tree.path("renamed.svl");
    WriteCatalogView(frmMain->CatalogView(), catalog);
    platform::StringGrid reopened(CatalogFileColumnCount, 2);
    ReadCatalogFile(reopened, catalog);
    ASSERT_EQ(reopened.rowCount(), 13);
    // Row 5 counts as well: it still names file5.mp3, which was left where it was.
    for (int row = 1; row < reopened.rowCount(); ++row)
        EXPECT_TRUE(std::filesystem::exists(reopened.cell(ccFilePath, row) + reopened.cell(ccFileName, row)));
}

// The file-name grid gives the rows when it has the focus; otherwise the tag grid does.
TEST_F(TagToFileName, RemoveItemsTakesTheSelectedRowsFromBothGrids) {
    window->AddFiles({MakeFile(1), MakeFile(2), MakeFile(3), MakeFile(4)});
    // The two selections differ on purpose. Without focus on the name grid, row 1 of the tag grid
    // must go and row 4 stay.
    window->sg.setSelection({0, 4, 0, 4});
    window->sgTmp.setSelection({0, 1, 0, 1});
    window->mDelRowClick();
    ASSERT_EQ(window->sg.rowCount(), 4);
    EXPECT_EQ(window->sg.cell(rcOldName, 1), "file2.flac");
    EXPECT_EQ(window->sgTmp.cell(tfTitle, 1), "Song 2");

    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    window->sgView->setFocus();
    ASSERT_TRUE(window->sgView->hasFocus());
    // The rows now hold files 2, 3 and 4. Taking rows 1 and 2 leaves file4.flac, whereas following
    // the tag grid's selection would have removed exactly that one.
    window->sg.setSelection({0, 1, 0, 2});
    window->sgTmp.setSelection({0, 3, 0, 3});
    window->mDelRowClick();
    ASSERT_EQ(window->sg.rowCount(), 2);
    EXPECT_EQ(window->sg.cell(rcOldName, 1), "file4.flac");
    EXPECT_EQ(window->sgTmp.cell(tfTitle, 1), "Song 4");
    window->sg.setSelection({0, 1, 0, 1});
    // Removing the last file leaves the header and one blank row, so the row count stays at 2 and
    // only the cells show that the list is empty.
    window->mDelRowClick();
    EXPECT_EQ(window->sg.rowCount(), 2);
    EXPECT_EQ(window->sgTmp.rowCount(), 2);
    EXPECT_EQ(window->sg.cell(rcOldName, 1), "");
}

TEST_F(TagToFileName, CounterTemplateReadsTheFilesWhenAsked) {
    ListInCatalog(3);
    window->cbReadID3v2->setChecked(true);
    window->OpenFromCatalog();
    EXPECT_EQ(window->sgTmp.cell(tfTrack, 3), "3");
    // The counter rises by one from row to row, giving 1 and 2, across both file types.
    window->Edit->setEditText("%#[1,1,1] %TITLE");
    window->mPreViewClick();
    EXPECT_EQ(window->sg.cell(rcNewName, 1), "1 Song 1.mp3");
    EXPECT_EQ(window->sg.cell(rcNewName, 2), "2 Song 2.flac");
}

TEST_F(TagToFileName, AddFilesSkipsListedOnesAndRemoveLeavesOneEmptyRow) {
    const std::string a = MakeFile(1);
    const std::string b = MakeFile(2);
    window->AddFiles({a, b});
    EXPECT_EQ(window->sg.rowCount(), 3);
    EXPECT_EQ(window->sg.cell(rcCatalogRow, 1), "");
    const size_t asked = script().asked().size();
    // The only file offered is listed already, which brings one warning and no new row.
    window->AddFiles({a});
    ASSERT_EQ(script().asked().size(), asked + 1);
    EXPECT_EQ(script().asked().back().text, "File Already Exist in List");
    EXPECT_EQ(window->sg.rowCount(), 3);

    // Both rows are selected in the tag grid, and its own remove command must empty the name grid
    // too.
    window->sgTmp.setSelection({0, 1, 0, 2});
    window->pDelRowID3Click();
    EXPECT_EQ(window->sg.rowCount(), 2);
    EXPECT_EQ(window->sgTmp.rowCount(), 2);
    EXPECT_EQ(window->sg.cell(rcOldName, 1), "");
    // The blank row that remains is not counted as an item.
    EXPECT_EQ(window->findChild<QLabel*>("StatusBar0")->text(), "0 of 0 Items selected");
}

TEST_F(TagToFileName, HandEditsCaseCommandsAndTemplates) {
    window->AddFiles({MakeFile(1), MakeFile(2)});
    window->Edit->setEditText("%TITLE");
    window->mPreViewClick();
    // Writing the cell directly bypasses the cell editor, so the name before the edit is stored by
    // hand ahead of sgEditingDone.
    window->NameBeforeEdit = window->sg.cell(rcNewName, 1);
    // The preview already gave row 2 this very name.
    window->sg.setCell(rcNewName, 1, "Song 2.flac");
    window->sgEditingDone(1);
    EXPECT_EQ(Status(1), "Repeating");
    // An extension with nothing before it is no file name.
    window->sg.setCell(rcNewName, 1, ".mp3");
    window->sgEditingDone(1);
    EXPECT_EQ(Status(1), "Invalid Name");
    window->sg.setCell(rcNewName, 1, "my song.mp3");
    window->sgEditingDone(1);
    EXPECT_EQ(Status(1), "By Hand");

    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    window->sgView->setFocus();
    ASSERT_TRUE(window->sgView->hasFocus());
    // The selection lies in the old-name column, yet the case commands below must change the new
    // name of that row.
    window->sg.setSelection({rcOldName, 1, rcOldName, 1});
    window->sg.setCell(rcNewName, 1, "My Song.MP3");
    window->CaseCommandClick(CaseCommand::Lower);  // acts on the names, as the other case commands do
    // Only the part before the extension is converted; "MP3" stays as typed.
    EXPECT_EQ(window->sg.cell(rcNewName, 1), "my song.MP3");
    window->CaseCommandClick(CaseCommand::Upper);
    EXPECT_EQ(window->sg.cell(rcNewName, 1), "MY SONG.MP3");
    // The case command checks the row again, so its "By Hand" status gives way to "OK".
    EXPECT_EQ(Status(1), "OK");

    // Typed into the cell editor: the hand-edit check, not the checks of a paste.
    // F2 opens the cell editor; the keys go through the window to the focus.
    window->sg.setSelection({rcNewName, 2, rcNewName, 2});
    ASSERT_TRUE(test::FocusInWindow(window->sgView));
    ASSERT_TRUE(test::KeyThroughWindow(window->sgView, Qt::Key_F2));
    // The item view creates the editor as a child of its viewport when editing starts, so finding
    // one proves that F2 opened it.
    auto* editor = window->sgView->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(test::TypeThroughWindow(editor, "x.mp3"));
    ASSERT_TRUE(test::KeyThroughWindow(editor, Qt::Key_Return));
    // The delegate commits from the event queue.
    QApplication::processEvents();
    EXPECT_EQ(window->sg.cell(rcNewName, 2), "x.mp3");
    EXPECT_EQ(Status(2), "By Hand");
    EXPECT_EQ(window->sg.rowColor(2), window->Colors().success);
    window->hide();

    window->Edit->clear();
    window->Edit->setEditText("%ARTIST");
    window->btnAddTemplateClick();
    // Differs from the stored template only in letter case, so it must not be added as a second
    // entry.
    window->Edit->setEditText("%artist");
    window->btnAddTemplateClick();
    EXPECT_EQ(window->Edit->count(), 1);
    // The placeholder goes in at the cursor; from position 0 it lands before the existing text,
    // with " - " put between the two.
    window->Edit->lineEdit()->setCursorPosition(0);
    window->PlaceholderClick("%TRACK");
    EXPECT_EQ(window->Edit->currentText(), "%TRACK - %artist");
    // ID3v1 has no composer field, so that placeholder is disabled while the artist one stays
    // usable.
    window->cbReadID3v1->setChecked(true);
    EXPECT_FALSE(window->findChild<QLabel*>("lblComposer")->isEnabled());
    EXPECT_TRUE(window->findChild<QLabel*>("lblArtist")->isEnabled());
    window->cbReadID3v1->setChecked(false);
    // The text "%TRACK - %artist" is not a stored template, so the single entry survives and only
    // the edit field is emptied.
    window->btnDelTemplateClick();
    EXPECT_EQ(window->Edit->count(), 1);
    EXPECT_EQ(window->Edit->currentText(), "");
}

TEST_F(TagToFileName, TextToolsEditTheNamesOfTheSelectedRowsAndCheckOnlyThem) {
    window->AddFiles({MakeFile(1), MakeFile(2), MakeFile(3)});
    window->Edit->setEditText("%TITLE");
    window->mPreViewClick();
    // Row 3 is given the "By Hand" status as a marker: if the tool checked every row instead of
    // the selected ones, the status would not survive.
    window->NameBeforeEdit = window->sg.cell(rcNewName, 3);
    window->sg.setCell(rcNewName, 3, "typed.mp3");
    window->sgEditingDone(3);
    ASSERT_EQ(Status(3), "By Hand");

    // Rows 1 and 2, from the old name across to the status. Only the new names may change, which
    // the check of the old name below confirms.
    window->sg.setSelection({rcOldName, 1, rcStatus, 2});
    // Tells the tool which grid to edit: 1 for the file names here, 0 for the tags further down.
    window->sgTag = 1;
    frmSymbAdd->TextToolTarget = ttTagFName;
    frmSymbAdd->edSymbols->setText("01 ");
    frmSymbAdd->rbAddToStart->setChecked(true);
    window->holdChecks = true;  // as the Add Symbols command holds them while its dialog is up
    frmSymbAdd->btnAddClick();
    window->holdChecks = false;
    EXPECT_EQ(window->sg.cell(rcNewName, 1), "01 Song 1.mp3");
    EXPECT_EQ(window->sg.cell(rcNewName, 2), "01 Song 2.flac");
    EXPECT_EQ(window->sg.cell(rcOldName, 1), "file1.mp3");
    EXPECT_EQ(Status(1), "OK");
    EXPECT_EQ(Status(3), "By Hand");

    window->sgTag = 0;
    // The range runs from the artist to the bitrate column, so it covers both a tag that can be
    // edited and a property of the audio that must be left alone.
    window->sgTmp.setSelection({tfArtist, 1, patBitrate, 1});
    frmSymbAdd->btnAddClick();
    EXPECT_EQ(window->sgTmp.cell(tfArtist, 1), "01 Band");
    // Searching backwards from position 0 can match only at the very start, so npos means that the
    // prefix was not added.
    EXPECT_EQ(window->sgTmp.cell(patBitrate, 1).rfind("01 ", 0), std::string::npos);
}

TEST_F(TagToFileName, CancelKeepsTheRowsReadSoFarInBothGrids) {
    std::vector<std::string> files;
    for (int n = 1; n <= 40; ++n) files.push_back(tree.file("f" + std::to_string(n) + ".mp3", "x"));
    // Has to exist before AddFiles starts, because the cancel click is queued from within the
    // running job once it reaches 10 percent.
    const test::AtPercent cancel(10, [] { test::QueueCancelClick(); });
    window->AddFiles(files);
    EXPECT_TRUE(cancel.fired());
    // More than two rows means that at least two files were read; all forty would give 41 rows, so
    // a smaller count shows that the job stopped early.
    EXPECT_GT(window->sg.rowCount(), 2);
    EXPECT_LT(window->sg.rowCount(), 41);
    // Stopping between the two grids would leave a name without its tags.
    EXPECT_EQ(window->sgTmp.rowCount(), window->sg.rowCount());
    // Cancel after the end reaches no worker.
    window->TerminateTagJob();
}

TEST_F(TagToFileName, ClosingEmptiesTheGridsAndKeepsTheTemplate) {
    window->AddFiles({MakeFile(1)});
    window->Edit->setEditText("%TITLE");
    window->reject();
    // Header and one blank row, the same empty state that removing every row leaves.
    EXPECT_EQ(window->sg.rowCount(), 2);
    EXPECT_EQ(window->sg.cell(rcOldName, 1), "");
    EXPECT_EQ(window->Edit->currentText(), "%TITLE");
    EXPECT_FALSE(window->btnRename->isEnabled());
}

TEST_F(TagToFileName, EachPopupConvertsTheCaseOfItsOwnGrid) {
    window->AddFiles({MakeFile(1), MakeFile(2), MakeFile(3)});
    window->Edit->setEditText("%ARTIST %TITLE");
    window->mPreViewClick();
    // The tag grid has to be on screen, as its pop-up is opened by a real click further down.
    window->cbShowTags->setChecked(true);
    // Keeps the extensions out of the conversion, hence "BAND SONG 1.mp3" and not "BAND SONG
    // 1.MP3".
    window->Item("mApplyToExt")->setChecked(false);
    ASSERT_TRUE(test::ShowInFront(window));

    // The file names' pop-up converts the New File Names of the selected rows, not their tags.
    ASSERT_TRUE(test::ClickGridPopupItem(window->sgView, rcNewName, 1, 2, "pSymbCase", "pCaseUpper"));
    EXPECT_EQ(window->sg.cell(rcNewName, 1), "BAND SONG 1.mp3");
    EXPECT_EQ(window->sg.cell(rcNewName, 2), "BAND SONG 2.flac");
    EXPECT_EQ(window->sg.cell(rcNewName, 3), "Band Song 3.mp3");
    EXPECT_EQ(window->sgTmp.cell(tfArtist, 1), "Band");
    EXPECT_EQ(Status(1), "OK");

    // The tags' pop-up converts the selected tag cells, though the names were last in use.
    ASSERT_TRUE(test::ClickGridPopupItem(window->sgTmpView, tfTitle, 2, 3, "pSymbCaseTag", "pCaseLowerTag"));
    EXPECT_EQ(window->sgTmp.cell(tfTitle, 1), "Song 1");
    EXPECT_EQ(window->sgTmp.cell(tfTitle, 2), "song 2");
    EXPECT_EQ(window->sgTmp.cell(tfTitle, 3), "song 3");
    EXPECT_EQ(window->sgTmp.cell(tfArtist, 2), "Band");
    EXPECT_EQ(window->sg.cell(rcNewName, 2), "BAND SONG 2.flac");

    // Run on the upper-case result from above: "BAND SONG 1" keeps only its first letter large and
    // becomes "Band song 1".
    ASSERT_TRUE(test::ClickGridPopupItem(window->sgView, rcNewName, 1, 1, "pSymbCase", "pCaseFirstWordBig"));
    EXPECT_EQ(window->sg.cell(rcNewName, 1), "Band song 1.mp3");
    window->reject();
}

TEST_F(TagToFileName, HostsThePlayerPanelAboveTheStatusBarWhileShown) {
    // There is a single panel, owned by the main window and moved between windows, so the window
    // it belongs to shows who hosts it.
    QWidget* panel = frmMain->PlayerPanel();
    writeSettingBool(*RegIni, Setting::PlayerAlwaysShow, true);
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(panel->window(), window);
    EXPECT_TRUE(panel->isVisible());
    const auto* status = window->findChild<QStatusBar*>("AdvStatusBar");
    // Both positions are compared in window coordinates: the panel's bottom edge may touch the
    // status bar's top but not pass it, and its top must not lie above the file-name grid.
    EXPECT_LE(panel->mapTo(window, QPoint(0, panel->height())).y(), status->y());
    EXPECT_GE(panel->mapTo(window, QPoint(0, 0)).y(), window->sgView->mapTo(window, QPoint(0, 0)).y());
    window->reject();
    // Closing has to hand the panel back, or the main window would be left without it.
    EXPECT_EQ(panel->window(), frmMain);

    // With the setting off, showing the window must leave the panel where it is.
    writeSettingBool(*RegIni, Setting::PlayerAlwaysShow, false);
    window->show();
    EXPECT_EQ(panel->window(), frmMain);
    window->reject();
}

// Rows picked apart in either grid: every command on the selection takes
// those rows and leaves the row between them alone.
TEST_F(TagToFileName, EveryCommandActsOnTheRowsPickedApartAlone) {
    window->cbShowTags->setChecked(true);
    const platform::StringGrid& playlist = BuiltInPlayer->sgPlaylist;
    using Cells = std::vector<std::string>;
    // One entry of the table: a name for failure messages, the grid to pick rows in, the action,
    // and the check of its result. The check receives the file paths, as the playlist entries are
    // compared with them.
    struct Command {
        const char* name;
        bool tagGrid;
        std::function<testing::AssertionResult(platform::GridView* view)> run;
        std::function<void(const std::vector<std::string>& files)> check;
    };
    // The file-name grid's File Path, the tag grid's Title: each in view beside the other grid.
    const auto columnOf = [&](const platform::GridView* view) {
        return view == window->sgTmpView ? int{tfTitle} : int{rcFilePath};
    };
    // Builds an action to be run later, once the rows are picked. It clicks in row 3, which is one
    // of the picked rows, so the pop-up opens on the selection.
    const auto popup = [&](const char* sub, const char* item) {
        // The column helper is captured by reference and outlives the table; the two names are
        // copied, since they are parameters of a call that has ended by the time this runs.
        return [&columnOf, sub, item](platform::GridView* view) {
            return test::ClickPopupItemAt(view, columnOf(view), 3, sub, item);
        };
    };
    const auto removed = [&](const std::vector<std::string>&) {
        EXPECT_EQ(test::ColumnCells(window->sg, rcOldName), Cells{"file2.flac"});
        EXPECT_EQ(test::ColumnCells(window->sgTmp, tfTitle), Cells{"Song 2"});
    };
    // Clearing empties the cells but keeps the rows, so three titles are still expected, with the
    // middle one untouched.
    const auto cleared = [&](const std::vector<std::string>&) {
        // The inner parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(test::ColumnCells(window->sgTmp, tfTitle), (Cells{"", "Song 2", ""}));
    };
    const auto played = [&](const std::vector<std::string>& files) {
        // The paths count from 0 and the rows from 1, so rows 1 and 3 are files[0] and files[2].
        EXPECT_EQ(test::ColumnCells(playlist, plcFileName), (Cells{files[0], files[2]}));
    };
    const Command commands[] = {
        {"Remove Items", false, popup(nullptr, "pDelRow"), removed},
        {"Remove Items of the tag grid", true, popup(nullptr, "pDelRowID3"), removed},
        {"Delete in the tag grid", true,
         [](platform::GridView* view) { return test::KeyThroughWindow(view, Qt::Key_Delete); }, cleared},
        {"Clear Selected of the tag grid", true, popup(nullptr, "pClearID3"), cleared},
        {"Internal Player, Add to Playlist", false, popup("pIntPlayer", "pAddInt"), played},
        {"Internal Player of the tag grid", true, popup("pIntPlayer2", "pAddInt2"), played},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        EmptyTagFNameGrids(window->sg, window->sgTmp);
        const std::vector<std::string> files = {MakeFile(1), MakeFile(2), MakeFile(3)};
        window->AddFiles(files);
        // Each command needs an empty playlist, or files added by an earlier one would still be in
        // the list that is compared.
        PlaylistPane->btnNewClick();
        ASSERT_TRUE(test::ShowInFront(window));
        platform::GridView* view = command.tagGrid ? window->sgTmpView : window->sgView;
        // Leaves row 2 unpicked between the others; a command that took the whole span from first
        // to last would fail its check.
        ASSERT_TRUE(test::PickRowsThroughWindow(view, columnOf(view), {1, 3}));
        EXPECT_EQ(window->findChild<QLabel*>("StatusBar0")->text(), "2 of 3 Items selected");
        ASSERT_TRUE(command.run(view));
        command.check(files);
        window->hide();
        // The next round makes files with the same names, and copying onto an existing file
        // throws.
        for (const std::string& file : files) std::filesystem::remove(file);
    }
}

// A placeholder clicked in the shown window goes into the template as it
// reads: its label underlines no letter, as its description takes no focus.
TEST_F(TagToFileName, AClickedPlaceholderGoesIntoTheTemplateAsItReads) {
    window->show();
    ASSERT_TRUE(test::WaitForExposed(window));
    // Emptied first, so that the clicked placeholder is the whole template, with no separator or
    // older text around it.
    window->Edit->setEditText(QString());
    QLabel* artist = window->findChild<QLabel*>("lblArtist");
    ASSERT_NE(artist, nullptr);
    // A real click on the label, unlike the direct PlaceholderClick call used elsewhere, also
    // covers the way from the label to the template.
    ASSERT_TRUE(test::ClickThroughWindow(artist));
    EXPECT_EQ(window->Edit->currentText().toStdString(), "%ARTIST");
    // Qt marks an underlined letter with an ampersand in the text, so one would show up in this
    // comparison.
    EXPECT_EQ(artist->text().toStdString(), "%ARTIST");
    window->hide();
}

}  // namespace
}  // namespace sv

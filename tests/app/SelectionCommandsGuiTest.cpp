// The main window's commands on the selected files, on the catalog page and on
// the explorer page, over a filtered and an unfiltered view of real files.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "DragWatch.h"
#include "FormatFixtures.h"
#include "GridColumn.h"
#include "GridPopupClick.h"
#include "JobFiles.h"
#include "ProgramHome.h"
#include "ReadTags.h"
#include "WaitFor.h"
#include "WinampHandOff.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/Groups.h"
#include "exchange/FindSearch.h"
#include "exchange/gui/CopyMove.h"
#include "exchange/gui/Find.h"
#include "formats/dispatch/FileDispatch.h"
#include "player/gui/Player.h"
#include "player/gui/PlaylistPane.h"
#include "rename/RenameStatus.h"
#include "rename/gui/TagToFileName.h"
#include "tagedit/TagEditColumns.h"
#include "tagedit/gui/TagEditor.h"

using namespace sv;
using platform::DialogAnswer;
using platform::DialogKind;

namespace {

enum class Page { Catalog, Explorer };
enum class View { Unfiltered, Filtered };

struct Case {
    Page page;
    View view;
};

std::string Name(const Case& c) {
    return std::string(c.page == Page::Catalog ? "catalog page" : "explorer page") +
           (c.view == View::Filtered ? ", filtered" : ", unfiltered");
}

// The tests that loop over these cases do so within one test body, so grids, open page and trash
// carry over from case to case and have to be reset at the top of the loop.
const Case AllCases[] = {{Page::Catalog, View::Unfiltered},
                         {Page::Catalog, View::Filtered},
                         {Page::Explorer, View::Unfiltered},
                         {Page::Explorer, View::Filtered}};

// Runs menu commands on a catalog of five real files. sg() is the grid the user sees and sgtmp()
// the master with all the rows; in a filtered view their row numbers differ and ccMasterRow links
// one to the other. A test makes the catalog, selects on one of the pages, triggers an item, then
// compares Files() of both grids with the disk.
class SelectionCommands : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Some tests read CatalogSaved after a command, and an automatic save could change it
        // behind them.
        frmMain->Item("mAutosave")->setChecked(false);
        // The trash of this test is the home's own: same file system, private folder.
        const char* home = std::getenv("HOME");
        // Copied into a string before setenv, which may invalidate the pointer that getenv gave.
        // An empty optional records that HOME was not set at all, so that TearDown unsets it.
        savedHome_ = home ? std::optional<std::string>(home) : std::nullopt;
        setenv("HOME", this->home().root().c_str(), 1);
        music_ = this->home().tree().folder("music");
    }
    void TearDown() override {
        // The environment belongs to the whole process: if HOME were not put back, later tests
        // would inherit the folder of this one.
        if (savedHome_)
            setenv("HOME", savedHome_->c_str(), 1);
        else
            unsetenv("HOME");
        ProgramTest::TearDown();
    }

    platform::StringGrid& sg() { return frmMain->CatalogView(); }
    platform::StringGrid& sgtmp() { return frmMain->CatalogMaster(); }

    // Master rows 1..n: music/a/1.ape, music/a/2.ape, music/b/3.ape, music/b/4.ape,
    // music/c/5.ape, each a file on disk; MPEG audio files "1.mp3" and so on when asked.
    void MakeCatalog(View view, const std::string& extension = "ape") {
        const char* files[] = {"a/1", "a/2", "b/3", "b/4", "c/5"};
        // The mp3 files get MPEG frames because the rating command is run on them; any other
        // extension gets the sample audio.
        const std::string audio = extension == "mp3" ? test::mpegFrames(40) : test::SampleAudio('a');
        sg().setColCount(CatalogMasterColumnCount);
        // Cutting down to the header first discards the rows of the case before. The loop below
        // fills just three columns, so marks, ratings or links left in other columns would
        // otherwise live on.
        sg().setRowCount(1);
        sg().setRowCount(static_cast<int>(std::size(files)) + 1);
        int row = 1;
        for (const char* file : files) {
            const std::filesystem::path path =
                home().tree().file(std::string("music/") + file + "." + extension, audio);
            // The path column ends in a slash, so path and name joined give the full file name;
            // Files() relies on this.
            sg().setCell(ccFilePath, row, path.parent_path().string() + "/");
            sg().setCell(ccFileName, row, path.filename().string());
            sg().setCell(ccArtist, row, "Artist " + std::to_string(row));
            ++row;
        }
        // The master has to take its copy while the view still holds all five rows, because the
        // filtered view is then filled from the master.
        CopyCatalogToMaster(sg(), sgtmp());
        Filtered = false;
        if (view == View::Filtered) {
            // The view shows master rows 2, 3, 4 and 5: view row r is master row r + 1.
            const int shown[] = {2, 3, 4, 5};
            FillFilteredView(sg(), sgtmp(), shown);
            Filtered = true;
        }
        // The explorer page may still list the catalog of the case before; the flag says that it
        // no longer fits the rows just made.
        ExplorerOutdated = true;
        frmMain->RefreshCatalogStatus();
    }

    QListWidget* Explorer() { return test::Child<QListWidget>(frmMain, "lvExplorer"); }
    QComboBox* Address() { return test::Child<QComboBox>(frmMain, "cbAddress"); }

    void ShowExplorer() {
        frmMain->Item("mCatExplorer")->trigger();
        frmMain->FillExplorerView(music_, {});
    }
    // Selects the explorer items of these captions in the folder `sub` of music/.
    void SelectExplorerItems(const std::string& sub, const std::vector<std::string>& captions) {
        // An empty `sub` means music/ itself. music_ ends in a slash, so a name can be appended to
        // it directly.
        frmMain->FillExplorerView(sub.empty() ? music_ : music_ + sub + "/", {});
        Explorer()->clearSelection();
        for (const std::string& caption : captions) {
            const auto found = Explorer()->findItems(QString::fromStdString(caption), Qt::MatchExactly);
            // A failed ASSERT leaves this helper only; the calling test goes on with whatever was
            // selected so far.
            ASSERT_EQ(found.size(), 1) << caption;
            found.front()->setSelected(true);
        }
    }
    // Selects the file `name` of folder `sub` on the page of the case.
    void SelectFile(Page page, const std::string& sub, const std::string& name) {
        if (page == Page::Explorer) {
            ShowExplorer();
            SelectExplorerItems(sub, {name});
            return;
        }
        // Searches the view by file name alone, which works because the five names differ across
        // the folders. In a filtered view 1.ape is not found and the helper fails.
        for (int row = 1; row < sg().rowCount(); ++row)
            if (sg().cell(ccFileName, row) == name) {
                sg().setSelection({0, row, 0, row});
                return;
            }
        FAIL() << name;
    }

    // Leaves both grids of the editor with the header and one blank row, so that a case expecting
    // an exact list of files does not meet those of the case before.
    static void EmptyTagEditor() {
        for (platform::StringGrid* grid : {&frmTagEdit->sg, &frmTagEdit->sgid3v1}) {
            grid->setRowCount(1);
            grid->setRowCount(2);
        }
    }

    std::string Path(const std::string& relative) const { return music_ + relative; }
    std::string TrashFile(const std::string& name) const {
        return home().root() + "data/Trash/files/" + name;
    }

    // Joins path and name of the data rows in grid order. An emptied catalog keeps one blank row,
    // so it gives a list with one empty string, not an empty list.
    static std::vector<std::string> Files(const platform::StringGrid& grid) {
        std::vector<std::string> files;
        for (int row = 1; row < grid.rowCount(); ++row)
            files.push_back(grid.cell(ccFilePath, row) + grid.cell(ccFileName, row));
        return files;
    }
    // Every view row of a filtered view links to the master row of its own file.
    void ExpectLinksHoldTheirFiles() {
        if (!Filtered)
            return;
        for (int row = 1; row < sg().rowCount(); ++row) {
            // stoi throws on an empty cell, so a view row without a link fails the test as well.
            const int master = std::stoi(sg().cell(ccMasterRow, row));
            // Has to stop here, as the next check reads the master at this row.
            ASSERT_LT(master, sgtmp().rowCount());
            EXPECT_EQ(sgtmp().cell(ccFileName, master), sg().cell(ccFileName, row)) << row;
        }
    }
    size_t Asked(DialogKind kind) const {
        size_t n = 0;
        for (const auto& request : home().script().asked()) n += request.kind == kind;
        return n;
    }

    std::string music_;
    std::optional<std::string> savedHome_;
};

}  // namespace

TEST_F(SelectionCommands, DeleteFileTrashesTheSelectedFileAndRemovesItsRowsOnEveryPageAndView) {
    for (const Case& c : AllCases) {
        SCOPED_TRACE(Name(c));
        // The trash may still hold the record of the 3.ape trashed in the case before, and a
        // second file of that name could then be stored under another name than TrashFile gives.
        std::filesystem::remove_all(home().root() + "data/Trash");
        // An explorer case leaves the main window on the other page, so the loop goes back to the
        // grid before the next catalog is made.
        frmMain->Item("mGridBrowser")->trigger();
        MakeCatalog(c.view);
        SelectFile(c.page, "b", "3.ape");
        // The answer is queued before the trigger, since the question is asked and answered while
        // the command runs.
        script().replyAnswer(DialogAnswer::Yes);

        frmMain->Item("mFileDel")->trigger();

        const platform::DialogRequest& question = script().asked().back();
        EXPECT_EQ(question.kind, DialogKind::YesNo);
        EXPECT_EQ(question.text, QStringLiteral("Move the selected file to the Trash?"));
        EXPECT_FALSE(std::filesystem::exists(Path("b/3.ape")));
        EXPECT_TRUE(std::filesystem::exists(TrashFile("3.ape")));
        for (const char* other : {"a/1.ape", "a/2.ape", "b/4.ape", "c/5.ape"})
            EXPECT_TRUE(std::filesystem::exists(Path(other))) << other;
        const std::vector<std::string> master{Path("a/1.ape"), Path("a/2.ape"), Path("b/4.ape"),
                                              Path("c/5.ape")};
        EXPECT_EQ(Files(sgtmp()), master);
        // The filtered view never held a/1.ape, the first entry of the master list, so its
        // expected files start at the second.
        EXPECT_EQ(Files(sg()), c.view == View::Filtered
                                   ? std::vector<std::string>(master.begin() + 1, master.end())
                                   : master);
        ExpectLinksHoldTheirFiles();
        // Losing rows makes the catalog differ from its saved state, even though the file itself
        // was dealt with on disk.
        EXPECT_FALSE(CatalogSaved);
        std::filesystem::rename(TrashFile("3.ape"), Path("b/3.ape"));
    }
}

TEST_F(SelectionCommands, DeleteFileAnsweredNoChangesNothing) {
    MakeCatalog(View::Unfiltered);
    sg().setSelection({0, 1, 0, 3});
    // Set by hand, so that the last check proves the refused command left the flag alone.
    CatalogSaved = true;
    script().replyAnswer(DialogAnswer::No);

    frmMain->Item("mFileDel")->trigger();

    EXPECT_EQ(script().asked().back().text, QStringLiteral("Move the 3 selected files to the Trash?"));
    // The header and the five files.
    EXPECT_EQ(sg().rowCount(), 6);
    EXPECT_TRUE(std::filesystem::exists(Path("a/1.ape")));
    EXPECT_TRUE(CatalogSaved);
}

TEST_F(SelectionCommands, DeleteFileKeepsTheRowsOfFilesTheTrashRefusedAndNamesThem) {
    MakeCatalog(View::Unfiltered);
    // The three selected rows go three ways: 1.ape is already missing, 2.ape can be trashed, and
    // 3.ape is locked and will be refused.
    std::filesystem::remove(Path("a/1.ape"));
    // A named object, so that the lock lasts until the command has run; a temporary would end with
    // this statement.
    const test::UnwritableFile lock(Path("b/3.ape"));
    if (!lock.ok())
        GTEST_SKIP() << "this file system cannot make a file unwritable";
    sg().setSelection({0, 1, 0, 3});
    script().replyAnswer(DialogAnswer::Yes);

    frmMain->Item("mFileDel")->trigger();

    // The missing file's row goes with the trashed one; the refused one stays.
    EXPECT_EQ(Files(sg()), (std::vector<std::string>{Path("b/3.ape"), Path("b/4.ape"), Path("c/5.ape")}));
    EXPECT_EQ(Files(sgtmp()), Files(sg()));
    EXPECT_TRUE(std::filesystem::exists(TrashFile("2.ape")));
    EXPECT_TRUE(std::filesystem::exists(Path("b/3.ape")));
    const platform::DialogRequest& message = script().asked().back();
    EXPECT_EQ(message.kind, DialogKind::Error);
    EXPECT_TRUE(message.text.contains(QString::fromStdString(Path("b/3.ape"))));
    // The message is for the refused file alone: naming a trashed one would tell the user that it
    // is still there.
    EXPECT_FALSE(message.text.contains(QString::fromStdString(Path("a/2.ape"))));
}

TEST_F(SelectionCommands, RemoveItemsReachesTheSelectedRowsOnEveryPageAndView) {
    for (const Case& c : AllCases) {
        SCOPED_TRACE(Name(c));
        frmMain->Item("mGridBrowser")->trigger();
        MakeCatalog(c.view);
        if (c.page == Page::Explorer) {
            ShowExplorer();
            // The folder item stands for the rows of both its files, so the explorer case loses
            // the same two rows as the catalog case.
            SelectExplorerItems("", {"b"});
        } else {
            // View rows of 3.ape and 4.ape.
            const int top = c.view == View::Filtered ? 2 : 3;
            sg().setSelection({0, top, 0, top + 1});
        }
        frmMain->Item("mRowsDel")->trigger();

        const std::vector<std::string> master{Path("a/1.ape"), Path("a/2.ape"), Path("c/5.ape")};
        EXPECT_EQ(Files(sgtmp()), master);
        EXPECT_EQ(Files(sg()), c.view == View::Filtered
                                   ? std::vector<std::string>(master.begin() + 1, master.end())
                                   : master);
        ExpectLinksHoldTheirFiles();
        // Removing rows never touches the files.
        EXPECT_TRUE(std::filesystem::exists(Path("b/3.ape")));
    }
}

TEST_F(SelectionCommands, RemovingEveryRowLeavesOneEmptyRowAndNoUndo) {
    MakeCatalog(View::Unfiltered);
    sg().setSelection({0, 1, 0, 1});
    // Clearing one row's cells makes an undo step. Without it the checks at the end would hold
    // even if removing rows left the undo list alone.
    frmMain->Item("mClearSel")->trigger();
    ASSERT_TRUE(sg().canUndo());
    sg().setSelection({0, 1, 0, 5});

    frmMain->Item("mRowsDel")->trigger();

    EXPECT_TRUE(IsCatalogEmpty(sg()));
    // The grid does not shrink to its header: one blank row stays below it, in the state that
    // IsCatalogEmpty recognises.
    EXPECT_EQ(sg().rowCount(), 2);
    EXPECT_TRUE(IsCatalogEmpty(sgtmp()));
    // The earlier step refers to a row that is gone, so undo has to be emptied and its button
    // turned off together with it.
    EXPECT_FALSE(sg().canUndo());
    EXPECT_FALSE(frmMain->Item("atbSGUndo")->isEnabled());
}

TEST_F(SelectionCommands, TheTagEditorGetsViewRowsOnEveryPageAndView) {
    frmTagEdit->mRefreshInCatalog->setChecked(true);
    for (const Case& c : AllCases) {
        SCOPED_TRACE(Name(c));
        frmMain->Item("mGridBrowser")->trigger();
        EmptyTagEditor();
        MakeCatalog(c.view);
        SelectFile(c.page, "b", "4.ape");

        frmMain->Item("mID3Edit")->trigger();

        ASSERT_EQ(frmTagEdit->ListedFiles(), std::vector<std::string>{Path("b/4.ape")});
        // 4.ape is master row 4 but view row 3 when filtered. The editor has to keep the view row:
        // a 4 would point at 5.ape in the filtered view.
        const int viewRow = c.view == View::Filtered ? 3 : 4;
        EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1CatalogRow, 1), std::to_string(viewRow));
        EXPECT_EQ(sg().cell(ccFileName, viewRow), "4.ape");
    }
}

TEST_F(SelectionCommands, TheTagEditorSkipsHeldMissingAndUnwritableFiles) {
    MakeCatalog(View::Unfiltered);
    home().tree().file("music/a/cover.vqf", "x");
    // Row 5 now names the vqf file in place of 5.ape, so one selection holds a kind of file that
    // the editor does not take.
    sg().setCell(ccFilePath, 5, Path("a/"));
    sg().setCell(ccFileName, 5, "cover.vqf");
    std::filesystem::remove(Path("a/2.ape"));
    // The first run puts 1.ape into the editor, so that the second run, over all five rows, meets
    // a file it already holds.
    sg().setSelection({0, 1, 0, 1});
    frmMain->Item("mID3Edit")->trigger();
    sg().setSelection({0, 1, 0, 5});

    frmMain->Item("mID3Edit")->trigger();

    // Of the five rows, 1.ape is listed once and not twice, 2.ape is missing on disk, 3.ape and
    // 4.ape are added, and cover.vqf is left out.
    EXPECT_EQ(frmTagEdit->ListedFiles(),
              (std::vector<std::string>{Path("a/1.ape"), Path("b/3.ape"), Path("b/4.ape")}));
}

TEST_F(SelectionCommands, RefreshChangedTagsWritesTheEditedCellsAndClearsTheMarksInBothGrids) {
    MakeCatalog(View::Filtered);
    // View row 2 is master row 3, music/b/3.ape; an edit marks both copies of the row.
    for (auto [grid, row] : {std::pair{&sg(), 2}, std::pair{&sgtmp(), 3}}) {
        grid->setCell(ccTitle, row, "Edited Title");
        grid->setCell(ccChanged, row, ChangedMark);
    }

    frmMain->Item("mTagsRefresh")->trigger();

    StructTags tags;
    ReadFileTags(Path("b/3.ape"), ".ape", irmMerged, tags);
    EXPECT_EQ(tags.Title, "Edited Title");
    // Only the title was edited, yet the artist is in the file too. The sample audio is the same
    // for all five files, so "Artist 3" can have come only from the row: the command writes more
    // than the edited cell.
    EXPECT_EQ(tags.Artist, "Artist 3");
    EXPECT_EQ(sg().cell(ccChanged, 2), "");
    EXPECT_EQ(sgtmp().cell(ccChanged, 3), "");
    // Row 2 carries no mark. The same tags object is read into again, so the empty title also
    // needs ReadFileTags to drop the one left from 3.ape.
    ReadFileTags(Path("a/2.ape"), ".ape", irmMerged, tags);
    EXPECT_EQ(tags.Title, "");
}

TEST_F(SelectionCommands, ExploreReportsAMissingFileAndFallsBackToTheFolder) {
    MakeCatalog(View::Unfiltered);
    std::filesystem::remove(Path("a/1.ape"));
    sg().setSelection({0, 1, 0, 1});
    frmMain->Item("mExplore")->trigger();
    // Taken by value, because the commands below add requests and a growing list could leave a
    // reference to an old entry dangling.
    const platform::DialogRequest missing = script().asked().back();
    EXPECT_EQ(missing.kind, DialogKind::Error);
    EXPECT_EQ(missing.text,
              QStringLiteral("File '%1' Not Found").arg(QString::fromStdString(Path("a/1.ape"))));

    // No file manager answers: the folder opens instead.
    sg().setSelection({0, 3, 0, 3});
    script().replyAnswer(DialogAnswer::Cancel);  // no file manager
    script().replyAnswer(DialogAnswer::Ok);      // a file browser shows the folder
    frmMain->Item("mExplore")->trigger();
    const auto& asked = script().asked();
    ASSERT_GE(asked.size(), 2u);
    // The order counts: the file manager is asked to show the file first, and only its refusal
    // leads to a browser for the folder.
    EXPECT_EQ(asked[asked.size() - 2].kind, DialogKind::FileManager);
    EXPECT_EQ(asked[asked.size() - 2].caption, QStringLiteral("ShowItems"));
    EXPECT_EQ(asked.back().kind, DialogKind::FileBrowser);
    EXPECT_EQ(asked.back().text, QUrl::fromLocalFile(QString::fromStdString(Path("b/"))).toString());
    // An error about a missing browser may arrive later through the event loop, as the next part
    // shows, so the check waits before it concludes that none came.
    QTest::qWait(50);
    EXPECT_EQ(asked.back().kind, DialogKind::FileBrowser);

    // Nothing can show the folder either: the user is told which browser is missing.
    frmMain->Item("mExplore")->trigger();
    ASSERT_TRUE(test::WaitFor([&] { return asked.back().kind == DialogKind::Error; }));
    EXPECT_EQ(asked.back().text, QStringLiteral("File 'xdg-open' Not Found"));
    EXPECT_EQ(asked.back().caption, QStringLiteral("Sonvela"));

    // One that answers is all there is.
    script().replyAnswer(DialogAnswer::Ok);
    const size_t before = asked.size();
    frmMain->Item("mExplore")->trigger();
    QTest::qWait(50);
    // Just one request more: once the file manager has answered, neither the folder nor an error
    // may follow, even after the wait.
    EXPECT_EQ(script().asked().size(), before + 1);
}

TEST_F(SelectionCommands, PropertiesShowOurOwnWindowWhenNoFileManagerAnswers) {
    MakeCatalog(View::Unfiltered);
    ShowExplorer();
    SelectExplorerItems("c", {"5.ape"});
    // With no reply queued the file manager does not answer, so the last two requests are the call
    // to it and then the program's own window.
    frmMain->Item("mElProp")->trigger();
    const auto& asked = script().asked();
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[asked.size() - 2].caption, QStringLiteral("ShowItemProperties"));
    EXPECT_EQ(asked[asked.size() - 2].text,
              QUrl::fromLocalFile(QString::fromStdString(Path("c/5.ape"))).toString());
    EXPECT_EQ(asked.back().kind, DialogKind::Modal);
    EXPECT_EQ(asked.back().caption, QStringLiteral("dlgFileProperties"));
}

TEST_F(SelectionCommands, CopyMoveNamesTheOneSelectedItemOrSeveral) {
    MakeCatalog(View::Filtered);
    // View row 2 is b/3.ape. A command that looked up row 2 in the master would name a/2.ape
    // instead.
    sg().setSelection({0, 2, 0, 2});
    frmMain->Item("mCopyMove")->trigger();
    EXPECT_EQ(frmCopyMove->edSource->text().toStdString(), Path("b/3.ape"));
    ShowExplorer();
    SelectExplorerItems("", {"b"});
    frmMain->Item("mCopyMove")->trigger();
    // A folder is named with its slash at the end, which tells it apart from a file.
    EXPECT_EQ(frmCopyMove->edSource->text().toStdString(), Path("b/"));
    SelectExplorerItems("", {"a", "b"});
    frmMain->Item("mCopyMove")->trigger();
    // Two items have no single path, so the field shows a placeholder.
    EXPECT_EQ(frmCopyMove->edSource->text(), QStringLiteral("<Multiple files>"));
}

TEST_F(SelectionCommands, TagToFileNameListsTheExplorerSelectionWithViewRows) {
    MakeCatalog(View::Filtered);
    ShowExplorer();
    SelectExplorerItems("", {"b", "c"});

    frmMain->Item("mTagFName")->trigger();

    const platform::StringGrid& names = frmTagFName->sg;
    // The header, two files from b/ and one from c/: the selected folders are opened out into
    // their files.
    ASSERT_EQ(names.rowCount(), 4);
    const char* expected[] = {"3.ape", "4.ape", "5.ape"};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(names.cell(rcOldName, row), expected[row - 1]);
        // View rows 2 to 4 hold them while master rows 3 to 5 do.
        EXPECT_EQ(names.cell(rcCatalogRow, row), std::to_string(row + 1));
    }
}

TEST_F(SelectionCommands, FindOpensTheResultsInTheTagEditorLinkedToTheRowsThatHoldThemNow) {
    MakeCatalog(View::Unfiltered);
    frmTagEdit->mRefreshInCatalog->setChecked(true);
    frmFind->ComboBox->setEditText(QStringLiteral("Artist 4"));
    frmFind->btnFindClick();
    // The find window notes the catalog row at the time of the search, and 4.ape is in row 4 then.
    ASSERT_EQ(frmFind->sg.cell(frcCatalogRow, 1), "4");
    // The catalog changes under the modeless find window.
    sg().setSelection({0, 1, 0, 1});
    // Removing row 1 moves 4.ape up to row 3, while the result was found at row 4.
    frmMain->Item("mRowsDel")->trigger();
    frmFind->sg.setSelection({0, 1, 0, 1});

    frmFind->pTagEditClick();

    ASSERT_EQ(frmTagEdit->ListedFiles(), std::vector<std::string>{Path("b/4.ape")});
    // The row has to be looked up afresh. The old 4 would now link the editor to 5.ape, and its
    // changes would land in the wrong row.
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1CatalogRow, 1), "3");
    EXPECT_EQ(sg().cell(ccFileName, 3), "4.ape");
}

TEST_F(SelectionCommands, WithTheFindWindowInFrontTheTagEditorTakesTheFoundRows) {
    MakeCatalog(View::Unfiltered);
    frmFind->ComboBox->setEditText(QStringLiteral("Artist 2"));
    frmFind->btnFindClick();
    frmFind->sg.setSelection({0, 1, 0, 1});
    // The catalog selects 5.ape and the find window 2.ape, so the file that gets listed tells
    // which of the two selections was used.
    sg().setSelection({0, 5, 0, 5});
    frmFind->show();
    frmFind->activateWindow();
    // Activation reaches the window as an event, so isActiveWindow means little until events have
    // been processed.
    QApplication::processEvents();
    if (!frmFind->isActiveWindow())
        GTEST_SKIP() << "this platform cannot bring a window to the front";

    frmMain->Item("mID3Edit")->trigger();

    EXPECT_EQ(frmTagEdit->ListedFiles(), std::vector<std::string>{Path("a/2.ape")});
}

// Rows picked apart in the catalog: every command on the selection takes those
// rows and leaves the row between them alone, in a filtered view as in an
// unfiltered one. A press with Ctrl held drags this grid's files out, and
// Ctrl+Space opens a cell's editor: the test gives the grid its rows picked.
TEST_F(SelectionCommands, EveryCommandActsOnTheRowsPickedApartAlone) {
    const test::WinampHandOff winamp(home().tree());
    const platform::StringGrid& playlist = BuiltInPlayer->sgPlaylist;
    platform::GridView* view = &frmMain->CatalogGridView();
    const auto stars = [](const std::string& file) { return test::ReadShownFile(file).tags.RatingStars; };
    using Picked = std::vector<std::string>;
    // `run` carries out the command through the window and reports whether it got that far;
    // `check` then compares the outcome with the picked files and with the file of the row between
    // them.
    struct Command {
        const char* name;
        std::function<testing::AssertionResult()> run;
        std::function<void(const Picked& picked, const std::string& between)> check;
    };
    // Builds a `run` that clicks a popup item at row 3. That is one of the two picked rows, so the
    // click lands inside the selection. A null menu is passed for items that are not in a submenu.
    const auto popup = [view](const char* menu, const char* item) {
        // Captured by value: the parameters are gone by the time the returned lambda is called.
        return [view, menu, item] { return test::ClickPopupItemAt(view, ccTitle, 3, menu, item); };
    };
    // Shared by the two lambdas of the drag entry: one fills it, the other compares it.
    std::vector<std::string> dragged;
    const Command commands[] = {
        {"Remove Items", popup(nullptr, "mRowsDel"),
         [&](const Picked& picked, const std::string& between) {
             for (const std::vector<std::string>& files : {Files(sg()), Files(sgtmp())}) {
                 for (const std::string& file : picked)
                     EXPECT_EQ(std::count(files.begin(), files.end(), file), 0) << file;
                 // The row between has to be there exactly once: zero means the command took the
                 // whole range from 1 to 3, two means the row was doubled.
                 EXPECT_EQ(std::count(files.begin(), files.end(), between), 1);
             }
             ExpectLinksHoldTheirFiles();
         }},
        {"Delete File",
         [&] {
             script().replyAnswer(DialogAnswer::Yes);
             // The popup click is built and run here at once, so that the answer is already queued
             // when the question comes up.
             return popup(nullptr, "mFileDel")();
         },
         [&](const Picked& picked, const std::string& between) {
             EXPECT_EQ(script().asked().back().text,
                       QStringLiteral("Move the 2 selected files to the Trash?"));
             for (const std::string& file : picked) EXPECT_FALSE(std::filesystem::exists(file)) << file;
             EXPECT_TRUE(std::filesystem::exists(between));
             const std::vector<std::string> listed = Files(sg());
             EXPECT_EQ(std::count(listed.begin(), listed.end(), between), 1);
             ExpectLinksHoldTheirFiles();
         }},
        {"Winamp, Add to Playlist", popup("pSgWinAmp", "pSgAddWinamp"),
         [&](const Picked& picked, const std::string&) { EXPECT_EQ(winamp.Files(), picked); }},
        {"Built-in Player, Add to Playlist", popup("pSgIntPlayer", "pSgAddInt"),
         [&](const Picked& picked, const std::string&) {
             EXPECT_EQ(test::ColumnCells(playlist, plcFileName), picked);
         }},
        {"Set Rating", popup("pRating", "pRating4"),
         [&](const Picked& picked, const std::string& between) {
             for (const std::string& file : picked) EXPECT_EQ(stars(file), 4) << file;
             EXPECT_EQ(stars(between), 0);
             // The rating job hides and shows columns: the rows stay picked apart.
             EXPECT_EQ(sg().selectedRows(), (std::vector<int>{1, 3}));
         }},
        {"Tag Editor", popup(nullptr, "mID3Edit"),
         [&](const Picked& picked, const std::string&) { EXPECT_EQ(frmTagEdit->ListedFiles(), picked); }},
        {"drag out",
         [&]() -> testing::AssertionResult {
             // Has to exist before the press, or the drag would start with nothing watching it.
             const test::DragWatch watch(view);
             // Ctrl held down in the grid makes any press that moves a drag of
             // the selected files.
             if (testing::AssertionResult held = test::KeyThroughWindow(
                     view, Qt::Key_Control, Qt::ControlModifier, test::KeyStroke::Press);
                 !held)
                 return held;
             const QPoint at = test::CellInWindow(view, ccTitle, 3);
             QTest::mousePress(frmMain->windowHandle(), Qt::LeftButton, Qt::ControlModifier, at);
             // Three times the start distance, well past the point where Qt takes a press that
             // moves for a drag.
             QTest::mouseMove(frmMain->windowHandle(), at + QPoint(0, 3 * QApplication::startDragDistance()));
             QTest::mouseRelease(frmMain->windowHandle(), Qt::LeftButton, Qt::ControlModifier, at);
             // The key was only pressed above. Unless it is let go here, Control would still be
             // down for the commands that follow.
             QTest::keyRelease(frmMain->windowHandle(), Qt::Key_Control);
             if (!watch.data())
                 return testing::AssertionFailure() << "no drag started";
             // The commands run once in each view, so the files of the unfiltered pass are cleared
             // before those of the filtered one are noted.
             dragged.clear();
             for (const QUrl& url : watch.data()->urls()) dragged.push_back(url.toLocalFile().toStdString());
             return testing::AssertionSuccess();
         },
         [&](const Picked& picked, const std::string&) { EXPECT_EQ(dragged, picked); }},
    };
    for (const View shown : {View::Unfiltered, View::Filtered}) {
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(command.name) +
                         (shown == View::Filtered ? ", filtered" : ", unfiltered"));
            std::filesystem::remove_all(home().root() + "data/Trash");
            frmMain->Item("mGridBrowser")->trigger();
            EmptyTagEditor();
            // A new playlist for each command, because the player entry expects the playlist to
            // hold the picked files and nothing else.
            PlaylistPane->btnNewClick();
            // The files are written again for each command, since an earlier one may have trashed
            // or rated them.
            MakeCatalog(shown, "mp3");
            // List places 0 and 2 are view rows 1 and 3: 1.mp3 and 3.mp3 unfiltered, 2.mp3 and
            // 4.mp3 filtered. The names are taken before the command runs, because removing or
            // deleting changes what those rows hold.
            const Picked picked = {Files(sg())[0], Files(sg())[2]};
            const std::string between = Files(sg())[1];
            sg().setSelectedRows({1, 3});
            ASSERT_TRUE(test::FocusInWindow(view));
            // A command that could not be carried out ends the whole test here, as its check would
            // judge an outcome that never came about.
            ASSERT_TRUE(command.run());
            command.check(picked, between);
        }
    }
}

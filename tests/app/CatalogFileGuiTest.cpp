/*
 * Drives a real main window through opening, saving, importing, the recent list and the column
 * chooser, then checks both the shared globals and the bytes on disk. A ScriptedDialogs object
 * plays the user: replies are queued before the action, and asked() then lists the boxes in the
 * order they came up, so its size also proves that nothing further was asked. A box with no reply
 * queued counts as cancelled. Results are read back from CatalogFileName, CatalogSaved and
 * RecentCatalogs, and from the grids CatalogView and CatalogMaster, which must agree after a load.
 * Because that state is global, tests set the flags they depend on just before the call under
 * test.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GridPopupClick.h"
#include "MainWindowParts.h"
#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/GridTextFile.h"
#include "catalog/Groups.h"
#include "catalog/gui/ColumnChooser.h"
#include "catalog/gui/SplashScreen.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsStore.h"

using namespace sv;
using sv::test::Child;
namespace fs = std::filesystem;
using platform::DialogAnswer;
using platform::DialogKind;
using platform::DialogReply;

namespace {

// The main window with every window, in a home of its own.
class CatalogFileGui : public test::ProgramTest {
  protected:
    // Autosave is switched off because QuerySaveCatalog saves without a question while it is on,
    // and the scripted answers would then meet no box. The base set-up runs first, since the menu
    // item belongs to the main window used here.
    void SetUp() override {
        ProgramTest::SetUp();
        frmMain->Item("mAutosave")->setChecked(false);
    }

    std::string File(const std::string& name) const { return home().tree().path("files/" + name); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        return home().tree().file("files/" + name, bytes);
    }
    // A catalog of one file in the present layout, made by the catalog's own writer.
    std::string WriteCatalog(const std::string& name, const std::string& artist) {
        // Two rows make a catalog of one entry: row 0 holds the headers and entries start at row
        // 1. setCell takes the column before the row.
        platform::StringGrid grid(CatalogFileColumnCount, 2);
        grid.setCell(ccArtist, 0, "Artist");
        grid.setCell(ccArtist, 1, artist);
        grid.setCell(ccFilePath, 1, "/music/");
        home().tree().folder("files");
        SaveGridTextFile(grid, File(name), {.saveHiddenCells = true});
        return File(name);
    }
    // The layout before the rating column: the bit rate at 16.
    std::string OldCatalog(const std::string& name) {
        // One column fewer than today. The upgrade adds the rating column, so a file written from
        // this grid starts with 24,2 and its upgraded form with 25,2.
        platform::StringGrid grid(24, 2);  // the columns of that layout
        grid.setCell(ccArtist, 1, "Old Artist");
        // Plain numbers are needed here, because the cc constants name positions in the present
        // layout. The upgrade has to carry the value from column 16 to ccBitrate, which the tests
        // then read.
        grid.setCell(16, 1, "320");      // the bit rate, ccBitrate today
        grid.setCell(20, 1, "/music/");  // the folder, ccFilePath today
        home().tree().folder("files");
        SaveGridTextFile(grid, File(name), {.saveHiddenCells = true});
        return File(name);
    }
};

TEST_F(CatalogFileGui, YesThenACancelledSaveAsKeepsTheProgramOpen) {
    // The unsaved flag is what makes QuerySaveCatalog ask at all.
    CatalogSaved = false;
    platform::ScriptedDialogs answers;
    answers.replyAnswer(DialogAnswer::Yes);  // then the save dialog gets no file
    // False tells the caller not to go on with what would discard the catalog. Here Yes alone is
    // not enough, because the save it asked for did not happen.
    EXPECT_FALSE(frmMain->QuerySaveCatalog());
    // Asserted, not just expected, because the next lines index asked()[1], which must exist.
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[1].kind, DialogKind::SaveFile);
    EXPECT_EQ(answers.asked()[1].caption, "Save Catalog");
    EXPECT_FALSE(CatalogSaved);
}

TEST_F(CatalogFileGui, AFailedWriteIsReportedAndTheCatalogStaysUnsaved) {
    const std::string path = WriteCatalog("kept.svl", "Original");
    frmMain->LoadCatalog(path);
    // The file's bytes are kept from before the edit, so the comparison at the end shows that the
    // failed save left the earlier file untouched.
    const std::string before = platform::readWholeFile(path);
    // The edit makes the grid differ from the file. Without it, a save that wrongly went to the
    // old path could leave the same bytes and go unnoticed.
    frmMain->CatalogView().setCell(ccArtist, 1, "Edited");
    CatalogSaved = false;
    // The file's folder becomes a file: the temporary file cannot be made there.
    CatalogFileName = File("kept.svl/inside.svl");

    platform::ScriptedDialogs answers;
    answers.replyAnswer(DialogAnswer::Yes);
    EXPECT_FALSE(frmMain->QuerySaveCatalog());
    // The save question, then the error box: the failure is reported once and no other file name
    // is asked for.
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[1].kind, DialogKind::Error);
    EXPECT_FALSE(CatalogSaved);
    EXPECT_EQ(platform::readWholeFile(path), before);
    // The chooser's unticked columns are hidden again after the failed write.
    EXPECT_TRUE(frmMain->CatalogView().isColumnHidden(ccComment));
    EXPECT_FALSE(frmMain->CatalogView().isColumnHidden(ccArtist));
    EXPECT_TRUE(frmMain->CatalogView().isColumnHidden(ccFileDate));
}

TEST_F(CatalogFileGui, YesWithAChosenFileSavesNamesAndListsTheCatalog) {
    frmMain->LoadCatalog(WriteCatalog("first.svl", "Somebody, Else"));
    // The line break here and the comma in the artist are the characters that a comma-separated,
    // line-based file has to protect. Both are read back at the end.
    frmMain->CatalogView().setCell(ccLyrics, 1, "la\r\nla");
    // With no name to save under, Yes leads to the save dialog instead of straight to a write.
    CatalogFileName.clear();
    CatalogSaved = false;
    platform::ScriptedDialogs answers;
    answers.replyAnswer(DialogAnswer::Yes);
    // The chosen name has no extension; the save adds .svl, so "chosen" ends up as "chosen.svl" in
    // the global, the status panel and the recent list.
    answers.reply(DialogReply{.paths = {QString::fromStdString(File("chosen"))}});
    EXPECT_TRUE(frmMain->QuerySaveCatalog());

    const std::string saved = File("chosen.svl");
    EXPECT_EQ(CatalogFileName, saved);
    EXPECT_TRUE(CatalogSaved);
    EXPECT_EQ(test::StatusPanelText(2).toStdString(), saved);
    ASSERT_FALSE(RecentCatalogs.empty());
    EXPECT_EQ(RecentCatalogs.front(), saved);
    // The size given here does not matter: loading resizes the grid to what the file states, which
    // the column count below confirms.
    platform::StringGrid read(1, 1);
    LoadGridTextFile(read, saved);
    EXPECT_EQ(read.colCount(), CatalogFileColumnCount);
    EXPECT_EQ(read.cell(ccArtist, 1), "Somebody, Else");
    EXPECT_EQ(read.cell(ccLyrics, 1), "la\r\nla");
}

TEST_F(CatalogFileGui, AutosaveKeepsAnUnnamedCatalogInTheDataFolder) {
    frmMain->Item("mAutosave")->setChecked(true);
    CatalogSaved = false;
    platform::ScriptedDialogs answers;
    // True without a question: the unnamed catalog goes to main.svl in the data folder. That file
    // is a fallback and not the user's choice, so the catalog stays unnamed and the recent list
    // stays empty.
    EXPECT_TRUE(frmMain->QuerySaveCatalog());
    EXPECT_TRUE(answers.asked().empty());
    EXPECT_TRUE(fs::is_regular_file(DataFolder + "main.svl"));
    EXPECT_EQ(CatalogFileName, "");
    EXPECT_TRUE(RecentCatalogs.empty());
}

TEST_F(CatalogFileGui, AnOldCatalogGainsTheRatingColumnAndAsksOnce) {
    const std::string path = OldCatalog("old.svl");
    platform::ScriptedDialogs answers;
    // Yes answers the offer to save the upgraded layout. The path is already known from the load,
    // so no save dialog follows and one box is the whole exchange.
    answers.replyAnswer(DialogAnswer::Yes);
    EXPECT_TRUE(frmMain->LoadCatalog(path));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].kind, DialogKind::YesNo);
    EXPECT_EQ(answers.asked()[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(answers.asked()[0].text, "Catalog updated to new version. Save it now?");
    // The old file had no header texts, so this one comes from the upgrade itself.
    EXPECT_EQ(frmMain->CatalogView().cell(ccRating, 0), "Rating");
    // The value was written at column 16 and is now found at ccBitrate, so the cells moved along
    // with the inserted column. The master grid must shift in the same way, or the two would
    // disagree about what a column holds.
    EXPECT_EQ(frmMain->CatalogView().cell(ccBitrate, 1), "320");
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccBitrate, 1), "320");
    // The first line of the file gives columns, then rows: 24 old columns plus the rating make 25,
    // and the header plus one entry make 2.
    EXPECT_TRUE(platform::readWholeFile(path).starts_with("25,2\r\n"));
    EXPECT_EQ(CatalogFileName, path);
    EXPECT_TRUE(CatalogSaved);
    EXPECT_TRUE(ExplorerOutdated);
}

TEST_F(CatalogFileGui, AtStartUpAnOldCatalogIsUpgradedAndNoSaysKeepItsFile) {
    const std::string path = OldCatalog("start.svl");
    const std::string before = platform::readWholeFile(path);
    platform::ScriptedDialogs answers;
    // No declines the write and not the upgrade: the grids take the new layout in memory while the
    // file keeps its old bytes.
    answers.replyAnswer(DialogAnswer::No);
    frmMain->OpenStartupCatalog(path);
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(CatalogFileName, path);
    EXPECT_EQ(frmMain->CatalogView().colCount(), CatalogFileColumnCount);
    EXPECT_EQ(frmMain->CatalogView().cell(ccBitrate, 1), "320");
    // Hidden columns have to be right in the new layout too, after the insertion has moved columns
    // along.
    EXPECT_TRUE(frmMain->CatalogView().isColumnHidden(ccChanged));
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccBitrate, 1), "320");
    EXPECT_EQ(platform::readWholeFile(path), before);
}

TEST_F(CatalogFileGui, ACorruptCatalogIsReportedAndLeftUnnamedSoSaveCannotOverwriteIt) {
    // The size line claims 65 columns where a present catalog has 25, followed by a single cell
    // record. The loader refuses the file as a whole.
    const std::string forged = "65,2\r\n0,1,x\r\n";
    const std::string path = Write("broken.svl", forged);
    platform::ScriptedDialogs answers;
    EXPECT_FALSE(frmMain->LoadCatalog(path));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].kind, DialogKind::Error);
    // The name stays empty after the refusal. Were the path kept, the next Save would write the
    // empty grid over a file the user may still want to recover.
    EXPECT_EQ(CatalogFileName, "");
    EXPECT_TRUE(IsCatalogEmpty(frmMain->CatalogView()));
    // An empty catalog still has two rows, the header and one blank entry row, so emptiness cannot
    // be told from the row count.
    EXPECT_EQ(frmMain->CatalogView().rowCount(), 2);

    // Save now asks for a name; without one nothing is written.
    frmMain->mSaveClick();
    EXPECT_EQ(answers.asked().back().kind, DialogKind::SaveFile);
    EXPECT_EQ(platform::readWholeFile(path), forged);

    // At start-up the same file is left silently.
    CatalogFileName = "something";
    frmMain->OpenStartupCatalog(path);
    EXPECT_EQ(CatalogFileName, "");
    // Still the error box and the save dialog from above; opening at start-up added none.
    EXPECT_EQ(answers.asked().size(), 2u);
}

TEST_F(CatalogFileGui, ACatalogCutShortSaysWhatIsMissingAndIsNeverSavedOverTheFile) {
    // Eleven rows are the header and ten entries, numbered 1 to 10 like their grid rows.
    platform::StringGrid grid(CatalogFileColumnCount, 11);
    for (int r = 1; r <= 10; ++r) {
        grid.setCell(ccArtist, r, "Artist " + std::to_string(r));
        grid.setCell(ccFilePath, r, "/music/");
    }
    // The empty write yields the path and puts the file in place; the grid is then saved over it.
    const std::string whole = Write("whole.svl", "");
    SaveGridTextFile(grid, whole, {.saveHiddenCells = true});
    const std::string bytes = platform::readWholeFile(whole);
    // Cut inside row 6: rows 1 to 5 are whole.
    const std::string cut = bytes.substr(0, bytes.find("0,6,Artist 6") + 5);
    const std::string path = Write("cut.svl", cut);

    // Both ways of opening must treat the damaged file alike. Unlike a file refused outright, this
    // one is reported at start-up as well, because part of it is shown.
    for (const bool atStartUp : {false, true}) {
        SCOPED_TRACE(atStartUp);
        // Set to true in each pass, so that the false found below was put there by the load and is
        // not left over from the pass before.
        CatalogSaved = true;
        platform::ScriptedDialogs answers;
        if (atStartUp)
            frmMain->OpenStartupCatalog(path);
        else
            EXPECT_FALSE(frmMain->LoadCatalog(path));
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(answers.asked()[0].kind, DialogKind::Error);
        EXPECT_TRUE(answers.asked()[0].text.contains(QString::fromStdString(path)));
        EXPECT_TRUE(answers.asked()[0].text.contains("Rows 6 to 10 are missing"));
        EXPECT_EQ(CatalogFileName, "");
        EXPECT_FALSE(CatalogSaved);
        // The header plus the five whole entries. The half-read row 6 is dropped, not shown with a
        // cut-off artist.
        EXPECT_EQ(frmMain->CatalogView().rowCount(), 6);
        EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 5), "Artist 5");
        EXPECT_EQ(frmMain->CatalogMaster().cell(ccArtist, 5), "Artist 5");
        EXPECT_EQ(test::StatusPanelText(0).toStdString(), "Items in database: 5");

        // Save asks for a new name; cancelled, the damaged file is as it was.
        frmMain->mSaveClick();
        EXPECT_EQ(answers.asked().back().kind, DialogKind::SaveFile);
        EXPECT_EQ(platform::readWholeFile(path), cut);
    }
    // The first show of a window that opened it at start-up leaves it unsaved.
    platform::ScriptedDialogs answers;
    TfrmMain window;
    window.OpenStartupCatalog(path);
    window.show();
    EXPECT_FALSE(CatalogSaved);
}

TEST_F(CatalogFileGui, RecentMenusShowMissingFilesDisabledAndTheCurrentOneBold) {
    const std::string a = WriteCatalog("a & b.svl", "A");
    const std::string gone = File("gone.svl");
    // Each update puts its path on top, so adding the missing file first and the existing one
    // second gives a in slot 0 and gone in slot 1.
    frmMain->UpdateRecentList(gone);
    frmMain->UpdateRecentList(a);
    for (const QAction* item : {frmMain->Item("mRecent0"), frmMain->Item("pRecent0")}) {
        EXPECT_TRUE(item->isVisible());
        EXPECT_TRUE(item->isEnabled());
        // Bold marks the top slot: the test has not opened this catalog yet, only listed it.
        EXPECT_TRUE(item->font().bold());
        // Menus read a single ampersand as the mark of a shortcut key, so it is doubled to be
        // shown as itself. The tooltip has no such rule and holds the plain path.
        EXPECT_EQ(item->text().toStdString(), "[a && b.svl] - " + File("a && b.svl"));
        EXPECT_EQ(item->toolTip().toStdString(), a);
    }
    for (const QAction* item : {frmMain->Item("mRecent1"), frmMain->Item("pRecent1")}) {
        EXPECT_FALSE(item->isEnabled());
        EXPECT_FALSE(item->font().bold());
        EXPECT_EQ(item->text().toStdString(), "[Not Found] - " + gone);
    }
    EXPECT_FALSE(frmMain->Item("mRecent2")->isVisible());

    // A click opens the entry's catalog and keeps it on top.
    const std::string b = WriteCatalog("b.svl", "From B");
    // The list is now b, a, gone, so slot 1 is a. Clicking it moves a to the top without a second
    // entry for it, giving a, b, gone.
    frmMain->UpdateRecentList(b);
    frmMain->RecentItemClick(frmMain->Item("mRecent1"));
    EXPECT_EQ(CatalogFileName, a);
    EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 1), "A");
    EXPECT_EQ(RecentCatalogs, (std::vector<std::string>{a, b, gone}));
    EXPECT_TRUE(frmMain->Item("mRecent0")->font().bold());
    EXPECT_FALSE(frmMain->Item("mRecent1")->font().bold());
}

namespace {

// The Open button draws its drop-down arrow in this mode, with or without a list to drop down.
bool OpenButtonDropsDown(TfrmMain& window) {
    // The toolbar makes the button for the action itself, so it is reached through the toolbar and
    // not by a name of its own.
    auto* open = qobject_cast<QToolButton*>(
        Child<QToolBar>(&window, "AdvToolBar")->widgetForAction(window.Item("tbOpen")));
    const bool arrow = open->popupMode() == QToolButton::MenuButtonPopup;
    // Checked in both directions: an arrow without a menu would drop down nothing, and a menu
    // without the arrow could not be reached from the button.
    EXPECT_EQ(arrow, open->menu() != nullptr);
    return arrow;
}

}  // namespace

TEST_F(CatalogFileGui, TheStoredListFillsTheMenusAtStartUpUnlessSavingItIsOff) {
    const std::string kept = WriteCatalog("kept.svl", "K");
    // The paths are stored as key names and the value is a mere placeholder. Eleven entries are
    // one more than slots 0 to 9 show, and entry 3 alone exists on disk, so it is the enabled one.
    for (int i = 0; i < 11; ++i)
        RegIni->WriteString(kRecentSection, i == 3 ? kept : File(std::to_string(i)), "0");
    {
        // Making the window reads the stored list. The braces end it before the setting changes,
        // so the next window starts from the store anew.
        TfrmMain window;
        EXPECT_TRUE(Child<QMenu>(&window, "mRecent")->menuAction()->isVisible());
        EXPECT_TRUE(OpenButtonDropsDown(window));
        EXPECT_TRUE(window.Item("mRecent9")->isVisible());
        EXPECT_EQ(window.Item("pRecent9")->text().toStdString(), "[Not Found] - " + File("9"));
        EXPECT_TRUE(window.Item("mRecent3")->isEnabled());
        EXPECT_TRUE(window.Item("mRecent0")->font().bold());
        // The eleventh entry is kept in the list, although the last slot checked here shows the
        // tenth.
        EXPECT_EQ(RecentCatalogs.size(), 11u);
    }
    // The entries are still stored, so the empty list below is due to this switch alone.
    RegIni->WriteBool("General", "SaveRecent", false);
    {
        TfrmMain window;
        EXPECT_FALSE(Child<QMenu>(&window, "mRecent")->menuAction()->isVisible());
        EXPECT_FALSE(OpenButtonDropsDown(window));
        EXPECT_FALSE(window.Item("mRecent0")->isVisible());
        EXPECT_TRUE(RecentCatalogs.empty());
    }
    // Clears the entries and turns list saving on again, so that neither outlasts the test.
    RegIni->EraseSection(kRecentSection);
    RegIni->WriteBool("General", "SaveRecent", true);
}

TEST_F(CatalogFileGui, OpenDispatchesByTypeAndACsvImportLeavesAnUnnamedCatalog) {
    // The capital extension checks that the type is found regardless of case. The quoted fields
    // hold a comma and a line break, which must stay inside their cells and not start a new column
    // or row.
    const std::string csv = Write("table.CSV", "Artist,Title\r\n\"Doe, Jane\",\"Song\r\nPart 2\"\r\n");
    const std::string text = Write("notes.txt", "hello");
    const std::string sql = Write("query.sql", "");
    platform::ScriptedDialogs answers;
    // Every box takes a reply of the script, the messages included.
    answers.reply(DialogReply{.paths = {QString::fromStdString(text)}});
    answers.replyAnswer(DialogAnswer::Ok);
    answers.reply(DialogReply{.paths = {QString::fromStdString(sql)}});
    answers.replyAnswer(DialogAnswer::Ok);
    answers.reply(DialogReply{.paths = {QString::fromStdString(csv)}});
    // The three clicks use up the script in order: open dialog and warning for the text file, open
    // dialog and message for the SQL file, open dialog alone for the table. That makes five boxes,
    // with the dialogs at 0, 2 and 4.
    frmMain->mOpenClick();
    frmMain->mOpenClick();
    frmMain->mOpenClick();
    ASSERT_EQ(answers.asked().size(), 5u);
    EXPECT_EQ(answers.asked()[0].caption, "Open Catalog");
    EXPECT_EQ(answers.asked()[1].kind, DialogKind::Warning);
    EXPECT_EQ(answers.asked()[1].text, "Unknown File Format");
    EXPECT_EQ(answers.asked()[3].kind, DialogKind::Information);
    EXPECT_TRUE(answers.asked()[3].text.contains("not", Qt::CaseInsensitive));

    // The import is left unnamed so that Save asks for a catalog file and does not write over the
    // table. The status panel still shows where the rows came from.
    EXPECT_EQ(CatalogFileName, "");
    EXPECT_FALSE(CatalogSaved);
    EXPECT_EQ(test::StatusPanelText(2).toStdString(), csv);
    EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 1), "Doe, Jane");
    EXPECT_EQ(frmMain->CatalogView().cell(ccTitle, 1), "Song\r\nPart 2");
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccArtist, 1), "Doe, Jane");
}

TEST_F(CatalogFileGui, AFailedImportKeepsTheOpenCatalog) {
    std::string random(5000, '\0');
    // A fixed start value gives the same bytes on each run, so a failure can be repeated.
    unsigned state = 7;
    for (char& c : random) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so a byte higher up is taken. From 7
        // the first state is 3429651764 after wrapping at 32 bits; shifted right by 16 it is
        // 52332, whose low byte is 108.
        c = static_cast<char>(state >> 16);
    }
    // Four ways to fail: no file, noise, a picture and no content. The picture's length of 16 is
    // given because its text holds zero bytes, and without it the string would end after the first
    // eight.
    const std::string files[] = {File("missing.csv"), Write("random.csv", random),
                                 Write("picture.csv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
                                 Write("empty.csv", "")};
    const std::string path = WriteCatalog("keep.svl", "Kept");
    frmMain->LoadCatalog(path);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        platform::ScriptedDialogs answers;
        answers.reply(DialogReply{.paths = {QString::fromStdString(file)}});
        frmMain->mOpenClick();
        // The open dialog and the error. The loaded catalog is saved, so no save question comes
        // between them.
        ASSERT_EQ(answers.asked().size(), 2u);
        EXPECT_EQ(answers.asked()[1].kind, DialogKind::Error);
        EXPECT_TRUE(answers.asked()[1].text.contains(QString::fromStdString(file)));
        // A failed import must leave name, flag and rows as they were, which is also why one
        // loaded catalog serves all four passes.
        EXPECT_EQ(CatalogFileName, path);
        EXPECT_TRUE(CatalogSaved);
        EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 0), "Artist");
        EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 1), "Kept");
        EXPECT_EQ(frmMain->CatalogView().rowCount(), 2);
    }
}

TEST_F(CatalogFileGui, TheColumnChooserAppliesOnOkAndForgetsOnClose) {
    // The list has one item per grid column in the same order, so a column constant also serves as
    // the item's index.
    QListWidgetItem* filePath = frmColumns->clb->item(ccFilePath);
    ASSERT_EQ(filePath->checkState(), Qt::Checked);
    filePath->setCheckState(Qt::Unchecked);
    frmColumns->btnCloseClick();
    EXPECT_FALSE(frmMain->CatalogView().isColumnHidden(ccFilePath));
    // Closing puts the tick back to what the grid shows; otherwise the next OK would apply a
    // change the user had dropped.
    EXPECT_EQ(filePath->checkState(), Qt::Checked);

    filePath->setCheckState(Qt::Unchecked);
    frmColumns->clb->item(ccComment)->setCheckState(Qt::Checked);
    frmColumns->btnOKClick();
    EXPECT_TRUE(frmMain->CatalogView().isColumnHidden(ccFilePath));
    EXPECT_FALSE(frmMain->CatalogView().isColumnHidden(ccComment));
    EXPECT_EQ(filePath->checkState(), Qt::Unchecked);
    // Whole-grid work ends with exactly the unticked columns hidden again.
    frmMain->UnhideCatalogColumns();
    frmMain->RehideCatalogColumns();
    EXPECT_TRUE(frmMain->CatalogView().isColumnHidden(ccFilePath));
    EXPECT_FALSE(frmMain->CatalogView().isColumnHidden(ccComment));

    // Enter anywhere in the window applies, as OK does.
    filePath->setCheckState(Qt::Checked);
    frmColumns->clb->item(ccComment)->setCheckState(Qt::Unchecked);
    // The key has to travel through the window to reach its Enter handling, so the window must be
    // in front and the list must have the focus first.
    ASSERT_TRUE(test::ShowInFront(frmColumns));
    ASSERT_TRUE(test::FocusInWindow(frmColumns->clb));
    ASSERT_TRUE(test::KeyThroughWindow(frmColumns->clb, Qt::Key_Return));
    EXPECT_FALSE(frmMain->CatalogView().isColumnHidden(ccFilePath));
    EXPECT_TRUE(frmMain->CatalogView().isColumnHidden(ccComment));
}

// The list's context menu is the shared check-box menu: it changes the ticks
// only, the grid follows on OK.
TEST_F(CatalogFileGui, TheColumnChoosersMenuTicksTheListOnly) {
    ASSERT_TRUE(test::ShowInFront(frmColumns));
    QListWidget* list = frmColumns->clb;
    // The click goes to the window, not to the list, so the item's centre is mapped from the
    // list's viewport to window coordinates.
    QTest::mouseClick(frmColumns->windowHandle(), Qt::RightButton, {},
                      list->viewport()->mapTo(frmColumns, list->visualItemRect(list->item(2)).center()));
    // The menu is a child of the main window although it opens over the chooser, so it is looked
    // up there.
    auto* menu = Child<QMenu>(frmMain, "AdvPMCheckBoxes");
    ASSERT_TRUE(test::WaitFor([menu] { return menu->isVisible(); }));
    Child<QAction>(menu, "pSelectNone")->trigger();
    // Triggering an action from code does not close its menu as a click would, so it is hidden by
    // hand.
    menu->hide();
    for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked) << i;
    EXPECT_FALSE(frmMain->CatalogView().isColumnHidden(ccFilePath));
    frmColumns->btnCloseClick();
    EXPECT_EQ(list->item(ccFilePath)->checkState(), Qt::Checked);
}

TEST_F(CatalogFileGui, ALoadedCatalogRefillsTheChosenGroupKind) {
    frmMain->LoadCatalog(WriteCatalog("old.svl", "Old Artist"));
    Child<QListWidget>(frmMain, "ListBoxGr")->setCurrentRow(gkArtist);
    // Setting the current row from code is not a click, so the click handler is called to fill the
    // second list.
    frmMain->ListBoxGrClick();
    frmMain->LoadCatalog(WriteCatalog("new.svl", "New Artist"));
    // One entry means that the old artist is gone: the second load rebuilt the list for the chosen
    // kind and did not add to it.
    ASSERT_EQ(Child<QListWidget>(frmMain, "ListBox")->count(), 1);
    EXPECT_EQ(Child<QListWidget>(frmMain, "ListBox")->item(0)->text(), "New Artist");
    frmMain->ShowAllCatalogRows();
}

// The program as it starts: its main window shown while the splash still fades.
TEST(CatalogStartUp, NewCatalogWaitsUntilTheSplashHasGone) {
    const test::ProgramHome home;
    frmMain->show();
    platform::ScriptedDialogs answers;
    // The command looks available during the fade, so the wait for the splash lies in the click
    // handler and not in a disabled button.
    EXPECT_TRUE(frmMain->Item("mCreate")->isEnabled());
    EXPECT_TRUE(frmMain->Item("tbNew")->isEnabled());
    // Fading out at the end of start-up, the splash holds nothing up.
    frmMain->mCreateClick();
    // The new-catalog window is counted among the asked boxes under its caption, so the count
    // shows whether a click opened it.
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, "frmNewCatalog");
    ASSERT_TRUE(test::WaitFor([] { return !frmSplashScr->isVisible(); }));
    // Shown, start-up is not over.
    frmSplashScr->show();
    frmMain->mCreateClick();
    // The count has not moved: the click was dropped, not kept for later. The last check finds two
    // and not three once the splash is hidden.
    EXPECT_EQ(answers.asked().size(), 1u);
    frmSplashScr->hide();
    frmMain->mCreateClick();
    EXPECT_EQ(answers.asked().size(), 2u);
}

}  // namespace

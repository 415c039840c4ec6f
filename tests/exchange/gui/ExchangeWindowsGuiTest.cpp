/*
 * Drives the export, playlist import and find windows against a small catalog, then checks the
 * files written, the grids and the dialogs that were asked for. The fixture fills the catalog view
 * and copies it to the master, and the tests set widgets, call a click handler or send keys and
 * clicks through the window. The forms and the flags CatalogSaved and CatalogFileName are globals
 * that the program code also changes, so a test sets the ones it depends on before acting. Answers
 * to a dialog are queued before the step that opens it, and asked() afterwards lists the requests
 * in order. The last tests act on picked find results and repeat one check in two languages.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <functional>

#include "DragWatch.h"
#include "GridPopupClick.h"
#include "MainWindowParts.h"
#include "MarkerLanguage.h"
#include "MenuThroughWindow.h"
#include "PlaylistEntries.h"
#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "WinampHandOff.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "exchange/ExportGrid.h"
#include "exchange/FindSearch.h"
#include "exchange/GridBinFile.h"
#include "exchange/gui/Export.h"
#include "exchange/gui/Find.h"
#include "exchange/gui/ImportPlaylist.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MnemonicChoice.h"
#include "player/Ratings.h"
#include "playlists/PlaylistReadWrite.h"
#include "settings/ProgramGlobals.h"

using namespace sv;
namespace fs = std::filesystem;
using platform::DialogAnswer;
using platform::DialogKind;
using platform::DialogReply;
using test::Child;

namespace {

// Row r of the catalog is built from its number, so a wrong row shows in the value itself: row 3
// is "Артист 3", lasts 1:03 and lies at /music/d3/song3.mp3. Those music files do not exist on
// disk; a test that needs a real file makes it under files/.
class ExchangeGui : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // File() only builds a path, so the folder has to exist before a test or an export writes
        // into it.
        fs::create_directories(home().tree().path("files"));
        // Four rows, each in its own folder; the view hides the folder column.
        StringGrid& sg = frmMain->CatalogView();
        // The grid is emptied first and then given 5 rows: row 0 is the heading and rows 1 to 4
        // hold the data, which is why the loop starts at 1.
        ClearCatalogGrid(sg);
        sg.setRowCount(5);
        for (int r = 1; r <= 4; ++r) {
            sg.setCell(ccArtist, r, "Артист " + std::to_string(r));
            sg.setCell(ccTitle, r, "Title " + std::to_string(r));
            sg.setCell(ccDuration, r, "1:0" + std::to_string(r));
            sg.setCell(ccFileName, r, "song" + std::to_string(r) + ".mp3");
            sg.setCell(ccFilePath, r, "/music/d" + std::to_string(r) + "/");
        }
        // The master has to be copied after the cells are filled, since tests compare it and read
        // the folder from it. Hiding the folder column afterwards concerns the view alone.
        CopyCatalogToMaster(sg, frmMain->CatalogMaster());
        sg.hideColumn(ccFilePath);
        // The index picks the form to write, counted from 1: the tests here use 1 for .bin, 2 for
        // .csv, 4 for .m3u, 7 for .xls and 9 for .wpl. With 4, a path typed without an extension
        // gets .m3u.
        frmExport->ExportDialogFilterIndex = 4;
        // An unsaved catalog makes the program ask about keeping it before another one replaces
        // it. Marking it saved keeps that question out of the dialog counts below.
        CatalogSaved = true;
    }

    // An empty name gives the folder itself with its closing slash, the form in which the catalog
    // stores a folder.
    std::string File(const std::string& name) const { return home().tree().path("files/" + name); }
    // Flattens the master row by row, heading included, so that a test can compare it before and
    // after with one ==. The list carries neither the shape of the grid nor the picture objects of
    // its cells, only the texts.
    static std::vector<std::string> MasterCells() {
        std::vector<std::string> cells;
        const StringGrid& master = frmMain->CatalogMaster();
        for (int row = 0; row < master.rowCount(); ++row)
            for (int col = 0; col < master.colCount(); ++col) cells.push_back(master.cell(col, row));
        return cells;
    }
};

// The binary mode keeps \r\n and bytes outside UTF-8 as given. The stream is a temporary, so the
// file is closed at the end of that statement and can be read as soon as the path is returned. A
// file already there is replaced.
std::string WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The range button is chosen while the window is being shown, so the selection is set before
// show() and the window is hidden between the two cases. One selected row (2 to 2) counts as no
// choice and gives All; two rows (2 to 3) give Selected.
TEST_F(ExchangeGui, TheSelectionChoosesTheRangeWhenShown) {
    frmMain->CatalogView().setSelection({0, 2, 3, 2});
    frmExport->show();
    EXPECT_TRUE(frmExport->rbtnExportAll->isChecked());
    frmExport->hide();
    frmMain->CatalogView().setSelection({0, 2, 3, 3});
    frmExport->show();
    EXPECT_TRUE(frmExport->rbtnExportSel->isChecked());
    frmExport->hide();
}

TEST_F(ExchangeGui, SelectedRowsGiveTheirOwnPathsAndLeaveTheMasterAsItWas) {
    const std::vector<std::string> before = MasterCells();
    const int rowsBefore = frmMain->CatalogMaster().rowCount();
    // Rows 2 and 4 are picked with row 3 left out, so an export that took the span from first to
    // last would write three entries instead of two.
    frmMain->CatalogView().setSelectedRows({2, 4});
    frmExport->edPath->setText(QString::fromStdString(File("picked")));
    // The window is not shown for this first export, so nothing picks the range from the selection
    // and the button has to be set by hand.
    frmExport->rbtnExportSel->setChecked(true);
    platform::ScriptedDialogs answers;
    frmExport->btnExportClick();
    EXPECT_TRUE(answers.asked().empty());

    const std::string path = File("picked.m3u");
    const auto entries = test::ListEntries(PlaylistKind::M3U, platform::readWholeFile(path), path);
    ASSERT_EQ(entries.size(), 2u);
    // The path is the hidden folder cell joined to the file name of the same row, "/music/d2/" +
    // "song2.mp3". Taking the folder by position among the exported rows would give d1 here.
    EXPECT_EQ(entries[0].path, "/music/d2/song2.mp3");
    EXPECT_EQ(entries[1].path, "/music/d4/song4.mp3");
    EXPECT_TRUE(entries[1].text.starts_with("Артист 4 - "));
    // The row count is compared apart from the cells because the flat list of cells does not tell
    // how they are divided into rows.
    EXPECT_EQ(frmMain->CatalogMaster().rowCount(), rowsBefore);
    EXPECT_EQ(MasterCells(), before);

    // A failed write is shown, the window stays open, and the master is still the same.
    frmExport->edPath->setText(QString::fromStdString(File("no/such/folder/x.m3u")));
    frmExport->show();
    frmExport->btnExportClick();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].kind, DialogKind::Error);
    EXPECT_TRUE(frmExport->isVisible());
    frmExport->hide();
    EXPECT_EQ(MasterCells(), before);
}

TEST_F(ExchangeGui, EmptyPathAndAllFilesWithoutAKnownExtensionWriteNothing) {
    platform::ScriptedDialogs answers;
    // The path is checked before anything else is done: an empty one gives a warning and the click
    // ends there.
    frmExport->edPath->clear();
    frmExport->btnExportClick();
    // Under "All Files" the extension of the typed name decides the form. Here .doc belongs to
    // none, so the click warns and creates no file, and no extension is added to the name.
    frmExport->ExportDialogFilterIndex = ExportAllFilesIndex();
    frmExport->edPath->setText(QString::fromStdString(File("table.doc")));
    frmExport->rbtnExportAll->setChecked(true);
    frmExport->btnExportClick();
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[0].kind, DialogKind::Warning);
    EXPECT_EQ(answers.asked()[0].text, "Please, specify path to file");
    EXPECT_EQ(answers.asked()[1].kind, DialogKind::Warning);
    EXPECT_EQ(answers.asked()[1].text,
              "The file name has no extension of an export form (.bin, .csv, .html, .m3u, .pls, .txt, .xls, "
              ".xml, .wpl).");
    EXPECT_FALSE(fs::exists(File("table.doc")));

    // With a known extension "All Files" writes that form.
    frmExport->edPath->setText(QString::fromStdString(File("table.CSV")));
    frmExport->btnExportClick();
    // Still the two warnings from above, so this export asked nothing. The capital letters of .CSV
    // do not matter for choosing the form, and the file keeps the name as typed.
    EXPECT_EQ(answers.asked().size(), 2u);
    EXPECT_TRUE(platform::readWholeFile(File("table.CSV")).starts_with("Artist,Title,"));
}

// A round trip for the two table forms: export all rows, empty the view, open the written file
// through File > Open and look for the rows again.
TEST_F(ExchangeGui, ExportedBinaryAndExcelTablesOpenAsTheSameCatalog) {
    const std::vector<std::string> before = MasterCells();
    platform::ScriptedDialogs answers;
    for (const char* name : {"all.bin", "all.xls"}) {
        SCOPED_TRACE(name);
        frmExport->ExportDialogFilterIndex = std::string(name).ends_with("bin") ? 1 : 7;
        frmExport->edPath->setText(QString::fromStdString(File(name)));
        frmExport->rbtnExportAll->setChecked(true);
        frmExport->btnExportClick();
        // Without emptying the view, the rows checked below could be the ones left from before the
        // export.
        ClearCatalogGrid(frmMain->CatalogView());
        // The file dialog takes its answer from this queue, so the reply must be there before
        // mOpenClick runs.
        answers.reply(DialogReply{.paths = {QString::fromStdString(File(name))}});
        frmMain->mOpenClick();
        EXPECT_EQ(test::StatusPanelText(2).toStdString(), File(name));
        // The opened table is shown in the status panel by its path but counts as an unsaved
        // catalog.
        EXPECT_FALSE(CatalogSaved);
        EXPECT_EQ(frmMain->CatalogView().rowCount(), 5);
        EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 3), "Артист 3");
        // The folder is read from the master, as its column is hidden in the view. It shows that
        // the export carried the hidden column too.
        EXPECT_EQ(frmMain->CatalogMaster().cell(ccFilePath, 4), "/music/d4/");
        // Opening left the flag false; without this line the second pass would meet the question
        // about unsaved changes, and the count after the loop would be more than one file dialog
        // for each of the two forms.
        CatalogSaved = true;
    }
    EXPECT_EQ(answers.asked().size(), 2u);
}

// A rating lives in two places: the cell text, a line break followed by the digit, and the picture
// object that draws the stars. The CSV holds text only, so the pictures have to be made again on
// import.
TEST_F(ExchangeGui, ARatedCatalogExportedAsCsvComesBackWithItsStarsDrawn) {
    StringGrid& sg = frmMain->CatalogView();
    sg.setCell(ccRating, 1, "\r\n4");
    sg.setCell(ccRating, 3, "\r\n2");
    // The ratings were set in the view alone, so the master is copied again before the export.
    CopyCatalogToMaster(sg, frmMain->CatalogMaster());
    frmMain->RefreshCatalogStatus();
    // Turns the rating texts into picture objects for the rows that have one.
    frmMain->RefreshRatingColumn();
    frmExport->ExportDialogFilterIndex = 2;
    frmExport->show();
    ASSERT_TRUE(test::TypeThroughWindow(frmExport->edPath, File("rated.csv")));
    ASSERT_TRUE(test::ClickThroughWindow(frmExport->btnExport));
    ASSERT_TRUE(fs::exists(File("rated.csv")));

    // The rows go (Select All, then Remove Items), and the table comes back in their place.
    ASSERT_TRUE(test::FocusInWindow(&frmMain->CatalogGridView()));
    ASSERT_TRUE(test::KeyThroughWindow(&frmMain->CatalogGridView(), Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(test::KeyThroughWindow(&frmMain->CatalogGridView(), Qt::Key_Delete, Qt::ControlModifier));
    // Checks that the picture really went with the rows. If it had stayed in the grid, the checks
    // after the import would pass without the import drawing anything.
    ASSERT_EQ(sg.object(ccRating, 1), platform::kNoGridObject);
    // Two answers are queued because removing the rows left the catalog unsaved: one for the file
    // to import and one for the question about keeping the catalog.
    script().reply(DialogReply{.paths = {QString::fromStdString(File("rated.csv"))}});
    script().replyAnswer(DialogAnswer::No);  // the emptied catalog is not kept
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mImpCSV")));

    ASSERT_EQ(sg.rowCount(), 5);
    EXPECT_EQ(sg.cell(ccRating, 1), "\r\n4");
    // Pictures are numbered from one star, so the offset is the rating less one: 4 stars give + 3
    // and, in row 3, 2 stars give + 1. Row 2 was never rated and must stay without a picture.
    EXPECT_EQ(sg.object(ccRating, 1), FirstRatingPicture + 3);
    EXPECT_EQ(sg.object(ccRating, 2), platform::kNoGridObject);
    EXPECT_EQ(sg.object(ccRating, 3), FirstRatingPicture + 1);
}

// File > Import > Excel Book [CSV] of a damaged table: one endless line (no
// row before it) is refused with the catalog as it was; a quote that never
// closes brings the rows before it. Either way the message names the row.
TEST_F(ExchangeGui, ADamagedCsvTableSaysWhichRowAndKeepsWhatCameBefore) {
    // The name is set so that the test can tell a refused import, which keeps it, from a partial
    // one, which clears it.
    CatalogFileName = File("kept.svl");
    const std::vector<std::string> before = MasterCells();
    std::string line;
    // 32 MB is four times the 8 MB limit named in the message. Reserving it at once avoids moving
    // the text again and again while it grows two bytes at a time.
    line.reserve(32u << 20);
    while (line.size() < (32u << 20)) line += "C,";
    const std::string endless = WriteFile(File("endless.csv"), line);
    script().reply(DialogReply{.paths = {QString::fromStdString(endless)}});
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mImpCSV")));
    // The file dialog itself is recorded as a request as well, so the error is looked for at the
    // end of the list.
    ASSERT_EQ(script().asked().back().kind, DialogKind::Error);
    EXPECT_TRUE(script().asked().back().text.contains("row 1 is longer than 8 MB"))
        << script().asked().back().text.toStdString();
    EXPECT_EQ(MasterCells(), before);
    EXPECT_EQ(CatalogFileName, File("kept.svl"));
    EXPECT_TRUE(CatalogSaved);

    // Rows are counted with the heading as row 1, and a line break inside quotes does not start a
    // new one. "Two" with its two-line title is therefore row 3, and "Three" is row 4 although it
    // stands on the fifth line of the text. The last line belongs to the open quote and is lost
    // with it.
    const std::string open = WriteFile(
        File("open.csv"),
        "Artist,Title\r\nOne,First\r\nTwo,\"Second\r\nline\"\r\nThree,\"never closed\r\nFour,x\r\n");
    script().reply(DialogReply{.paths = {QString::fromStdString(open)}});
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mImpCSV")));
    ASSERT_EQ(script().asked().back().kind, DialogKind::Error);
    EXPECT_TRUE(script().asked().back().text.contains("row 4 opens a quoted field that never closes.\n\n" +
                                                      QString::fromStdString(open) +
                                                      "\n\nThe 2 rows before it were imported"));
    const StringGrid& sg = frmMain->CatalogView();
    // The heading and the two complete rows, One and Two.
    ASSERT_EQ(sg.rowCount(), 3);
    EXPECT_EQ(sg.cell(ccArtist, 1), "One");
    EXPECT_EQ(sg.cell(ccTitle, 2), "Second\r\nline");
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccArtist, 2), "Two");
    // A partial import does replace the catalog, so it is unsaved and no longer belongs to
    // kept.svl; otherwise a later save could write the shortened table over that file.
    EXPECT_FALSE(CatalogSaved);
    EXPECT_EQ(CatalogFileName, "");
}

// Opens a table that is wider than the grid on screen. The extra columns must reach the master,
// and a name that is not UTF-8 must come through byte for byte.
TEST_F(ExchangeGui, ABinaryTableOfALoadedCatalogOpensInTheStartUpGrid) {
    // A loaded catalog keeps its two hidden data columns; the start-up grid has none.
    StringGrid loaded(CatalogFileColumnCount, 3);
    loaded.setCell(ccArtist, 2, "Кино");
    loaded.setCell(ccFileName, 2, "caf\xe9.mp3");
    loaded.setCell(ccChanged, 2, "+");
    const std::string path = File("loaded.bin");
    SaveToBinFile(loaded, path);
    // Guards the premise: if the view were already as wide as the file, the test would pass
    // without covering the difference in columns.
    ASSERT_LT(frmMain->CatalogView().colCount(), CatalogFileColumnCount);
    platform::ScriptedDialogs answers;
    answers.reply(DialogReply{.paths = {QString::fromStdString(path)}});
    frmMain->mOpenClick();
    EXPECT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(frmMain->CatalogView().rowCount(), 3);
    // Row 2 is checked because row 1 of the table was left blank; the blank row still counts,
    // which makes 3 rows with the heading.
    EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 2), "Кино");
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccFileName, 2), "caf\xe9.mp3");
    // Read from the master, since this column lies beyond those the view has at start-up.
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccChanged, 2), "+");
}

TEST_F(ExchangeGui, TheExportMenuOpensTheWindowOnItsForm) {
    platform::ScriptedDialogs answers;
    // The scripted dialogs record the modal window as a request, so the trigger returns and the
    // index can be read afterwards.
    frmMain->Item("mExpWPL")->trigger();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].kind, DialogKind::Modal);
    EXPECT_EQ(frmExport->ExportDialogFilterIndex, 9);
}

// ---- Playlist import

TEST_F(ExchangeGui, AnM3UListReplacesTheCatalogByEitherRoute) {
    // Only one.mp3 and three.mp3 are made; two.mp3, which the list also names, stays missing. The
    // content is no audio, so scanning finds no tags in it.
    WriteFile(File("one.mp3"), "not audio");
    WriteFile(File("three.mp3"), "not audio");
    const std::string list =
        WriteFile(File("list.m3u"),
                  "#EXTM3U\r\n#EXTINF:215,Artist - Title\r\none.mp3\r\n"
                  "#EXTINF:1,Gone - Away\r\ntwo.mp3\r\n#EXTINF:2,Third\r\nthree.mp3\r\n");
    // The same list is imported twice, once with the names taken from its #EXTINF lines and once
    // with the tags read from the files. The second pass starts from the rows of the first and
    // still ends with 3, so rows are replaced and not added.
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skip scanning" : "scan tags");
        Child<QListWidget>(frmMain, "ListBoxGr")
            ->setCurrentRow(1);  // a grouped view: the import shows every row first
        frmMain->ListBoxGrClick();
        // The pass before left the catalog unsaved, and the question about that would break the
        // check that nothing was asked.
        CatalogSaved = true;
        frmImportPlaylist->edPath->setText(QString::fromStdString(list));
        (skip ? frmImportPlaylist->rbtnSkip : frmImportPlaylist->rbtnScanTags)->setChecked(true);
        // Entries whose file is missing are dropped: three entries less two.mp3 leave two rows, 3
        // with the heading.
        frmImportPlaylist->chbImportExisting->setChecked(true);
        platform::ScriptedDialogs answers;
        frmImportPlaylist->btnImportClick();
        EXPECT_TRUE(answers.asked().empty());
        const StringGrid& sg = frmMain->CatalogView();
        ASSERT_EQ(sg.rowCount(), 3);
        EXPECT_EQ(sg.cell(ccFileName, 1), "one.mp3");
        EXPECT_EQ(sg.cell(ccFileName, 2), "three.mp3");
        // The list gives bare names, so the folder is the one the list itself lies in.
        EXPECT_EQ(sg.cell(ccFilePath, 2), File(""));
        // Skipping takes "Artist" from the #EXTINF text "Artist - Title". Scanning relies on the
        // file, which has no tags, so the cell stays empty.
        EXPECT_EQ(sg.cell(ccArtist, 1), skip ? "Artist" : "");
        EXPECT_EQ(frmMain->CatalogMaster().cell(ccFileName, 2), "three.mp3");
        // Back at the first entry of the group list, which shows every row.
        EXPECT_EQ(Child<QListWidget>(frmMain, "ListBoxGr")->currentRow(), 0);
        EXPECT_FALSE(CatalogSaved);
        EXPECT_EQ(CatalogFileName, "");
        EXPECT_EQ(test::StatusPanelText(2).toStdString(), list);
    }
    frmImportPlaylist->chbImportExisting->setChecked(false);
}

// Three imports that must leave the rows alone, each told apart by its dialogs: an empty path
// warns, an unreadable list gives an error, and a .txt file asks nothing.
TEST_F(ExchangeGui, AnEmptyPathWarnsAndAnotherExtensionImportsNothing) {
    const std::vector<std::string> before = MasterCells();
    platform::ScriptedDialogs answers;
    frmImportPlaylist->edPath->clear();
    frmImportPlaylist->btnImportClick();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].text, "Please, specify path to file");
    EXPECT_EQ(MasterCells(), before);

    // A list that cannot be read changes nothing either.
    frmImportPlaylist->edPath->setText(QString::fromStdString(File("missing.m3u")));
    frmImportPlaylist->btnImportClick();
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[1].kind, DialogKind::Error);
    EXPECT_EQ(MasterCells(), before);

    const std::string text = WriteFile(File("notes.txt"), "a.mp3\r\n");
    frmImportPlaylist->edPath->setText(QString::fromStdString(text));
    frmImportPlaylist->btnImportClick();
    // No new request since the error above. The status panel does take the path of the text file,
    // even though no row was imported from it.
    EXPECT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(frmMain->CatalogView().cell(ccFileName, 1), "song1.mp3");
    EXPECT_EQ(test::StatusPanelText(2).toStdString(), text);
}

// A list of one 100 MB line, imported through the window as it opens (Scan
// Tags): the line is a path no system names a file by, so the list names no
// file, says so and leaves the catalog as it was, holding none of the line.
TEST_F(ExchangeGui, AListOfOneEndlessLineNamesNoFile) {
    CatalogFileName = File("kept.svl");
    const std::vector<std::string> before = MasterCells();
    const std::string list = File("one-line.m3u");
    {
        // Written in pieces of 1 MB, so the test never holds the 100 MB line in memory. The block
        // closes the stream, which puts the whole line on disk before the import reads it.
        std::ofstream out(list, std::ios::binary);
        const std::string piece(1u << 20, 'x');
        out << "/music/";
        for (int i = 0; i < 100; ++i) out << piece;
        out << ".mp3";
    }
    frmImportPlaylist->show();
    ASSERT_TRUE(test::TypeThroughWindow(frmImportPlaylist->edPath, list));
    frmImportPlaylist->rbtnScanTags->setChecked(true);
    ASSERT_TRUE(test::ClickThroughWindow(frmImportPlaylist->btnImport));
    ASSERT_FALSE(script().asked().empty());
    EXPECT_EQ(script().asked().back().kind, DialogKind::Warning);
    EXPECT_TRUE(script().asked().back().text.contains("names no file"));
    EXPECT_EQ(MasterCells(), before);
    EXPECT_EQ(CatalogFileName, File("kept.svl"));
    EXPECT_TRUE(CatalogSaved);
    frmImportPlaylist->hide();
}

// A list that names no file says so and leaves the catalog, its name and its
// state as they were; a UTF-16 list, as Windows programs save them, reads.
TEST_F(ExchangeGui, AListThatNamesNoFileLeavesTheCatalogAsItWas) {
    CatalogFileName = File("kept.svl");
    const std::vector<std::string> before = MasterCells();
    platform::ScriptedDialogs answers;
    // The first list is an empty file; the second has a title line but no path after it. Both are
    // written to the same file, one after the other.
    for (const char* bytes : {"", "#EXTM3U\r\n#EXTINF:1,No path follows\r\n"}) {
        frmImportPlaylist->edPath->setText(QString::fromStdString(WriteFile(File("empty.m3u"), bytes)));
        frmImportPlaylist->rbtnSkip->setChecked(true);
        frmImportPlaylist->btnImportClick();
        ASSERT_FALSE(answers.asked().empty());
        EXPECT_EQ(answers.asked().back().kind, DialogKind::Warning);
        EXPECT_TRUE(answers.asked().back().text.contains("names no file"));
        EXPECT_EQ(MasterCells(), before);
        EXPECT_EQ(CatalogFileName, File("kept.svl"));
        EXPECT_TRUE(CatalogSaved);
    }
    // The little-endian byte order mark, after which each character is its ASCII byte followed by
    // a zero byte. This works because the text holds ASCII only. The pair is added as a list of
    // two characters, as a C string would end at the zero.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("#EXTM3U\r\n#EXTINF:61,A - B\r\none.mp3\r\n")) utf16 += {c, '\0'};
    frmImportPlaylist->edPath->setText(QString::fromStdString(WriteFile(File("utf16.m3u"), utf16)));
    // The warnings of the loop are already in the list, so the count is taken here and compared
    // after the click.
    const std::size_t asked = answers.asked().size();
    frmImportPlaylist->btnImportClick();
    EXPECT_EQ(answers.asked().size(), asked);
    // The test makes no one.mp3, yet the entry gets its row, since the import was not limited to
    // existing files. Its length of 61 seconds is shown as 1:01.
    ASSERT_EQ(frmMain->CatalogView().rowCount(), 2);
    EXPECT_EQ(frmMain->CatalogView().cell(ccFileName, 1), "one.mp3");
    EXPECT_EQ(frmMain->CatalogView().cell(ccDuration, 1), "1:01");
}

// File > Open chooses by extension: a playlist is not loaded directly but passed to the import
// window. The first request is the file dialog, the second the window itself, with the path
// already filled in and the filter set to 4 for .pls.
TEST_F(ExchangeGui, OpenHandsPlaylistsToTheImportWindow) {
    const std::string list = WriteFile(File("x.pls"), "[playlist]\r\n");
    platform::ScriptedDialogs answers;
    answers.reply(DialogReply{.paths = {QString::fromStdString(list)}});
    frmMain->mOpenClick();
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[1].kind, DialogKind::Modal);
    EXPECT_EQ(answers.asked()[1].caption, "frmImportPlaylist");
    EXPECT_EQ(frmImportPlaylist->edPath->text().toStdString(), list);
    EXPECT_EQ(frmMain->ImportDialogFilterIndex(), 4);
}

// ---- Find

void FindText(const char* query, bool wholeWord = false, bool matchCase = false) {
    frmFind->ComboBox->setEditText(QString::fromUtf8(query));
    frmFind->cbWholeWords->setChecked(wholeWord);
    frmFind->cbCaseSens->setChecked(matchCase);
    frmFind->btnFindClick();
}

TEST_F(ExchangeGui, FindListsMatchesAndCountsThem) {
    // The fields to search are set in full, on or off, so the result does not depend on which
    // boxes were ticked before.
    for (QCheckBox* box : frmFind->fieldBoxes)
        box->setChecked(box->objectName() == "cbArtist" || box->objectName() == "cbFileName");
    // Changed in the view only; the master is not copied again, and the search below still finds
    // the new word.
    frmMain->CatalogView().setCell(ccArtist, 2, "Артист Love");
    FindText("артист");
    // The query is in lower case and the cells begin with a capital, so this also covers case
    // folding outside ASCII. The grid has one row more than the count, for its heading.
    EXPECT_EQ(frmFind->statusPanels[0]->text(), "Found: 4");
    EXPECT_EQ(frmFind->sg.rowCount(), 5);
    EXPECT_EQ(frmFind->sg.cell(frcFoundAt, 1), "Artist");
    EXPECT_EQ(frmFind->sg.cell(frcPath, 1), "/music/d1/song1.mp3");

    FindText("love", true);
    EXPECT_EQ(frmFind->statusPanels[0]->text(), "Found: 1");
    // The word matches but its case does not, so with both options on nothing is found.
    FindText("LOVE", true, true);
    EXPECT_EQ(frmFind->statusPanels[0]->text(), "Found: 0");
    // An empty result keeps one blank row under the heading, so the grid has 2 rows for no match
    // just as it has for one. Only the status text tells the two apart.
    EXPECT_EQ(frmFind->sg.rowCount(), 2);
    // The recent list holds each query once, newest first, whatever its case.
    ASSERT_GE(frmFind->ComboBox->count(), 2);
    // Three queries were run but LOVE did not make an entry of its own: it counts as the same
    // query as "love", whose spelling stays. The check before asks for at least two entries, as
    // older ones may follow.
    EXPECT_EQ(frmFind->ComboBox->itemText(0), "love");
    EXPECT_EQ(frmFind->ComboBox->itemText(1), "артист");
    EXPECT_TRUE(frmFind->btnFind->isEnabled());
}

// Both windows take Enter wherever the focus is: the find window searches
// again from its result grid, the export window exports from its path box.
TEST_F(ExchangeGui, EnterTypedAnywhereInTheWindowRunsItsCommand) {
    for (QCheckBox* box : frmFind->fieldBoxes) box->setChecked(box->objectName() == "cbFileName");
    frmFind->show();
    FindText("song1");
    ASSERT_EQ(frmFind->statusPanels[0]->text(), "Found: 1");
    // Only the text is changed here. The step from 1 to 4 found then shows that Enter in the
    // result grid ran the search with the new query.
    frmFind->ComboBox->setEditText(QStringLiteral("song"));
    ASSERT_TRUE(test::FocusInWindow(frmFind->sgView));
    ASSERT_TRUE(test::KeyThroughWindow(frmFind->sgView, Qt::Key_Return));
    EXPECT_EQ(frmFind->statusPanels[0]->text(), "Found: 4");
    frmFind->hide();

    frmExport->edPath->setText(QString::fromStdString(File("typed")));
    frmExport->rbtnExportAll->setChecked(true);
    frmExport->show();
    ASSERT_TRUE(test::FocusInWindow(frmExport->edPath));
    ASSERT_TRUE(test::KeyThroughWindow(frmExport->edPath, Qt::Key_Return));
    // The form is still .m3u from the fixture, so "typed" becomes typed.m3u; a successful export
    // then closes the window.
    EXPECT_TRUE(fs::exists(File("typed.m3u")));
    EXPECT_FALSE(frmExport->isVisible());
}

TEST_F(ExchangeGui, ShowInCatalogFollowsTheFileAfterRowsWereRemoved) {
    for (QCheckBox* box : frmFind->fieldBoxes) box->setChecked(box->objectName() == "cbFileName");
    FindText("song3");
    // The result remembers the catalog row it was found in, which the next line makes out of date:
    // with row 1 removed, song3 moves from row 3 to row 2.
    ASSERT_EQ(frmFind->sg.cell(frcCatalogRow, 1), "3");
    frmMain->RemoveCatalogRows(1, 1);
    frmFind->sg.setSelection({0, 1, 0, 1});
    frmFind->show();
    frmFind->btnShowClick();
    // Row 2 is where the file is now. Following the remembered number would select row 3, which
    // holds song4.
    EXPECT_EQ(frmMain->CatalogView().selection().top, 2);
    EXPECT_EQ(frmMain->CatalogView().cell(ccFileName, 2), "song3.mp3");
    EXPECT_FALSE(frmFind->isVisible());

    // A file no longer in the catalog is reported, and nothing is selected.
    frmMain->RemoveCatalogRows(2, 1);
    // The selection is put on row 1 so that a wrong jump would show. The find grid still lists
    // song3, as no new search was run.
    frmMain->CatalogView().setSelection({0, 1, 0, 1});
    platform::ScriptedDialogs answers;
    frmFind->btnShowClick();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].kind, DialogKind::Warning);
    EXPECT_EQ(frmMain->CatalogView().selection().top, 1);
}

TEST_F(ExchangeGui, ExploreShowsTheFoundFileSelectedInItsFolder) {
    // The fixture's paths point nowhere, so a real file is made and row 1 is pointed at its folder
    // before the search takes the path over.
    const std::string file = home().tree().file("files/song1.mp3", "x");
    frmMain->CatalogView().setCell(ccFilePath, 1, home().tree().path("files/"));
    for (QCheckBox* box : frmFind->fieldBoxes) box->setChecked(box->objectName() == "cbFileName");
    FindText("song1");
    frmFind->sg.setSelection({0, 1, 0, 1});
    platform::ScriptedDialogs answers;
    answers.replyAnswer(DialogAnswer::Ok);  // the file manager answers
    frmFind->pExploreClick();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].kind, DialogKind::FileManager);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("ShowItems"));
    EXPECT_EQ(answers.asked()[0].text, QUrl::fromLocalFile(QString::fromStdString(file)).toString());

    // The result stays in the grid after its file is gone. The file is looked for at the click,
    // and the error comes in place of a request to the file manager, which is why the count rises
    // by one only.
    fs::remove(file);
    frmFind->pExploreClick();
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[1].kind, DialogKind::Error);
    EXPECT_EQ(answers.asked()[1].text.toStdString(), "File '" + file + "' Not Found");
}

}  // namespace

// Results picked apart in the find window: every command on them takes those
// results and leaves the one between them alone.
TEST_F(ExchangeGui, FindCommandsActOnTheResultsPickedApartAlone) {
    for (QCheckBox* box : frmFind->fieldBoxes) box->setChecked(box->objectName() == "cbFileName");
    const test::WinampHandOff winamp(home().tree());
    const std::vector<std::string> picked = {"/music/d1/song1.mp3", "/music/d3/song3.mp3"};
    platform::GridView* view = frmFind->sgView;
    // Filled by the drag command when it runs and read by its `taken`; both capture it by
    // reference, so it must outlive the table below.
    std::vector<std::string> dragged;
    // One way to act on the results: `run` performs it through the window, `taken` reads what
    // arrived at the other end, and `expected` is what rows 1 and 3 should give. A further command
    // needs only a new entry in the table.
    struct Command {
        const char* name;
        std::function<testing::AssertionResult()> run;
        std::function<std::vector<std::string>()> taken;
        std::vector<std::string> expected;
    };
    const Command commands[] = {
        {"Winamp, Add to Playlist",
         [&] { return test::ClickPopupItemAt(view, frcArtist, 3, "pWinamp", "pAddWinamp"); },
         [&] { return winamp.Files(); }, picked},
        {"Copy",
         [&] { return test::KeyThroughWindow(view, Qt::Key_C, Qt::ControlModifier); },
         [] {
             std::vector<std::string> lines;
             for (const QString& line :
                  QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                 lines.push_back(line.toStdString());
             return lines;
         },
         {"Артист 1", "Артист 3"}},
        {"drag",
         [&]() -> testing::AssertionResult {
             // The watch has to exist before the mouse is pressed, since the drag starts and ends
             // within the mouse events below.
             const test::DragWatch watch(view);
             QWindow* handle = frmFind->windowHandle();
             const QPoint start = test::CellInWindow(view, frcArtist, 3);
             QTest::mousePress(handle, Qt::LeftButton, {}, start);
             // A drag begins only after the pointer has moved the platform's start distance, so
             // twice that distance is used to be clearly beyond it.
             QTest::mouseMove(handle, start + QPoint(0, 2 * QApplication::startDragDistance()));
             QTest::mouseRelease(handle, Qt::LeftButton, {}, start);
             if (!watch.data())
                 return testing::AssertionFailure() << "no drag started";
             for (const QUrl& url : watch.data()->urls()) dragged.push_back(url.toLocalFile().toStdString());
             return testing::AssertionSuccess();
         },
         [&] { return dragged; }, picked},
    };
    // Each command starts from a fresh search and a fresh choice, so what one command does to the
    // selection cannot help or harm the next.
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        frmFind->show();
        FindText("song");
        ASSERT_EQ(frmFind->sg.rowCount(), 5);
        // In one column, as a drag takes them.
        ASSERT_TRUE(test::PickRowsThroughWindow(view, frcArtist, {1, 3}));
        ASSERT_TRUE(command.run());
        // Rows 1 and 3 must arrive in that order and without row 2. A command that took the whole
        // span would add song2, and one that took the current row alone would give a single entry.
        EXPECT_EQ(command.taken(), command.expected);
        frmFind->hide();
    }
}

namespace {

// The find window in English and in another language.
class FindInEveryLanguage : public ExchangeGui, public ::testing::WithParamInterface<const char*> {
  protected:
    // Puts the language file and the settings into the home folder. The settings name the language
    // given by the test parameter; for English the marker file is there too but is not the one
    // chosen.
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/Marker.lng", test::MarkerLanguageFile());
        tree.file("config/Sonvela/Sonvela.ini", std::string("[General]\nLanguage=") + GetParam() + "\n");
    }
};

}  // namespace

// "Found at" names the field as its box reads, without the underlined letter
// the window shows on it.
TEST_P(FindInEveryLanguage, FoundAtNamesTheFieldWithoutItsUnderlinedLetter) {
    QCheckBox* fileName = Child<QCheckBox>(frmFind, "cbFileName");
    // With one box ticked, the field named in the result can only be that of the file name.
    for (QCheckBox* box : frmFind->fieldBoxes) box->setChecked(box == fileName);
    frmFind->show();
    ASSERT_TRUE(test::WaitForExposed(frmFind));
    // Guards the premise: if the box showed no letter, there would be nothing to take off and the
    // comparison below would prove nothing.
    ASSERT_FALSE(platform::MnemonicLetter(fileName->text()).isNull()) << "the box shows no letter";
    ASSERT_TRUE(test::TypeThroughWindow(frmFind->ComboBox, "song2"));
    ASSERT_TRUE(test::KeyThroughWindow(frmFind->ComboBox, Qt::Key_Return));
    ASSERT_EQ(frmFind->sg.rowCount(), 2);
    // The expected name comes from the box itself and not from a fixed word, so the same check
    // holds in both languages.
    EXPECT_EQ(frmFind->sg.cell(frcFoundAt, 1), platform::WithoutMnemonic(fileName->text()).toStdString());
    frmFind->hide();
}

// Runs the test once for each value, with the whole program set up again for each.
INSTANTIATE_TEST_SUITE_P(Languages, FindInEveryLanguage, ::testing::Values("English", "Marker"));

/*
 * Drives the window that builds a catalog out of folders, from filling its list to the finished
 * scan. A scan runs in two steps: the click handler goes through the files, and a later completion
 * step, which needs the event loop, unlocks the window. Stop being disabled again is therefore the
 * sign that a scan is over. The results are read from the main window's catalog grids and from
 * globals such as CatalogSaved and CatalogFileName. Dialogs are answered by a script, so replies
 * must be queued before the click and the questions asked are checked afterwards.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>

#include "DeepFolder.h"
#include "ProgramHome.h"
#include "TempTree.h"
#include "WaitFor.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "jobs/gui/NewCatalog.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"
#include "settings/ProgramGlobals.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

// The texts come in list order, so one comparison checks content, order and count together. An
// empty list gives an empty result.
QStringList Captions(const QListWidget* list) {
    QStringList captions;
    for (int i = 0; i < list->count(); ++i) captions << list->item(i)->text();
    return captions;
}

class NewCatalogGui : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        window = frmNewCatalog;
        window->cbScanSubDirs->setChecked(true);
        // The full scan test expects an unsaved catalog at its end, so autosave is off for each
        // test here.
        frmMain->Item("mAutosave")->setChecked(false);
    }

    // Runs Scan and waits for the completion step.
    void ScanAndComplete() {
        window->btnScanClick();
        // Stop is also disabled when no scan has started, so passing this wait does not prove that
        // one ran; tests must check the rows or the status as well. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        ASSERT_TRUE(test::WaitFor([this] { return !window->btnStop->isEnabled(); }));
    }

    // Row 0 holds the source folder and the subfolder mark, not a file. A catalog without files
    // still keeps one blank row, so this gives 1 for it, not 0.
    int CatalogRows() const { return frmMain->CatalogView().rowCount() - 1; }

    TfrmNewCatalog* window = nullptr;
};

TEST_F(NewCatalogGui, FolderListSelectsAnExactRepeatAndAddsACaseVariant) {
    window->AddFolderToList("/music/rock");
    window->AddFolderToList("/music/pop/");
    // The list stores folders with a closing slash, so this call repeats the first one, which was
    // given without it. It adds no third entry and moves the selection back to row 0.
    window->AddFolderToList("/music/rock/");
    EXPECT_EQ(Captions(window->lvDirList), (QStringList{"/music/rock/", "/music/pop/"}));
    EXPECT_EQ(window->lvDirList->currentRow(), 0);
    EXPECT_TRUE(window->lvDirList->item(0)->isSelected());
    EXPECT_FALSE(window->lvDirList->item(1)->isSelected());
    // Folder names are compared with case, so this is a different folder and the count goes from 2
    // to 3.
    window->AddFolderToList("/Music/Rock");
    EXPECT_EQ(window->lvDirList->count(), 3);
}

TEST_F(NewCatalogGui, RemoveDeletesTheSelectionAndIsOnlyOfferedForAUsedList) {
    for (const char* folder : {"/a/", "/b/", "/c/", "/d/"}) window->AddFolderToList(folder);
    // Starts from no selection at all, because the button depends on selected rows and not on the
    // list having entries.
    window->lvDirList->clearSelection();
    EXPECT_FALSE(window->btnListDel->isEnabled());
    window->lvDirList->item(1)->setSelected(true);
    // Two rows that do not touch show that the removal copes with shifting positions: once "/b/"
    // has left row 1, "/d/" is no longer at row 3 but at row 2.
    window->lvDirList->item(3)->setSelected(true);
    EXPECT_TRUE(window->btnListDel->isEnabled());
    window->btnListDelClick();
    EXPECT_EQ(Captions(window->lvDirList), (QStringList{"/a/", "/c/"}));
    EXPECT_TRUE(window->lvDirList->item(0)->isSelected());

    // The hint inside the list shows only while the list is empty.
    EXPECT_TRUE(window->lblDirList->isHidden());
    window->lvDirList->selectAll();
    window->btnListDelClick();
    EXPECT_FALSE(window->lblDirList->isHidden());
    EXPECT_EQ(window->lblDirList->text(), "Specify a path to the folder");
    window->AddFolderToList("/a/");
    window->AddFolderToList("/c/");
    // Delete needs a selected row to become enabled again when the computer box is cleared.
    window->lvDirList->setCurrentRow(0);

    window->cbScanComputer->setChecked(true);
    // The element type is spelled out because the controls are of different widget classes, from
    // which no common pointer type would be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{window->lvDirList, window->cbScanSubDirs,
                                                            window->btnListAdd, window->btnListDel})
        EXPECT_FALSE(control->isEnabled());
    window->cbScanComputer->setChecked(false);
    EXPECT_TRUE(window->lvDirList->isEnabled());
    EXPECT_TRUE(window->btnListDel->isEnabled());
    // Clearing the computer box must work out the state of Delete afresh from the selection: the
    // same two steps that enabled it above now leave it disabled.
    window->lvDirList->clearSelection();
    window->cbScanComputer->setChecked(true);
    window->cbScanComputer->setChecked(false);
    EXPECT_FALSE(window->btnListDel->isEnabled());
}

TEST_F(NewCatalogGui, DroppedFileAddsItsFolderAndDroppedFolderItself) {
    TempTree tree("drop");
    const std::string file = tree.file("album/song.mp3");
    // The file stands for its folder "album/", while "other" is taken as a folder itself and gets
    // the closing slash.
    window->DropPaths({file, tree.path("other")});
    EXPECT_EQ(Captions(window->lvDirList), (QStringList{platform::toQString(tree.path("album/")),
                                                        platform::toQString(tree.path("other/"))}));
}

TEST_F(NewCatalogGui, ScanReplacesTheCatalogWithTheTickedTypesAndLeavesItUnsavedAndUnnamed) {
    TempTree tree("full");
    tree.file("b/one.mp3");
    tree.file("b/two.ogg");
    tree.file("a/three.flac");
    CatalogFileName = "/catalogs/old.svl";
    frmMain->CatalogView().setCell(CatalogSourceFolderColumn, 0, "/previous/");
    // Leaves 39 old rows below the header, so any that survive the scan would show in the row
    // count.
    frmMain->CatalogView().setRowCount(40);
    window->AddFolderToList(tree.root());
    // Three files lie in the tree, but with Ogg unticked only two may reach the catalog and the
    // status count.
    window->typeBoxes[aftOgg]->setChecked(false);

    ScanAndComplete();
    ASSERT_EQ(CatalogRows(), 2);
    // The file in "a" comes first although it was created last, so rows follow folder order and
    // not creation order.
    EXPECT_EQ(frmMain->CatalogView().cell(ccFileName, 1), "three.flac");
    EXPECT_EQ(frmMain->CatalogView().cell(ccFileName, 2), "one.mp3");
    EXPECT_EQ(frmMain->CatalogView().cell(CatalogSourceFolderColumn, 0), tree.root());
    EXPECT_EQ(frmMain->CatalogView().cell(ScanSubfoldersColumn, 0), "+");
    // The view and the master must hold the same rows after a scan, as no filter is in force.
    EXPECT_EQ(frmMain->CatalogMaster().rowCount(), frmMain->CatalogView().rowCount());
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccFileName, 2), "one.mp3");
    EXPECT_FALSE(CatalogSaved);
    EXPECT_TRUE(CatalogFileName.empty());
    EXPECT_EQ(window->lblStatus2->text(), "Got Tags from 2 Files");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Sonvela");
    EXPECT_TRUE(window->btnScan->isEnabled());
    EXPECT_FALSE(window->btnStop->isEnabled());
}

TEST_F(NewCatalogGui, PathsTooLongToReadAreCountedForTheUserAfterTheScan) {
    TempTree tree("deep");
    tree.file("top.mp3");
    test::DeepFolder deep(tree.root());
    // Only "top.mp3" can be read. This file lies too deep, so it is missing from the tag count and
    // appears in the warning instead.
    deep.file(deep.lastLevel(), "lost.mp3");
    window->AddFolderToList(tree.root());

    ScanAndComplete();
    EXPECT_EQ(window->lblStatus2->text(), "Got Tags from 1 Files");
    ASSERT_EQ(script().asked().size(), 1u);
    EXPECT_EQ(script().asked()[0].kind, platform::DialogKind::Warning);
    EXPECT_EQ(script().asked()[0].caption, "Sonvela");
    EXPECT_EQ(
        script().asked()[0].text,
        "1 files or folders were skipped: their paths are longer than the system allows. Move them to a "
        "shorter path to read them.");
}

TEST_F(NewCatalogGui, StopEndsTheScanWithTheRowsFoundSoFarAndTheWindowLockedUntilCompletion) {
    TempTree tree("stop");
    constexpr int Files = 60;
    for (int i = 0; i < Files; ++i) tree.file("f" + std::to_string(i) + "/song.mp3");
    window->AddFolderToList(tree.root());

    // Each reading starts as false, so the test fails if the timer never meets the tag phase.
    struct Seen {
        bool scanDisabled = false, stopEnabled = false, closeDisabled = false, formatsDisabled = false,
             closeRefused = false;
    } seen;
    // Messages get a turn about thirty times a second: Stop comes at the first
    // turn of the tag phase.
    QTimer stopper;
    stopper.setInterval(0);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        // The status text tells the tag phase from the search for files before it; stopping
        // earlier would test something else.
        if (!window->lblStatus1->text().startsWith("Tags Extraction..."))
            return;
        // Read before Stop is clicked and checked after the scan, since these states last only
        // while it runs. close() returns false when the window refuses.
        seen = {!window->btnScan->isEnabled(), window->btnStop->isEnabled(), !window->btnClose->isEnabled(),
                !window->gbFormats->isEnabled(), !window->close()};
        // The timer has no interval and would fire again at the next turn, so it ends before the
        // click.
        stopper.stop();
        window->btnStop->click();
    });
    stopper.start();
    window->btnScanClick();
    // Between the end of the loop and the completion step the window stays locked.
    EXPECT_TRUE(window->btnStop->isEnabled());
    EXPECT_FALSE(window->btnScan->isEnabled());
    ASSERT_TRUE(test::WaitFor([this] { return !window->btnStop->isEnabled(); }));

    EXPECT_TRUE(seen.scanDisabled && seen.stopEnabled && seen.closeDisabled && seen.formatsDisabled &&
                seen.closeRefused);
    // With no file read, the one blank row would count as 1, so an empty path in row 1 is taken as
    // 0.
    const int rows = frmMain->CatalogView().cell(ccFilePath, 1).empty() ? 0 : CatalogRows();
    EXPECT_LT(rows, Files);
    EXPECT_EQ(window->lblStatus2->text(), QString("Got Tags from %1 Files").arg(rows));
    EXPECT_TRUE(window->btnScan->isEnabled());
    EXPECT_TRUE(window->btnClose->isEnabled());
}

TEST_F(NewCatalogGui, EmptyListAsksForAFolderAndScansIt) {
    TempTree tree("ask");
    tree.file("x.mp3");
    script().reply({.paths = {platform::toQString(tree.root())}});
    ScanAndComplete();
    ASSERT_EQ(script().asked().size(), 1u);
    EXPECT_EQ(script().asked()[0].kind, platform::DialogKind::Folder);
    EXPECT_EQ(script().asked()[0].caption, "Specify a path to the folder");
    EXPECT_EQ(CatalogRows(), 1);

    // Cancelling the folder dialog does nothing.
    window->lvDirList->clear();
    // The scan above left the catalog unsaved. Marking it saved keeps the save question away, so
    // that only the folder dialog can end this attempt.
    CatalogSaved = true;
    window->btnScanClick();
    EXPECT_FALSE(window->btnStop->isEnabled());
    EXPECT_EQ(CatalogRows(), 1);
}

TEST_F(NewCatalogGui, CancelInTheSaveQuestionKeepsTheCatalog) {
    TempTree tree("cancel");
    tree.file("x.mp3");
    window->AddFolderToList(tree.root());
    frmMain->CatalogView().setCell(ccFileName, 1, "kept.mp3");
    frmMain->CatalogView().setCell(ccFilePath, 1, "/kept/");
    // An unsaved catalog is what makes the scan ask first. The folder list is already filled, so
    // the save question is the only dialog expected.
    CatalogSaved = false;
    script().replyAnswer(platform::DialogAnswer::Cancel);
    // Called without waiting, because a cancelled start has no completion step.
    window->btnScanClick();
    EXPECT_FALSE(window->btnStop->isEnabled());
    EXPECT_EQ(frmMain->CatalogView().cell(ccFileName, 1), "kept.mp3");
    ASSERT_EQ(script().asked().size(), 1u);
    EXPECT_EQ(script().asked()[0].kind, platform::DialogKind::YesNoCancel);
}

}  // namespace

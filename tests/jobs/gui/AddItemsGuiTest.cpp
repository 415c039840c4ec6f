/*
 * Drives the windows that add files to the catalog and update it from its folder, by setting their
 * controls and calling their handlers directly. Scripted replies take the place of the dialogs a
 * user would answer, and the same script records the messages shown. A reply has to be queued
 * before the call that uses it, so the order of script().reply and window calls matters. Results
 * are mostly read from the file name column of the grid the main window shows.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "DeepFolder.h"
#include "FormatFixtures.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "jobs/gui/AddItemsWindow.h"
#include "jobs/gui/CatalogUpdateWindow.h"
#include "platform/gui/QtText.h"
#include "player/Ratings.h"

using namespace sv;
using platform::DialogReply;

namespace {

using Names = std::vector<std::string>;

class AddItemsGui : public test::ProgramTest {
  protected:
    // Starts at row 1 because row 0 holds no file; the update tests keep the catalog's folder
    // settings there.
    Names CatalogNames(const platform::StringGrid& grid) const {
        Names names;
        for (int r = 1; r < grid.rowCount(); ++r) names.push_back(grid.cell(ccFileName, r));
        return names;
    }
    // Opens the window as the main window's command does and answers its chooser.
    void Open(AddItemsMode mode, const DialogReply& chooser) {
        // Two replies for two dialogs: the first ends the window's own modal run, the second
        // answers the chooser that FormShow brings up. FormShow is called by hand after that reply
        // is queued.
        script().reply({.modalResult = QDialog::Accepted});
        frmAddItems->OpenForCatalog(mode);
        script().reply(chooser);
        frmAddItems->FormShow();
    }

    TempTree tree{"additems"};
};

}  // namespace

TEST_F(AddItemsGui, AFolderTreeGoesAfterTheLastRowWithTheTickedTypesOnly) {
    test::SetCatalog(test::FileRows({"/music/f1"}));
    tree.file("album/a.mp3", "x");
    tree.file("album/c.ogg", "x");
    tree.file("album/cd2/b.mp3", "x");
    frmAddItems->rbAddInEnd->setChecked(true);
    // With only the MP3 box ticked c.ogg is left out, while b.mp3 comes in from the subfolder. The
    // files hold just "x", so the extension is enough to be listed.
    for (QCheckBox* box : frmAddItems->typeBoxes) box->setChecked(box->objectName() == "cbMp3");

    Open(AddItemsMode::Folder, {.paths = {platform::toQString(tree.path("album"))}});
    EXPECT_EQ(frmAddItems->edPath->text().toStdString(), tree.path("album/"));
    frmAddItems->btnOKClick();

    EXPECT_EQ(CatalogNames(frmMain->CatalogView()), (Names{"f1", "a.mp3", "b.mp3"}));
    // The master grid has to receive the same rows as the grid on view.
    EXPECT_EQ(CatalogNames(frmMain->CatalogMaster()), CatalogNames(frmMain->CatalogView()));
}

TEST_F(AddItemsGui, ChosenFilesGoAfterTheSelectionWhateverTheTypeBoxesSay) {
    test::SetCatalog(test::FileRows({"/music/f1", "/music/f2", "/music/f3", "/music/f4"}));
    // Selects rows 1 to 2, so the new files go in after f2 and push f3 and f4 down.
    frmMain->CatalogView().setSelection({0, 1, 0, 2});
    frmAddItems->rbAddInSelected->setChecked(true);
    // No type is ticked and both files are still added: the boxes filter a folder, not files
    // chosen one by one.
    for (QCheckBox* box : frmAddItems->typeBoxes) box->setChecked(false);
    const std::string wav = tree.file("x.wav", "x");
    const std::string mp3 = tree.file("y.mp3", "x");

    Open(AddItemsMode::Files, {.paths = {platform::toQString(wav), platform::toQString(mp3)}});
    EXPECT_EQ(frmAddItems->edPath->text(), QStringLiteral("<Multiple files>"));
    frmAddItems->btnOKClick();

    EXPECT_EQ(CatalogNames(frmMain->CatalogView()), (Names{"f1", "f2", "x.wav", "y.mp3", "f3", "f4"}));
}

TEST_F(AddItemsGui, FilesAddedFromTheMenuShowTheirRatingStarsAtOnce) {
    test::SetCatalog(test::FileRows({"/music/f1"}));
    platform::StringGrid& sg = frmMain->CatalogView();
    ASSERT_FALSE(sg.isColumnHidden(ccRating));
    // A popularimeter byte of 205 is four stars.
    const std::string rated = tree.file(
        "rated.mp3", test::id3v2Tag(3, {{"POPM", std::string("\0\xCD", 2)}}) + test::mpegFrames(20));
    // The counterpart without a tag: its row must end up with no rating picture.
    const std::string plain = tree.file("plain.mp3", test::mpegFrames(20));
    frmAddItems->rbAddInEnd->setChecked(true);

    script().reply({.modalResult = QDialog::Accepted});
    frmMain->Item("mAddFiles")->trigger();
    script().reply({.paths = {platform::toQString(rated), platform::toQString(plain)}});
    frmAddItems->FormShow();
    frmAddItems->btnOKClick();

    ASSERT_EQ(CatalogNames(sg), (Names{"f1", "rated.mp3", "plain.mp3"}));
    EXPECT_EQ(sg.cell(ccRating, 2), "\r\n4");
    // Pictures are numbered on from the one for a single star, so four stars is the first plus 3.
    EXPECT_EQ(sg.object(ccRating, 2), FirstRatingPicture + 3);
    EXPECT_EQ(sg.object(ccRating, 3), platform::kNoGridObject);
}

TEST_F(AddItemsGui, CancellingTheChooserClosesTheWindowAndAnEmptyPathAddsNothing) {
    test::SetCatalog(test::FileRows({"/music/f1"}));
    // A reply without paths is a cancelled chooser.
    Open(AddItemsMode::Folder, {});
    // The window closes through a timer, so the test looks for the running timer and not for a
    // closed window.
    EXPECT_TRUE(frmAddItems->TimerClose->isActive());

    frmAddItems->edPath->clear();
    frmAddItems->btnOKClick();
    EXPECT_EQ(CatalogNames(frmMain->CatalogView()), (Names{"f1"}));
}

TEST_F(AddItemsGui, UpdateWindowStartNeedsAnOptionAndTheEndAnAddedFileNeedsTheSearch) {
    // Counts on the search option being ticked at the start: it alone keeps Start enabled once the
    // other two are off.
    frmRefresh->chbRemove->setChecked(false);
    frmRefresh->chbUpdate->setChecked(false);
    EXPECT_TRUE(frmRefresh->btnStart->isEnabled());
    frmRefresh->chbScan->setChecked(false);
    EXPECT_FALSE(frmRefresh->btnStart->isEnabled());
    EXPECT_FALSE(frmRefresh->chbAddEnd->isEnabled());
    frmRefresh->chbScan->setChecked(true);
    EXPECT_TRUE(frmRefresh->chbAddEnd->isEnabled());
}

TEST_F(AddItemsGui, UpdateWindowSearchesTheCatalogFolderAndSaysWhatItDid) {
    test::SetCatalogRows(0);
    // Leaves one blank row under row 0; the update's result must hold the found file alone,
    // without that blank.
    frmMain->CatalogView().setRowCount(2);
    tree.file("new.mp3", "x");
    frmMain->CatalogView().setCell(CatalogSourceFolderColumn, 0, tree.root());
    frmRefresh->FormShow();
    EXPECT_EQ(frmRefresh->edFolder->text().toStdString(), tree.root());

    // An emptied folder box keeps the catalog's folder.
    frmRefresh->edFolder->clear();
    // Clearing the text by code does not leave the field, so the exit handler that restores the
    // folder is called here.
    frmRefresh->edFolderExit();
    EXPECT_EQ(frmRefresh->edFolder->text().toStdString(), tree.root());

    frmRefresh->btnStartClick();
    EXPECT_EQ(CatalogNames(frmMain->CatalogView()), (Names{"new.mp3"}));
    EXPECT_EQ(frmRefresh->lblStatus->text(), "Items Deleted: 0, Items Updated: 0, Items Added: 1");
    // Stops the test when no message was shown, as back() on an empty list is undefined.
    ASSERT_FALSE(script().asked().empty());
    EXPECT_EQ(script().asked().back().text, "Operation completed successfully");
    EXPECT_EQ(script().asked().back().caption, "Update Catalog");
    EXPECT_TRUE(frmRefresh->btnStart->isEnabled());
    EXPECT_FALSE(frmRefresh->btnStop->isEnabled());
}

TEST_F(AddItemsGui, PathsTooLongToReadAreCountedForTheUserByAddFolderAndUpdate) {
    const QString skipped = QStringLiteral(
        "1 files or folders were skipped: their paths are longer than the system allows. Move them to a "
        "shorter path to read them.");
    test::SetCatalog(test::FileRows({"/music/f1"}));
    tree.file("album/a.mp3", "x");
    test::DeepFolder deep(tree.path("album/"));
    deep.file(deep.lastLevel(), "lost.mp3", "x");
    frmAddItems->rbAddInEnd->setChecked(true);
    // Every type is ticked, so lost.mp3 can be missing only because of its path.
    for (QCheckBox* box : frmAddItems->typeBoxes) box->setChecked(true);

    Open(AddItemsMode::Folder, {.paths = {platform::toQString(tree.path("album"))}});
    frmAddItems->btnOKClick();
    EXPECT_EQ(CatalogNames(frmMain->CatalogView()), (Names{"f1", "a.mp3"}));
    ASSERT_FALSE(script().asked().empty());
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::Warning);
    EXPECT_EQ(script().asked().back().text, skipped);

    // Update finds it again: no success is announced.
    frmMain->CatalogView().setCell(CatalogSourceFolderColumn, 0, tree.path("album/"));
    // The overlong path lies below subfolders, so the update meets it only when told to search
    // them.
    frmMain->CatalogView().setCell(ScanSubfoldersColumn, 0, ChangedMark);
    frmRefresh->FormShow();
    frmRefresh->btnStartClick();
    // The last message being the warning shows that no success message followed it.
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::Warning);
    EXPECT_EQ(script().asked().back().text, skipped);
}

// Files dropped on the main window: what the first name's extension leads to.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "DeepFolder.h"
#include "JobFiles.h"
#include "ProgramHome.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogState.h"
#include "catalog/GridTextFile.h"
#include "catalog/gui/Filter.h"
#include "player/Ratings.h"

using namespace sv;
using platform::DialogAnswer;
using platform::DialogKind;

namespace {

// Hands lists of paths to the main window's drop handler and checks the grid, the globals and the
// boxes that result. The first path decides what happens: a catalog is opened, audio or a folder
// is added to the rows, a table or playlist is imported.
class DroppedFilesGui : public test::ProgramTest {
  protected:
    // With autosave on, the save question would be skipped and SaveQuestions would have nothing to
    // count.
    void SetUp() override {
        ProgramTest::SetUp();
        frmMain->Item("mAutosave")->setChecked(false);
    }
    platform::StringGrid& sg() { return frmMain->CatalogView(); }
    std::string Catalog(const std::string& artist) {
        platform::StringGrid grid(CatalogFileColumnCount, 2);
        grid.setCell(ccArtist, 1, artist);
        grid.setCell(ccFileName, 1, "x.ogg");
        grid.setCell(ccFilePath, 1, "/music/");
        // A rating cell holds a line break before its digit. The 4 leads to the fourth star
        // picture, FirstRatingPicture + 3, as the pictures start at rating 1.
        grid.setCell(ccRating, 1, "\r\n4");
        const std::string path = scratch.root() + "drop.svl";
        SaveGridTextFile(grid, path, {.saveHiddenCells = true});
        return path;
    }
    // Counts the boxes with Yes, No and Cancel, the kind the save question has; each match adds
    // one. Other boxes in the script do not disturb the count.
    size_t SaveQuestions() const {
        size_t n = 0;
        for (const auto& request : home().script().asked()) n += request.kind == DialogKind::YesNoCancel;
        return n;
    }
    test::ScratchFolder scratch;
};

}  // namespace

TEST_F(DroppedFilesGui, ACatalogDroppedWithAudioFilesOpensTheCatalogAlone) {
    // Rows are coloured by type while this box is ticked, so it has to be set before the load.
    frmFilter->cbColor->setChecked(true);
    const std::string catalog = Catalog("Dropped Artist");
    frmMain->WMDropFiles({catalog, scratch.write("a.mp3", "x")});
    EXPECT_EQ(CatalogFileName, catalog);
    // The header and the catalog's own entry: the audio file dropped with it was not added.
    ASSERT_EQ(sg().rowCount(), 2);
    EXPECT_EQ(sg().cell(ccArtist, 1), "Dropped Artist");
    // The loaded rows are coloured by type and show their ratings' stars.
    EXPECT_EQ(sg().rowColor(1), frmFilter->SwatchColors()[aftOgg]);
    EXPECT_EQ(sg().object(ccRating, 1), FirstRatingPicture + 3);
}

TEST_F(DroppedFilesGui, AFolderIsAddedWithoutTheSaveQuestion) {
    scratch.write("b.mp3", "x", "album");
    scratch.write("a.flac", "x", "album/cd1");
    // Left unsaved on purpose. Adding rows replaces nothing, so even then no question is due.
    CatalogSaved = false;
    frmMain->WMDropFiles({scratch.folder("album")});

    EXPECT_EQ(SaveQuestions(), 0u);
    // The header and two files: the blank row of the empty catalog is filled, not left above them.
    // A folder's own files come before those of its subfolders, so b.mp3 stands ahead of cd1's
    // a.flac.
    ASSERT_EQ(sg().rowCount(), 3);
    EXPECT_EQ(sg().cell(ccFileName, 1), "b.mp3");
    EXPECT_EQ(sg().cell(ccFileName, 2), "a.flac");
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccFileName, 2), "a.flac");
    EXPECT_FALSE(CatalogSaved);
    EXPECT_TRUE(ExplorerOutdated);
}

TEST_F(DroppedFilesGui, AudioFirstGoesToTheAddJobWhateverFollows) {
    frmMain->WMDropFiles({scratch.write("a.ogg", "x"), Catalog("Not Opened")});
    // No name means that the catalog, second in the list, was not opened.
    EXPECT_TRUE(CatalogFileName.empty());
    ASSERT_EQ(sg().rowCount(), 2);
    EXPECT_EQ(sg().cell(ccFileName, 1), "a.ogg");
}

TEST_F(DroppedFilesGui, AWplPlaylistGoesToTheAddJobNotToThePlaylistImport) {
    frmMain->WMDropFiles({scratch.write("mix.wpl", "<smil/>")});
    ASSERT_FALSE(home().script().asked().empty());
    EXPECT_EQ(home().script().asked().back().text, "Unsupported file format");
    // The import window would appear in the script under this caption, so each box is checked and
    // not just the last.
    for (const auto& request : home().script().asked()) EXPECT_NE(request.caption, "frmImportPlaylist");
}

TEST_F(DroppedFilesGui, ATableAsksTheSaveQuestionFirstAndCancelKeepsTheCatalog) {
    sg().setCell(ccArtist, 1, "Kept");
    CatalogSaved = false;
    // No reply is queued, so the question counts as cancelled. It has to come before the import,
    // or the entry would be gone by the time the user could refuse.
    frmMain->WMDropFiles({scratch.write("table.csv", "\"Artist\"\n\"Imported\"\n")});
    EXPECT_EQ(SaveQuestions(), 1u);
    EXPECT_EQ(sg().cell(ccArtist, 1), "Kept");
    EXPECT_FALSE(CatalogSaved);
}

TEST_F(DroppedFilesGui, APlaylistOpensTheImportWindowAfterTheSaveQuestion) {
    frmMain->WMDropFiles({scratch.write("mix.M3U", "#EXTM3U\n")});
    ASSERT_FALSE(home().script().asked().empty());
    // The capital extension is recognised too, and the import window comes last, after whatever
    // was asked before it.
    EXPECT_EQ(home().script().asked().back().kind, DialogKind::Modal);
    EXPECT_EQ(home().script().asked().back().caption, "frmImportPlaylist");
}

TEST_F(DroppedFilesGui, ADropEventCarriesTheLocalFilesOnly) {
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.invalid/x.mp3")),
                  QUrl::fromLocalFile(QString::fromStdString(scratch.write("c.ape", "x")))});
    // The event holds a pointer to the data and does not own it, so the data is declared first and
    // outlives it.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window's handler: the application passes a drop on only during a real drag.
    static_cast<QObject*>(frmMain)->event(&drop);
    EXPECT_TRUE(drop.isAccepted());
    // One entry for two URLs: the web address has no local path and is left out.
    ASSERT_EQ(sg().rowCount(), 2);
    EXPECT_EQ(sg().cell(ccFileName, 1), "c.ape");
}

TEST_F(DroppedFilesGui, PathsTooLongToReadAreCountedForTheUserOnceTheRowsAreIn) {
    scratch.write("a.mp3", "x", "album");
    // The folder chain is built inside album, next to a.mp3, so one drop meets both a readable
    // file and a path beyond the system's limit.
    test::DeepFolder deep(scratch.folder("album"));
    deep.file(deep.lastLevel(), "lost.mp3", "x");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(scratch.folder("album")))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The cast is needed because event() is public in QObject but protected in QWidget.
    static_cast<QObject*>(frmMain)->event(&drop);

    // The readable file arrives in spite of the failure deeper down: the long path is skipped and
    // does not end the scan.
    ASSERT_EQ(frmMain->CatalogMaster().rowCount(), 2);
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccFileName, 1), "a.mp3");
    // Asserted before back(), which must not be called on an empty list.
    ASSERT_FALSE(home().script().asked().empty());
    EXPECT_EQ(home().script().asked().back().kind, DialogKind::Warning);
    EXPECT_EQ(
        home().script().asked().back().text,
        "1 files or folders were skipped: their paths are longer than the system allows. Move them to a "
        "shorter path to read them.");
}

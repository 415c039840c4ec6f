// The end of a session with no one to ask: SIGTERM, as a desktop logout sends
// it, closes the program as its window's close does, without a question.
// Autosave saves the catalog; otherwise a recovery copy is kept and offered at
// the next start. The settings are written either way.
#include <gtest/gtest.h>

#include <QAction>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>

#include "CatalogFileArtist.h"
#include "ProgramHome.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogState.h"
#include "catalog/GridTextFile.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "player/Ratings.h"
#include "settings/ProgramGlobals.h"

using namespace sv;
using sv::test::ArtistIn;
namespace fs = std::filesystem;
using platform::DialogAnswer;

namespace {

// A catalog of one row, as the catalog's writer makes it.
std::string WriteCatalogFile(const TempTree& tree, const std::string& name, const std::string& artist) {
    platform::StringGrid grid(CatalogFileColumnCount, 2);
    grid.setCell(ccArtist, 0, "Artist");
    grid.setCell(ccArtist, 1, artist);
    grid.setCell(ccFilePath, 1, "/music/");
    grid.setCell(ccFileName, 1, "song.mp3");
    grid.setCell(ccRating, 1, "\r\n4");
    tree.folder("files");
    SaveGridTextFile(grid, tree.path("files/" + name), {.saveHiddenCells = true});
    return tree.path("files/" + name);
}

// A program in a home of its own, its main window shown, Autosave as given.
std::unique_ptr<test::ProgramHome> Start(bool autosave,
                                         const std::function<void(const TempTree&)>& prepare = {}) {
    auto home = std::make_unique<test::ProgramHome>(test::ProgramHome::Windows::Created, prepare);
    frmMain->show();
    frmMain->Item("mAutosave")->setChecked(autosave);
    return home;
}

// The catalog open and one of its cells edited, not yet saved.
std::string OpenEditedCatalog(const test::ProgramHome& home) {
    const std::string path = WriteCatalogFile(home.tree(), "music.svl", "Before");
    EXPECT_TRUE(frmMain->LoadCatalog(path));
    frmMain->CatalogView().setCell(ccArtist, 1, "After");
    frmMain->CatalogMaster().setCell(ccArtist, 1, "After");
    CatalogSaved = false;
    return path;
}

// The signal the desktop sends: the program ends its run as its window's close
// does, and asks nothing.
void Terminate(test::ProgramHome& home) {
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(test::WaitFor([] { return !frmMain->isVisible(); }));
    EXPECT_TRUE(home.script().asked().empty());
}

std::string RecoveryCopy(const test::ProgramHome& home) {
    return home.dataFolder() + RecoveryCatalogName;
}

// The next start, on the settings and the recovery copy the last run left;
// the last run's program goes first.
void StartAgain(std::unique_ptr<test::ProgramHome>& home) {
    const std::string settings = platform::readWholeFile(home->settingsFile());
    const std::string copy = platform::readWholeFile(RecoveryCopy(*home));
    home.reset();
    home = Start(false, [&](const TempTree& tree) {
        tree.file("config/Sonvela/Sonvela.ini", settings);
        tree.file(std::string("data/Sonvela/") + RecoveryCatalogName, copy);
    });
}

TEST(SessionEnd, WithAutosaveTheCatalogIsSavedAndTheSettingsWritten) {
    auto home = Start(true);
    const std::string path = OpenEditedCatalog(*home);
    ASSERT_FALSE(fs::exists(home->settingsFile()));
    Terminate(*home);
    EXPECT_EQ(ArtistIn(path), "After");
    EXPECT_FALSE(fs::exists(RecoveryCopy(*home)));
    ASSERT_TRUE(fs::exists(home->settingsFile()));
    EXPECT_NE(platform::readWholeFile(home->settingsFile()).find("Recent=" + path), std::string::npos);
}

TEST(SessionEnd, WithoutAutosaveARecoveryCopyIsKeptAndTheNextStartOffersIt) {
    auto home = Start(false);
    const std::string path = OpenEditedCatalog(*home);
    Terminate(*home);
    EXPECT_EQ(ArtistIn(path), "Before") << "the user's file is not written without Autosave";
    ASSERT_TRUE(fs::exists(RecoveryCopy(*home)));
    EXPECT_EQ(ArtistIn(RecoveryCopy(*home)), "After");
    ASSERT_TRUE(fs::exists(home->settingsFile()));

    // Yes makes the copy the open catalog, unsaved, under its own file's name;
    // the copy is gone.
    StartAgain(home);
    home->script().replyAnswer(DialogAnswer::Yes);
    frmMain->TimerAfterShowProcessTimer();
    ASSERT_EQ(home->script().asked().size(), 1u);
    EXPECT_EQ(home->script().asked()[0].kind, platform::DialogKind::YesNo);
    EXPECT_EQ(home->script().asked()[0].text.toStdString(), "Sonvela was ended without saving the catalog '" +
                                                                path + "'. Open the unsaved copy kept then?");
    EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 1), "After");
    EXPECT_EQ(frmMain->CatalogView().object(ccRating, 1), FirstRatingPicture + 3);
    EXPECT_EQ(CatalogFileName, path);
    EXPECT_FALSE(CatalogSaved);
    EXPECT_FALSE(fs::exists(RecoveryCopy(*home)));

    // Offered once a run: a later show asks nothing.
    frmMain->TimerAfterShowProcessTimer();
    EXPECT_EQ(home->script().asked().size(), 1u);
}

TEST(SessionEnd, ANewCatalogIsKeptTooAndNoDiscardsItsCopy) {
    auto home = Start(false);
    frmMain->CatalogView().setCell(ccArtist, 1, "Unnamed");
    CatalogSaved = false;
    Terminate(*home);
    ASSERT_TRUE(fs::exists(RecoveryCopy(*home)));

    StartAgain(home);
    home->script().replyAnswer(DialogAnswer::No);
    frmMain->TimerAfterShowProcessTimer();
    ASSERT_EQ(home->script().asked().size(), 1u);
    EXPECT_EQ(home->script().asked()[0].text.toStdString(),
              "Sonvela was ended without saving the new catalog. Open the unsaved copy kept then?");
    EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 1), "");
    EXPECT_FALSE(fs::exists(RecoveryCopy(*home)));
}

TEST(SessionEnd, AUserWhoClosesWithoutSavingLeavesNoCopyBehind) {
    auto home = Start(false);
    OpenEditedCatalog(*home);
    // The session manager asked for the catalog, then the session went on.
    frmMain->KeepCatalogUnattended();
    ASSERT_TRUE(fs::exists(RecoveryCopy(*home)));
    home->script().replyAnswer(DialogAnswer::No);
    EXPECT_TRUE(frmMain->close());
    EXPECT_FALSE(fs::exists(RecoveryCopy(*home)));
}

}  // namespace

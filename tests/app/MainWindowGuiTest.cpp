/*
 * Checks the main window through its start-up, its undo buttons, its save question on closing and
 * its language menu. Most tests run against the started program and read the global windows and
 * settings directly, such as frmMain, RegIni, CatalogSaved and CatalogFileName. Several therefore
 * set those globals first and put back what they changed at the end. Steps that run on a timer are
 * awaited with WaitFor, while dialogs are answered from a script whose log the tests read
 * afterwards. The language tests instead build their own main window, after the language files are
 * in place.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "MainWindowParts.h"
#include "ProgramHome.h"
#include "WaitFor.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "catalog/CatalogState.h"
#include "catalog/gui/SplashScreen.h"
#include "platform/gui/Dialogs.h"
#include "settings/ProgramGlobals.h"

using namespace sv;
using sv::test::Child;
namespace fs = std::filesystem;

namespace {

class StartupGui : public test::ProgramTest {};

}  // namespace

TEST_F(StartupGui, WindowsAreCreatedInTheirFixedOrder) {
    const std::vector<QString> expected = {
        "frmMain",      "frmSplashScr",      "frmTagEdit",     "frmNewCatalog",  "frmColumns",
        "frmFind",      "frmAbout",          "frmTagImg",      "frmTagTrackNum", "frmProgress",
        "frmTagFName",  "frmFNameTag",       "frmSymbReplace", "frmSymbAdd",     "frmSymbDel",
        "frmDelSpaces", "frmImportPlaylist", "frmExport",      "frmDupFinder",   "frmAddItems",
        "frmCopyMove",  "frmRefresh",        "frmFilter",      "frmJumpToTime",  "frmCDDBHint",
        "frmCDDB",      "frmAutoUpdate",     "frmOptions"};
    std::vector<QString> names;
    for (const QWidget* form : CreatedWindows()) names.push_back(form->objectName());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(frmMain->windowTitle(), "Sonvela");
    // The options window ends start-up by closing the splash, which fades out
    // without holding up the main window.
    EXPECT_TRUE(frmSplashScr->IsClosing());
    EXPECT_TRUE(test::WaitFor([] { return !frmSplashScr->isVisible(); }));
}

TEST_F(StartupGui, FirstRunShowsAnEmptyCatalog) {
    EXPECT_EQ(test::StatusPanelText(0), "Items in database: 0");
    // The grid keeps its headings in row 0, so an empty catalog has two rows: the headings and one
    // blank row 1, which the item count leaves out.
    EXPECT_EQ(frmMain->CatalogView().rowCount(), 2);
    EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 0), "Artist");
    EXPECT_EQ(frmMain->CatalogView().cell(ccFileSize, 0), frmMain->CatalogMaster().cell(ccFileSize, 0));
    for (const char* name : {"atbSGCut", "atbSGCopy", "atbSGPaste", "atbSGEdit", "atbSGClear", "atbSGRemove"})
        EXPECT_FALSE(frmMain->Item(name)->isEnabled()) << name;
    // Exactly the columns from ccComment to ccUserField start hidden; a column added inside that
    // range has to start hidden too.
    for (int col = 0; col < CatalogUserColumnCount; ++col)
        EXPECT_EQ(frmMain->CatalogView().isColumnHidden(col), col >= ccComment && col <= ccUserField) << col;
    EXPECT_TRUE(CatalogSaved);
    EXPECT_TRUE(frmMain->Item("mUndoDiz")->isVisible());
    EXPECT_FALSE(frmMain->Item("mUndo")->isVisible());
    EXPECT_EQ(DataFolder, home().dataFolder());
    EXPECT_TRUE(fs::is_directory(DataFolder));
}

TEST_F(StartupGui, ShowingAgainRunsTheAfterShowStepsButNotTheFirstShowSteps) {
    frmMain->SetStatusPanelText(0, "kept");
    frmMain->hide();
    // With the timer stopped first, finding it active after show() proves that this showing
    // started it, not the earlier one.
    Child<QTimer>(frmMain, "TimerAfterShowProcess")->stop();
    frmMain->show();
    // The text survives because the steps that fill this panel belong to the first showing.
    EXPECT_EQ(test::StatusPanelText(0), "kept");
    EXPECT_TRUE(Child<QTimer>(frmMain, "TimerAfterShowProcess")->isActive());
    EXPECT_TRUE(test::WaitFor([] { return !Child<QTimer>(frmMain, "TimerAfterShowProcess")->isActive(); }));
    frmMain->RefreshCatalogStatus();
}

TEST_F(StartupGui, TheSplashNamesTheLastCatalogWhenTheStartUpOptionAsksForIt) {
    // The inner block closes the stream, so the whole catalog is on disk before a splash is made.
    // Its first line announces 25 columns, and the loop writes one line for each, "cw 0,64" to "cw
    // 24,64".
    const std::string last = home().tree().path("last.svl");
    {
        std::ofstream catalog(last);
        catalog << "25,2\r\n";
        for (int col = 0; col < 25; ++col) catalog << "cw " << col << ",64\r\n";
    }
    RegIni->WriteString("General", "Recent", last);
    // Cleared so that the name found below can only come from the splash constructor, which takes
    // it from Recent.
    CatalogFileName.clear();

    auto* splash = new TfrmSplashScr(frmMain);
    EXPECT_EQ(CatalogFileName, last);
    EXPECT_EQ(test::StatusPanelText(2).toStdString(), last);

    // Recent still names the file here, so an empty CatalogFileName shows that OnStartup=0 alone
    // holds the name back.
    RegIni->WriteInteger("General", "OnStartup", 0);
    CatalogFileName.clear();
    auto* secondSplash = new TfrmSplashScr(frmMain);
    EXPECT_EQ(CatalogFileName, "");

    delete secondSplash;
    delete splash;
    RegIni->EraseSection("General");
}

namespace {

class StartupShowingNewCatalog : public test::ProgramTest {
  protected:
    void PrepareHome(const TempTree& tree) override {
        tree.file("config/Sonvela/Sonvela.ini", "[General]\nOnStartup=2\n");
    }
    // Counts the modal requests logged so far, so a second opening of the window would show as 2
    // rather than go unnoticed.
    long NewCatalogShown() {
        return std::count_if(script().asked().begin(), script().asked().end(), [](const auto& request) {
            return request.kind == platform::DialogKind::Modal && request.caption == "frmNewCatalog";
        });
    }
};

}  // namespace

TEST_F(StartupShowingNewCatalog, TheChoiceShowsTheNewCatalogWindowOnceTheProgramIsShown) {
    EXPECT_TRUE(test::WaitFor([this] { return NewCatalogShown() == 1; }));
    // Shown again (from the tray), the program runs its after-show steps without it.
    auto* afterShow = Child<QTimer>(frmMain, "TimerAfterShowProcess");
    frmMain->hide();
    frmMain->show();
    // The count is compared only after the timer has stopped; checked earlier, it would be 1 even
    // if the after-show steps were about to open the window again.
    ASSERT_TRUE(test::WaitFor([afterShow] { return !afterShow->isActive(); }));
    EXPECT_EQ(NewCatalogShown(), 1);
}

TEST_F(StartupGui, UndoButtonsFollowTheHistoryAndAnEmptyCatalogForgetsIt) {
    platform::StringGrid& sg = frmMain->CatalogView();
    // A file path in row 1 is what makes the catalog count as filled. The edit after it gives the
    // history something to undo.
    sg.setCell(ccFilePath, 1, "/music/");
    sg.editCell(ccArtist, 1, "someone");
    frmMain->UpdateUndoButtons();
    EXPECT_TRUE(frmMain->Item("mUndo")->isVisible());
    EXPECT_FALSE(frmMain->Item("mUndoDiz")->isVisible());
    EXPECT_TRUE(frmMain->Item("atbSGUndo")->isEnabled());
    EXPECT_FALSE(frmMain->Item("atbSGRedo")->isEnabled());

    // Only the path is emptied and the artist stays until the last line, so a row without a path
    // counts as empty whatever its other cells hold. UpdateUndoButtons then leaves no history
    // behind, besides switching the buttons.
    sg.setCell(ccFilePath, 1, "");
    frmMain->UpdateUndoButtons();
    EXPECT_FALSE(sg.canUndo());
    EXPECT_FALSE(frmMain->Item("mUndo")->isVisible());
    EXPECT_TRUE(frmMain->Item("mUndoDiz")->isVisible());
    EXPECT_FALSE(frmMain->Item("atbSGUndo")->isEnabled());
    sg.setCell(ccArtist, 1, "");
}

TEST_F(StartupGui, CancelInTheSaveQuestionKeepsTheProgramOpenAndWritesNothing) {
    CatalogSaved = false;
    CatalogFileName.clear();
    platform::ScriptedDialogs answers;
    // One answer for each of the two close() calls below.
    answers.replyAnswer(platform::DialogAnswer::Cancel);
    answers.replyAnswer(platform::DialogAnswer::Cancel);

    EXPECT_FALSE(frmMain->close());
    EXPECT_TRUE(frmMain->isVisible());
    // With a file name set, the question quotes it; without one, the question ends at "catalog?".
    CatalogFileName = "/music/rock.svl";
    EXPECT_FALSE(frmMain->close());
    EXPECT_TRUE(frmMain->isVisible());

    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[0].kind, platform::DialogKind::YesNoCancel);
    EXPECT_EQ(answers.asked()[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(answers.asked()[0].caption, "Sonvela");
    EXPECT_EQ(answers.asked()[0].text, "Save changes to catalog?");
    EXPECT_EQ(answers.asked()[1].text, "Save changes to catalog: '/music/rock.svl'?");
    // A refused close must stop before the settings are saved, so no settings file may appear.
    EXPECT_FALSE(fs::exists(home().settingsFile()));
}

TEST_F(StartupGui, ASavedCatalogClosesWithoutAQuestion) {
    CatalogSaved = true;
    platform::ScriptedDialogs answers;
    EXPECT_TRUE(frmMain->close());
    EXPECT_TRUE(answers.asked().empty());
    // The accepted close hid the window, so it is shown again.
    frmMain->show();
}

namespace {

class LanguageMenuGui : public ::testing::Test {
  protected:
    void AddLanguageFiles(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            home.tree().file("app/Languages/" + name + ".lng", "[Catalog]\n");
    }
    // Keeps the menu's own order, so an index into the result is a position among the visible
    // items. Prepared items without a language file stay in the menu but hidden, and are skipped
    // here.
    static std::vector<QAction*> VisibleItems(const TfrmMain& window) {
        std::vector<QAction*> shown;
        for (QAction* item : Child<QMenu>(&window, "mLanguage")->actions())
            if (item->isVisible())
                shown.push_back(item);
        return shown;
    }

    // Starts no windows, because the language menu is filled while TfrmMain is constructed: files
    // and settings have to be there first.
    test::ProgramHome home{test::ProgramHome::Windows::None};
};

}  // namespace

TEST_F(LanguageMenuGui, SixteenFilesFillTheFifteenPreparedItemsAndAddOne) {
    // Listed out of order on purpose: sorted, Afrikaans comes first, Ukrainian fifteenth (index
    // 14) and Zulu last (index 15).
    std::vector<std::string> names = {
        "German", "Afrikaans", "Arabic",  "Belarussian", "English",   "French", "Italian", "Lithuanian",
        "Polish", "Romanian",  "Russian", "Spanish",     "Ukrainian", "Dutch",  "Greek",   "Zulu"};
    AddLanguageFiles(names);
    RegIni->WriteString("General", "Language", "German");

    TfrmMain window;
    const std::vector<QAction*> shown = VisibleItems(window);
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(LanguageNames.size(), 16u);
    EXPECT_EQ(shown[0]->objectName(), "mLangAfrikaans");
    EXPECT_EQ(shown[0]->toolTip(), "Afrikaans");
    EXPECT_EQ(shown[14]->objectName(), "mLangUkrainian");
    // The fifteen prepared items are used up by then, so the sixteenth gets an item made at run
    // time, named by its number and appended to the menu's end.
    EXPECT_EQ(shown[15]->objectName(), "mLang16");
    EXPECT_EQ(shown[15]->text(), "Zulu");
    EXPECT_EQ(Child<QMenu>(&window, "mLanguage")->actions().back(), shown[15]);
    EXPECT_FALSE(window.Item("mEnglishDef")->isVisible());
    // Exactly one item is ticked, the language in the settings, although it is neither first nor
    // last.
    for (QAction* item : shown)
        EXPECT_EQ(item->isChecked(), item->text() == "German") << item->text().toStdString();
}

// mEnglishDef stands in only while no language file is found; with files present it is hidden, as
// the test above checks.
TEST_F(LanguageMenuGui, NoLanguageFileShowsTheFixedEnglishItemChecked) {
    TfrmMain window;
    const std::vector<QAction*> shown = VisibleItems(window);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], window.Item("mEnglishDef"));
    EXPECT_TRUE(window.Item("mEnglishDef")->isChecked());
    EXPECT_TRUE(LanguageNames.empty());
}

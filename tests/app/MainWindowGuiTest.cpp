#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/CreateForms.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/gui/Splashscr.h"
#include "platform/gui/Dialogs.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

// Every test runs in its own home: settings, data and the program folder.
struct TestHome {
    TestHome() {
        root = fs::temp_directory_path() / ("sv-main-" + std::to_string(::getpid()));
        fs::create_directories(root / "app" / "Languages");
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        InitMainUnit((root / "app").string(), settingsFile());
    }
    ~TestHome() {
        FinalizeMainUnit();
        fs::remove_all(root);
    }
    std::string settingsFile() const { return (root / "config" / "Sonvela" / "Sonvela.ini").string(); }

    fs::path root;
};

class StartupGui : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        home = new TestHome;
        script = new platform::ScriptedDialogs;
        CreateForms();
        frmMain->show();
    }
    static void TearDownTestSuite() {
        delete frmMain;
        frmMain = nullptr;
        delete script;
        delete home;
    }
    void TearDown() override { CatalogSaved = true; }

    static TestHome* home;
    static platform::ScriptedDialogs* script;
};

TestHome* StartupGui::home = nullptr;
platform::ScriptedDialogs* StartupGui::script = nullptr;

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
    for (const QWidget* form : CreatedForms()) names.push_back(form->objectName());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(frmMain->windowTitle(), "Sonvela");
    // The options window ends start-up by closing the splash.
    EXPECT_FALSE(frmSplashScr->isVisible());
}

TEST_F(StartupGui, FirstRunShowsAnEmptyCatalog) {
    EXPECT_EQ(frmMain->StatusPanelText(0), "Items in database: 0");
    EXPECT_EQ(frmMain->sg.rowCount(), 2);
    EXPECT_EQ(frmMain->sg.cell(ccArtist, 0), "Artist");
    EXPECT_EQ(frmMain->sg.cell(ccFileSize, 0), frmMain->sgtmp.cell(ccFileSize, 0));
    for (const char* name : {"atbSGCut", "atbSGCopy", "atbSGPaste", "atbSGEdit", "atbSGClear", "atbSGRemove"})
        EXPECT_FALSE(frmMain->Item(name)->isEnabled()) << name;
    for (int col = 0; col < CatalogUserColumnCount; ++col)
        EXPECT_EQ(frmMain->sg.isColumnHidden(col), col >= ccComment && col <= ccUserField) << col;
    EXPECT_TRUE(CatalogSaved);
    EXPECT_TRUE(frmMain->mUndoDiz->isVisible());
    EXPECT_FALSE(frmMain->mUndo->isVisible());
    EXPECT_EQ(DataFolder, (home->root / "data" / "Sonvela").string() + "/");
    EXPECT_TRUE(fs::is_directory(DataFolder));
}

TEST_F(StartupGui, ShowingAgainRunsTheAfterShowStepsButNotTheFirstShowSteps) {
    frmMain->SetStatusPanelText(0, "kept");
    frmMain->hide();
    frmMain->TimerAfterShowProcess->stop();
    frmMain->show();
    EXPECT_EQ(frmMain->StatusPanelText(0), "kept");
    EXPECT_TRUE(frmMain->TimerAfterShowProcess->isActive());
    EXPECT_TRUE(QTest::qWaitFor([] { return !frmMain->TimerAfterShowProcess->isActive(); }));
    frmMain->RefreshCatalogStatus();
}

TEST_F(StartupGui, TheSplashNamesTheLastCatalogWhenTheStartUpOptionAsksForIt) {
    const std::string last = (home->root / "last.svl").string();
    {
        std::ofstream catalog(last);
        catalog << "25,2\r\n";
        for (int col = 0; col < 25; ++col) catalog << "cw " << col << ",64\r\n";
    }
    RegIni->WriteString("General", "Recent", last);
    CatalogFileName.clear();

    auto* splash = new TfrmSplashScr(frmMain);
    EXPECT_EQ(CatalogFileName, last);
    EXPECT_EQ(frmMain->StatusPanelText(2).toStdString(), last);

    RegIni->WriteInteger("General", "OnStartup", 0);
    CatalogFileName.clear();
    auto* secondSplash = new TfrmSplashScr(frmMain);
    EXPECT_EQ(CatalogFileName, "");

    delete secondSplash;
    delete splash;
    RegIni->EraseSection("General");
    // The next test starts from the empty catalog of a first run.
    ResetToEmptyCatalog(frmMain->sg);
    frmMain->RehideCatalogColumns();
    CopyCatalogToMaster(frmMain->sg, frmMain->sgtmp);
    frmMain->RefreshCatalogStatus();
    CatalogFileName.clear();
}

TEST_F(StartupGui, UndoButtonsFollowTheHistoryAndAnEmptyCatalogForgetsIt) {
    platform::StringGrid& sg = frmMain->sg;
    sg.setCell(ccFilePath, 1, "/music/");
    sg.editCell(ccArtist, 1, "someone");
    frmMain->UpdateUndoButtons();
    EXPECT_TRUE(frmMain->mUndo->isVisible());
    EXPECT_FALSE(frmMain->mUndoDiz->isVisible());
    EXPECT_TRUE(frmMain->Item("atbSGUndo")->isEnabled());
    EXPECT_FALSE(frmMain->Item("atbSGRedo")->isEnabled());

    sg.setCell(ccFilePath, 1, "");
    frmMain->UpdateUndoButtons();
    EXPECT_FALSE(sg.canUndo());
    EXPECT_FALSE(frmMain->mUndo->isVisible());
    EXPECT_TRUE(frmMain->mUndoDiz->isVisible());
    EXPECT_FALSE(frmMain->Item("atbSGUndo")->isEnabled());
    // The edit marked the row and the catalog; the next test starts from a first run.
    sg.setCell(ccArtist, 1, "");
    sg.setCell(ccChanged, 1, "");
    CopyCatalogToMaster(sg, frmMain->sgtmp);
    CatalogSaved = true;
}

TEST_F(StartupGui, CancelInTheSaveQuestionKeepsTheProgramOpenAndWritesNothing) {
    fs::remove(home->settingsFile());  // a close before this one wrote it
    CatalogSaved = false;
    CatalogFileName.clear();
    platform::ScriptedDialogs answers;
    answers.replyAnswer(platform::DialogAnswer::Cancel);
    answers.replyAnswer(platform::DialogAnswer::Cancel);

    EXPECT_FALSE(frmMain->close());
    EXPECT_TRUE(frmMain->isVisible());
    CatalogFileName = "/music/rock.svl";
    EXPECT_FALSE(frmMain->close());
    EXPECT_TRUE(frmMain->isVisible());

    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_EQ(answers.asked()[0].kind, platform::DialogKind::YesNoCancel);
    EXPECT_EQ(answers.asked()[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(answers.asked()[0].caption, "Sonvela");
    EXPECT_EQ(answers.asked()[0].text, "Save changes to catalog?");
    EXPECT_EQ(answers.asked()[1].text, "Save changes to catalog: '/music/rock.svl'?");
    EXPECT_FALSE(fs::exists(home->settingsFile()));
}

TEST_F(StartupGui, ASavedCatalogClosesWithoutAQuestion) {
    CatalogSaved = true;
    platform::ScriptedDialogs answers;
    EXPECT_TRUE(frmMain->close());
    EXPECT_TRUE(answers.asked().empty());
    frmMain->show();
}

namespace {

class LanguageMenuGui : public ::testing::Test {
  protected:
    void AddLanguageFiles(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            std::ofstream(home.root / "app" / "Languages" / (name + ".lng")) << "[Catalog]\n";
    }
    static std::vector<QAction*> VisibleItems(const TfrmMain& window) {
        std::vector<QAction*> shown;
        for (QAction* item : window.mLanguage->actions())
            if (item->isVisible())
                shown.push_back(item);
        return shown;
    }

    TestHome home;
};

}  // namespace

TEST_F(LanguageMenuGui, SixteenFilesFillTheFifteenPreparedItemsAndAddOne) {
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
    EXPECT_EQ(shown[15]->objectName(), "mLang16");
    EXPECT_EQ(shown[15]->text(), "Zulu");
    EXPECT_EQ(window.mLanguage->actions().back(), shown[15]);
    EXPECT_FALSE(window.mEnglishDef->isVisible());
    for (QAction* item : shown)
        EXPECT_EQ(item->isChecked(), item->text() == "German") << item->text().toStdString();
}

TEST_F(LanguageMenuGui, NoLanguageFileShowsTheFixedEnglishItemChecked) {
    TfrmMain window;
    const std::vector<QAction*> shown = VisibleItems(window);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], window.mEnglishDef);
    EXPECT_TRUE(window.mEnglishDef->isChecked());
    EXPECT_TRUE(LanguageNames.empty());
}

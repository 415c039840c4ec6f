/*
 * Checks the hand-off of file lists to outside player programs and to a converter: which program
 * starts, with which arguments, which dialogs appear and what is written to disk. The code under
 * test works through globals, so the base fixture points the settings store, the data folder and
 * the program starter at its own objects and undoes this afterwards. A test puts a program path
 * into the settings, queues dialog answers, makes the call and then compares the recorded launches
 * and dialogs. Both records grow for the length of a test, so later counts include the earlier
 * calls. The converter fixture also redirects environment variables into the temporary tree.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <filesystem>

#include "FakePlaybackEngine.h"
#include "FormatFixtures.h"
#include "ScopedEnv.h"
#include "TempTree.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridPlayInput.h"
#include "platform/gui/GridView.h"
#include "platform/gui/PlayerHandOff.h"
#include "player/gui/Converter.h"
#include "player/gui/Player.h"
#include "player/gui/SendToPlayer.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

namespace sv {
namespace {

using platform::DialogAnswer;
using platform::DialogKind;
using test::ScopedEnv;

// A settings store and a data folder of the test's own; program starts are
// recorded instead of made.
class SendToPlayerTest : public ::testing::Test {
  protected:
    SendToPlayerTest() {
        RegIni = std::make_unique<SettingsStore>(tree.path("settings.ini"));
        DataFolder = tree.folder("data");
        // Returning true tells the caller that the start succeeded. The lambda holds this, so it
        // must not outlive the fixture.
        LaunchProgram = [this](const std::string& program, const std::vector<std::string>& arguments) {
            launches.push_back({program, arguments});
            return true;
        };
    }
    // The body runs before the members are destroyed, so the starter is cleared while launches
    // still exists and the settings store goes while the tree with its file is still there.
    ~SendToPlayerTest() override {
        LaunchProgram = nullptr;
        RegIni.reset();
        DataFolder.clear();
    }
    // An executable file standing for a player program.
    std::string Program(const std::string& name) {
        // The script's content doesn't matter, because LaunchProgram only records the start.
        const std::string path = tree.file("bin/" + name, "#!/bin/sh\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    std::string Read(const std::string& path) { return platform::readWholeFile(path); }

    struct Launch {
        std::string program;
        std::vector<std::string> arguments;
    };
    // Declared first and so destroyed last of the members. It is also ready when a derived
    // fixture's member initializers use it.
    TempTree tree{"send-to-player"};
    std::vector<Launch> launches;
    platform::ScriptedDialogs dialogs;
};

TEST_F(SendToPlayerTest, WinampGetsTheHandOffListWithInfoLinesAndPathLines) {
    const std::string program = Program("audacious");
    writeSettingText(*RegIni, Setting::GeneralWinAmp, program);
    // The tag's Song and Band come back as "Band - Song" in the list below, and the 80 frames as
    // its 2 seconds.
    const std::string song =
        tree.file("music/song.mp3", test::mpegFrames(80) + test::id3v1Tag("Song", "Band"));
    const std::string gone = tree.path("music/gone.mp3");
    SendFilesToWinamp(FileListText({song, gone}), nullptr, false);
    // Of two files one missing one is not reported.
    EXPECT_TRUE(dialogs.asked().empty());
    const std::string list = DataFolder + "winamppls.m3u";
    // The missing file has no #EXTINF line, only its path.
    EXPECT_EQ(Read(list), "#EXTM3U\r\n#EXTINF:2,Band - Song\r\n" + song + "\r\n" + gone + "\r\n");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, program);
    // With false as the last argument the list follows --enqueue; the later call with true passes
    // the list alone.
    EXPECT_EQ(launches[0].arguments, (std::vector<std::string>{"--enqueue", list}));

    // One missing file alone is reported, and the player still gets its path.
    SendFilesToWinamp(gone, nullptr, true);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, DialogKind::Error);
    EXPECT_EQ(dialogs.asked()[0].text.toStdString(), "File '" + gone + "' Not Found");
    // The second call replaces the list file: nothing of the first song is left in it.
    EXPECT_EQ(Read(list), "#EXTM3U\r\n" + gone + "\r\n");
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[1].arguments, std::vector<std::string>{list});
}

TEST_F(SendToPlayerTest, AMissingProgramAsksTheQuestionAndTakesTheChosenProgram) {
    writeSettingText(*RegIni, Setting::GeneralAIMP, tree.path("nowhere/aimp"));
    const std::string song = tree.file("song.mp3", "x");
    // Answers are queued before the call, which uses them up while it runs.
    dialogs.replyAnswer(DialogAnswer::No);
    SendFilesToAIMP(song, nullptr, true);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, DialogKind::YesNo);
    EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("AIMP not found. Adjust the way to AIMP now?"));
    EXPECT_TRUE(launches.empty());

    const std::string program = Program("vlc");
    dialogs.replyAnswer(DialogAnswer::Yes);
    // Two replies serve one call: Yes to the question, then the program picked in the file dialog
    // that follows.
    dialogs.reply({.answer = DialogAnswer::Ok, .paths = {QString::fromStdString(program)}});
    SendFilesToAIMP(song, nullptr, true);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, program);
    // The chosen program is stored in the setting as well as started.
    EXPECT_EQ(readSettingText(*RegIni, Setting::GeneralAIMP), program);
    EXPECT_TRUE(std::filesystem::exists(DataFolder + "aimppls.m3u"));
}

TEST_F(SendToPlayerTest, TheMediaPlayerTakesFilesOneByOneAndAsksOnce) {
    writeSettingText(*RegIni, Setting::GeneralWMP, tree.path("nowhere/player"));
    const std::vector<std::string> files = {tree.file("a.mp3"), tree.file("b.mp3"), tree.file("c.mp3")};
    dialogs.replyAnswer(DialogAnswer::No);
    EnqueueFilesInMediaPlayer(FileListText(files), nullptr);
    // Three files with no program to take them still raise one question, not three.
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(launches.empty());

    const std::string program = Program("player");
    writeSettingText(*RegIni, Setting::GeneralWMP, program);
    EnqueueFilesInMediaPlayer(FileListText({files[0], tree.path("gone.mp3"), files[2]}), nullptr);
    // Each existing file is a start of its own, unlike the single list file the other players get,
    // so three files with one missing make two launches.
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[0].arguments, std::vector<std::string>{files[0]});
    EXPECT_EQ(launches[1].arguments, std::vector<std::string>{files[2]});
    // Every missing file is reported.
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].kind, DialogKind::Error);

    // The grid actions: 3 plays the first file only, 8 and 0 do nothing.
    EXPECT_TRUE(RunGridPlayAction(gaMediaPlayerPlay, files, nullptr));
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_EQ(launches[2].arguments, std::vector<std::string>{files[0]});
    EXPECT_FALSE(RunGridPlayAction(gaNothing, files, nullptr));
    EXPECT_FALSE(RunGridPlayAction(gaEditCell, files, nullptr));
    EXPECT_EQ(launches.size(), 3u);
}

TEST_F(SendToPlayerTest, EnterAndDoubleClickInAToolGridRunTheChosenAction) {
    writeSettingText(*RegIni, Setting::GeneralWMP, Program("player"));
    platform::StringGrid grid(1, 3);
    const std::vector<std::string> files = {tree.file("a.mp3"), tree.file("b.mp3")};
    // Row 0 is left as the heading, so the files go into rows 1 and 2.
    grid.setCell(0, 1, files[0]);
    grid.setCell(0, 2, files[1]);
    platform::GridView view(grid);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(test::WaitForExposed(&view));
    // What the built-in player installs when it is made.
    InstallPlayerHandOff(RunGridPlayAction);
    // The callbacks refer to files, which is declared before the view and therefore outlives it.
    InstallGridPlayInput(&view, nullptr,
                         {.selected = [&] { return files; }, .current = [&] { return files[1]; }},
                         WinampAndMediaPlayerActions, ToolWindowActions);
    writeSettingInteger(*RegIni, Setting::GridsEnterKeyPress, gaMediaPlayerEnqueue);
    ASSERT_TRUE(test::FocusInWindow(&view));
    ASSERT_TRUE(test::KeyThroughWindow(&view, Qt::Key_Return));
    // Enter hands over the whole selection, one launch for each of its two files.
    ASSERT_EQ(launches.size(), 2u);
    // Enter in this window offers no built-in player action; AIMP is nowhere offered.
    for (int action : {gaBuiltInEnqueue, gaAIMPPlay}) {
        writeSettingInteger(*RegIni, Setting::GridsEnterKeyPress, action);
        ASSERT_TRUE(test::KeyThroughWindow(&view, Qt::Key_Return));
    }
    EXPECT_EQ(launches.size(), 2u);
    writeSettingInteger(*RegIni, Setting::GridsDblClick, gaMediaPlayerPlay);
    const QRect cell = view.visualRect(view.model()->index(0, 0));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(launches.size(), 3u);
    // Double click uses the current file, not the selection: this action plays the first file it
    // is given, which from the selection would have been a.mp3.
    EXPECT_EQ(launches[2].arguments, std::vector<std::string>{files[1]});
    EXPECT_FALSE(view.isEditing());
    // The installed function isn't tied to the fixture, so it is taken out here to keep it from
    // later tests.
    InstallPlayerHandOff(nullptr);
}

TEST_F(SendToPlayerTest, TheBuiltInPlayerTakesFilesFromTheWindowsBelowItWhileItLives) {
    writeSettingText(*RegIni, Setting::GeneralWMP, Program("player"));
    const std::vector<std::string> files = {tree.file("a.mp3")};
    // Making the player installs the hand-off and destroying it removes it; the test installs
    // nothing itself, and the same call after the reset adds no launch.
    auto player = std::make_unique<TPlayer>(std::make_unique<FakePlaybackEngine>());
    HandFilesToPlayer(gaMediaPlayerEnqueue, files, nullptr);
    EXPECT_EQ(launches.size(), 1u);
    player.reset();
    HandFilesToPlayer(gaMediaPlayerEnqueue, files, nullptr);
    EXPECT_EQ(launches.size(), 1u);
}

// The converter: its settings file names its program.
class ConverterTest : public SendToPlayerTest {
  protected:
    ConverterTest()
        : config_("XDG_CONFIG_HOME", tree.folder("config")), data_("XDG_DATA_HOME", tree.folder("xdgdata")) {}
    // Writes a fresh settings file holding only the program path. Its folder has to be made before
    // the save.
    void Install(const std::string& program) {
        platform::IniFile settings;
        settings.writeString(ConverterSection, "ProgramPath", program);
        std::filesystem::create_directories(std::filesystem::path(ConverterSettingsFile()).parent_path());
        settings.save(ConverterSettingsFile());
    }
    std::string Value(const char* name) {
        return platform::IniFile::load(ConverterSettingsFile()).readString(ConverterSection, name, "<none>");
    }

    ScopedEnv config_;
    ScopedEnv data_;
};

TEST_F(ConverterTest, HandsTheListAndTheValuesOverAndStartsTheConverter) {
    const std::string program = Program("ravelune");
    Install(program);
    const std::string first = tree.file("m/one.mp3", "x");
    const std::string third = tree.file("m/three.mp3", "x");
    SendToConverter(FileListText({first, tree.path("m/two.mp3"), third}), 4, nullptr);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    // Only the missing file is named, and the converter still starts with the others.
    EXPECT_EQ(dialogs.asked()[0].text.toStdString(), "Files does not exists:\n\n" + tree.path("m/two.mp3"));
    const std::string list = tree.path("xdgdata/convertlist.lst");
    EXPECT_EQ(Value("SVConvertListFileName"), list);
    EXPECT_EQ(Value("SVConvertOutputFormat"), "FLAC");
    EXPECT_EQ(Value("SVConvertOutputDir"), "");
    EXPECT_EQ(Value("SVConvertHidden"), "1");
    EXPECT_EQ(Value("SVConvertFromCatalog"), "1");
    // Five characters cover "8,4" and its CR LF; the rest of the list isn't compared.
    EXPECT_EQ(Read(list).substr(0, 5), "8,4\r\n");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, program);
}

TEST_F(ConverterTest, ACancelledListDialogStartsNothing) {
    // No place takes the list: every folder lies below a plain file.
    const std::string blocker = tree.file("blocker", "x");
    // No folder can be created below a regular file, so neither the data folder nor the temporary
    // one can take the list. These inner values hide the fixture's until the test ends.
    ScopedEnv data("XDG_DATA_HOME", blocker + "/data");
    ScopedEnv temp("TMPDIR", blocker);
    Install(blocker + "/bin/ravelune");
    SendToConverter(tree.file("song.mp3", "x"), 0, nullptr);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].kind, DialogKind::Information);
    // No reply is queued for this dialog, so it counts as cancelled.
    EXPECT_EQ(dialogs.asked()[1].kind, DialogKind::SaveFile);
    EXPECT_TRUE(launches.empty());
    // The list's name never reached the settings file, so cancelling leaves no trace of the
    // attempt there.
    EXPECT_EQ(Value("SVConvertListFileName"), "<none>");
}

TEST_F(ConverterTest, NotInstalledOffersTheDownloadPage) {
    // Install isn't called and PATH holds one empty folder, so the converter is found neither
    // through its settings nor by search.
    ScopedEnv path("PATH", tree.folder("empty-path"));
    dialogs.replyAnswer(DialogAnswer::Yes);
    SendToConverter(tree.file("song.mp3", "x"), 0, nullptr);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].kind, DialogKind::YesNo);
    EXPECT_EQ(dialogs.asked()[1].kind, DialogKind::Url);
    // Only this part of the address is compared, which leaves the value after v= open.
    EXPECT_TRUE(dialogs.asked()[1].text.contains(QStringLiteral("refer=DownloadConverter&v=")));
    EXPECT_TRUE(launches.empty());
}

}  // namespace
}  // namespace sv

// The real program, started as a process on an X server of its own: a cell
// edited by hand and not saved, then the SIGTERM of a desktop logout while a
// window is open over the main window. Without Autosave the edit is kept as
// the recovery copy and the settings are written; the process ends normally.
#include <gtest/gtest.h>

#include <QProcess>

#include <csignal>
#include <filesystem>
#include <string>

#include "CatalogFileArtist.h"
#include "EventWait.h"
#include "ProgramWithCatalog.h"
#include "platform/SafeFile.h"

using namespace sv;
using sv::test::ArtistIn;
using sv::test::CatalogOfArtists;
using sv::test::EventWait;
using sv::test::EventWaitMs;
using sv::test::HasEnded;
using sv::test::Poll;
using sv::test::SettingsOfAnEarlierRun;
using sv::test::StartOnCatalog;
using sv::test::XServer;
using sv::test::XToolsInstalled;

namespace {

TEST(SessionEndProcess, SigtermAfterAnEditKeepsARecoveryCopyAndWritesTheSettings) {
    ASSERT_TRUE(XToolsInstalled());
    const XServer x;
    ASSERT_FALSE(x.display().isEmpty());
    const TempTree home("sigterm");
    home.file("config/Sonvela/Sonvela.ini", SettingsOfAnEarlierRun({100, 100}));
    const QPoint mainWindowAt(100, 100);
    const std::string catalog = CatalogOfArtists(home, {"Before"});
    const std::string original = platform::readWholeFile(catalog);

    // The keys go out only once the program shows it takes them, as a person
    // waits to see the grid's cell, a window in front or the cell editor open.
    test::ScreenReader reader;
    ASSERT_TRUE(reader.fault().isEmpty()) << reader.fault().toStdString();
    QProcess program;
    ASSERT_TRUE(StartOnCatalog(program, x, home, reader, catalog));
    const auto shown = [&](const char* title) {
        QString window;
        Poll(
            [&] {
                window = x.Tool({"search", "--onlyvisible", "--name", title}).section('\n', 0, 0);
                return !window.isEmpty() || HasEnded(program);
            },
            3 * EventWait);
        return window;
    };
    const QString main = x.WaitForWindowAt(program, mainWindowAt);
    ASSERT_FALSE(main.isEmpty()) << "the main window never showed";
    const QString sonvela = QStringLiteral("Sonvela");
    const QStringList catalogGrid{QStringLiteral("cell"), QStringLiteral("table")};
    x.Focus(main);
    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(sonvela, catalogGrid), {"ctrl+f"}));
    ASSERT_FALSE(shown("^Find$").isEmpty());
    // Back in the main window, the grid edits its current cell.
    x.Focus(main);
    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(sonvela, catalogGrid), {"F2"}));
    ASSERT_TRUE(x.Type(reader.WaitForFocusIn(sonvela, {QStringLiteral("text")}), QStringLiteral("After")));
    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(sonvela, {QStringLiteral("text")}), {"Return"}));
    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(sonvela, catalogGrid), {"ctrl+p"}));
    ASSERT_FALSE(shown("^Options$").isEmpty());

    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    const bool ended = program.waitForFinished(EventWaitMs);
    if (!ended) {
        program.kill();
        program.waitForFinished(EventWaitMs);
    }
    ASSERT_TRUE(ended) << "the process stayed after SIGTERM";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    EXPECT_EQ(platform::readWholeFile(catalog), original)
        << "without Autosave the user's file is not written";
    const std::string copy = home.path("data/Sonvela/") + RecoveryCatalogName;
    ASSERT_TRUE(std::filesystem::exists(copy)) << program.readAllStandardError().toStdString();
    EXPECT_EQ(ArtistIn(copy), "After");
    const std::string settings = platform::readWholeFile(home.path("config/Sonvela/Sonvela.ini"));
    EXPECT_NE(settings.find("RecoveryOf=" + catalog), std::string::npos) << settings;
    EXPECT_NE(settings.find("Recent=" + catalog), std::string::npos);
}

}  // namespace

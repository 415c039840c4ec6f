// The real program, started as a process on an X server of its own and driven
// with the mouse and keyboard, ends whenever File > Exit is chosen after start.
// Each moment is reached by waiting for what the user would see (a window
// shown or gone, a menu open), never by waiting a fixed time.
#include <gtest/gtest.h>

#include <QPoint>
#include <QProcess>
#include <QStringList>

#include <chrono>
#include <ostream>

#include "EventWait.h"
#include "TempTree.h"
#include "XServer.h"

namespace {

using sv::test::EventWaitMs;
using sv::test::HasEnded;
using sv::test::Poll;
using sv::test::SettingsOfAnEarlierRun;
using sv::test::XServer;
using sv::test::XToolsInstalled;

// The settings place the main window here; the splash stands in the screen's middle.
constexpr QPoint kWindowAt(100, 100);
// The menu bar's first title, "File", begins at the window's left edge.
constexpr QPoint kFileTitle = kWindowAt + QPoint(18, 9);

// Only the main window shows: the splash has gone and no menu is open.
bool OnlyTheMainWindowShows(const XServer& x, qint64 pid, const QString& mainWindow) {
    return Poll([&] { return x.Windows(pid) == QStringList{mainWindow}; });
}

// What the user does between the main window showing and choosing File > Exit;
// false when the program never got there.
struct ExitTiming {
    const char* name;
    bool (*before)(const XServer& x, qint64 pid, const QString& mainWindow);
};

const ExitTiming kExitTimings[] = {
    // The main window shows while the splash fades out above it.
    {"DuringTheSplashFade", [](const XServer&, qint64, const QString&) { return true; }},
    {"RightAfterTheFade", OnlyTheMainWindowShows},
    // Service > Language > the first language, through the open File menu.
    {"AfterALanguageSwitch",
     [](const XServer& x, qint64 pid, const QString& mainWindow) {
         return x.Keys(x.OpenMenu(pid, kFileTitle),
                       {"Right", "Right", "Right", "Up", "Up", "Right", "Return"}) &&
                OnlyTheMainWindowShows(x, pid, mainWindow);
     }},
};

void PrintTo(const ExitTiming& timing, std::ostream* out) {
    *out << timing.name;
}

class ExitTimingTest : public ::testing::TestWithParam<ExitTiming> {};

TEST_P(ExitTimingTest, FileExitEndsTheProcess) {
    ASSERT_TRUE(XToolsInstalled());
    const XServer x;
    ASSERT_FALSE(x.display().isEmpty());
    // Not a first run, so the main window shows only after the splash began to fade.
    const TempTree home("exit");
    home.file("config/Sonvela/Sonvela.ini", SettingsOfAnEarlierRun(kWindowAt));
    QProcess program;
    program.setProcessEnvironment(x.ProgramEnvironment(home.root()));
    program.start(QStringLiteral(SV_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(EventWaitMs));
    const qint64 pid = program.processId();

    const QString mainWindow = x.WaitForWindowAt(program, kWindowAt);
    ASSERT_FALSE(mainWindow.isEmpty())
        << "the main window never showed; the program said: " << program.readAllStandardError().toStdString();

    const bool reached = GetParam().before(x, pid, mainWindow);
    // From the top of the open menu, Up wraps round to its last item, Exit.
    const bool exitChosen = reached && x.Keys(x.OpenMenu(pid, kFileTitle), {"Up", "Return"});
    const bool ended = exitChosen && program.waitForFinished(EventWaitMs);
    if (!ended) {
        program.kill();
        program.waitForFinished(EventWaitMs);
    }
    ASSERT_TRUE(reached) << "the moment to choose Exit never came";
    ASSERT_TRUE(exitChosen) << "the File menu did not open";
    EXPECT_TRUE(ended) << "the process stayed after File > Exit";
}

INSTANTIATE_TEST_SUITE_P(Timings, ExitTimingTest, ::testing::ValuesIn(kExitTimings),
                         [](const ::testing::TestParamInfo<ExitTiming>& info) { return info.param.name; });

}  // namespace

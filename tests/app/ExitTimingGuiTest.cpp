// The real program, started as a process on an X server of its own and driven
// with the mouse and keyboard, ends whenever File > Exit is chosen after start.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <functional>
#include <iostream>
#include <ostream>

#include "TempTree.h"
#include "XServer.h"

namespace {

using sv::test::Wait;
using sv::test::XServer;

// How long the program may take to end once Exit is chosen; a hang waits for ever.
constexpr int kExitBoundMs = 8000;
constexpr int kStartBoundMs = 30000;

// What the user does between the window showing and choosing File > Exit.
struct ExitTiming {
    const char* name;
    void (*before)(const XServer& x, int left, int top);
};

// The menu bar's first title, "File", begins at the window's left edge.
constexpr int kFileX = 18;
constexpr int kMenuY = 9;

const ExitTiming kExitTimings[] = {
    // The splash fades out over the main window for about half a second.
    {"DuringTheSplashFade", [](const XServer&, int, int) {}},
    {"RightAfterTheFade", [](const XServer&, int, int) { QThread::msleep(700); }},
    // Service > Language > the first language, through the open File menu.
    {"AfterALanguageSwitch",
     [](const XServer& x, int left, int top) {
         x.Click(left + kFileX, top + kMenuY);
         x.Keys({"Right", "Right", "Right", "Up", "Up", "Right", "Return"});
     }},
};

void PrintTo(const ExitTiming& timing, std::ostream* out) {
    *out << timing.name;
}

class ExitTimingTest : public ::testing::TestWithParam<ExitTiming> {};

TEST_P(ExitTimingTest, FileExitEndsTheProcess) {
    for (const char* tool : {"Xvfb", "xdotool"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            << tool << " is missing: run scripts/install-deps";
    const XServer x;
    ASSERT_FALSE(x.display().isEmpty());
    // Not a first run, so the main window shows only after the splash began to fade.
    const TempTree home("exit");
    home.file(
        "config/Sonvela/Sonvela.ini",
        "[NewCatalog]\nPathsCount=0\n[Positions]\nCatalogMaximized=0\nCatalogLeft=100\nCatalogTop=100\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), x.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.root()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.path("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home.path("data")));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess program;
    program.setProcessEnvironment(environment);
    QString window;
    // What is timed here is the exit. On a machine loaded with parallel test runs
    // the window has, rarely, not shown within the bound; such a start is logged
    // and made once more, so that the exit is still tried.
    for (int attempt = 0; attempt < 2 && window.isEmpty(); ++attempt) {
        if (attempt > 0) {
            std::cerr << "the main window did not show within " << kStartBoundMs << " ms; starting again\n";
            program.kill();
            program.waitForFinished();
        }
        program.start(QStringLiteral(SV_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted());
        Wait(
            [&] {
                window = x.Tool({"search", "--onlyvisible", "--name", "^Sonvela$"}).section('\n', 0, 0);
                return !window.isEmpty() || program.state() == QProcess::NotRunning;
            },
            kStartBoundMs);
        if (program.state() == QProcess::NotRunning)
            break;  // a program that ended without its window is a failure, not a slow start
    }
    ASSERT_FALSE(window.isEmpty()) << "the main window never showed";
    int left = 0;
    int top = 0;
    for (const QString& line : x.Tool({"getwindowgeometry", "--shell", window}).split('\n')) {
        if (line.startsWith(QStringLiteral("X=")))
            left = line.mid(2).toInt();
        if (line.startsWith(QStringLiteral("Y=")))
            top = line.mid(2).toInt();
    }
    GetParam().before(x, left, top);
    x.Click(left + kFileX, top + kMenuY);
    // From the top of the open menu, Up wraps round to its last item, Exit.
    x.Keys({"Up", "Return"});

    const bool ended = program.waitForFinished(kExitBoundMs);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    EXPECT_TRUE(ended) << "the process stayed after File > Exit";
}

INSTANTIATE_TEST_SUITE_P(Timings, ExitTimingTest, ::testing::ValuesIn(kExitTimings),
                         [](const ::testing::TestParamInfo<ExitTiming>& info) { return info.param.name; });

}  // namespace

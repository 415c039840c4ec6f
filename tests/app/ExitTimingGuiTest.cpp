// The real program, started as a process on an X server of its own and driven
// with the mouse and keyboard, ends whenever File > Exit is chosen after start.
// Each moment is reached by waiting for what the user would see (a window
// shown or gone, a menu open), never by waiting a fixed time.
#include <gtest/gtest.h>

#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <chrono>
#include <functional>
#include <ostream>

#include "EventWait.h"
#include "TempTree.h"

namespace {

using namespace std::chrono_literals;
using sv::test::EventWait;
using sv::test::EventWaitMs;

// Start-up of the sanitized program on a loaded machine is the slowest event
// the test waits for; the wait ends as soon as the window shows.
constexpr auto kStartWait = 3 * EventWait;

// Asks `done` again and again until it holds; false when it still did not
// after `limit` (counted in the pauses between the asks, so a slow ask only
// makes the limit longer).
bool Poll(const std::function<bool()>& done, std::chrono::milliseconds limit = EventWait) {
    constexpr auto kPause = 20ms;
    for (auto waited = 0ms; !done(); waited += kPause) {
        if (waited >= limit)
            return false;
        QThread::msleep(kPause.count());
    }
    return true;
}

// An X server for one test, on a display it chooses itself.
class XServer {
  public:
    XServer() {
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")});
        // The server writes its display number once it takes connections.
        QByteArray number;
        while (!number.contains('\n') && server_.waitForReadyRead(EventWaitMs))
            number += server_.readAllStandardOutput();
        if (number.contains('\n'))
            display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~XServer() {
        server_.terminate();
        server_.waitForFinished(EventWaitMs);
    }
    QString display() const { return display_; }

    // One xdotool command on this display; its output.
    QString Tool(const QStringList& arguments) const {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(EventWaitMs);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }
    // The windows of process `pid` that show: its main window, the splash, open menus.
    QStringList Windows(qint64 pid) const {
        return Tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(pid)})
            .split('\n', Qt::SkipEmptyParts);
    }
    QPoint Position(const QString& window) const {
        QPoint at(-1, -1);
        for (const QString& line :
             Tool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split('\n')) {
            if (line.startsWith(QStringLiteral("X=")))
                at.setX(line.mid(2).toInt());
            if (line.startsWith(QStringLiteral("Y=")))
                at.setY(line.mid(2).toInt());
        }
        return at;
    }
    // Clicks a menu title of process `pid` and waits until its menu shows; false when it never did.
    bool OpenMenu(qint64 pid, QPoint title) const {
        const QStringList before = Windows(pid);
        Tool({QStringLiteral("mousemove"), QString::number(title.x()), QString::number(title.y()),
              QStringLiteral("click"), QStringLiteral("1")});
        return Poll([&] {
            for (const QString& window : Windows(pid))
                if (!before.contains(window))
                    return true;
            return false;
        });
    }
    void Keys(const QStringList& keys) const { Tool(QStringList{QStringLiteral("key")} + keys); }

  private:
    QProcess server_;
    QString display_;
};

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
         if (!x.OpenMenu(pid, kFileTitle))
             return false;
         x.Keys({"Right", "Right", "Right", "Up", "Up", "Right", "Return"});
         return OnlyTheMainWindowShows(x, pid, mainWindow);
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
    home.file("config/Sonvela/Sonvela.ini",
              "[NewCatalog]\nPathsCount=0\n[Positions]\nCatalogMaximized=0\nCatalogLeft=" +
                  std::to_string(kWindowAt.x()) + "\nCatalogTop=" + std::to_string(kWindowAt.y()) + "\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), x.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.root()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.path("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home.path("data")));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SV_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(EventWaitMs));
    const qint64 pid = program.processId();

    // The splash carries the program's name as well: the main window is told by its place.
    QString mainWindow;
    Poll(
        [&] {
            for (const QString& window : x.Windows(pid))
                if (x.Position(window) == kWindowAt)
                    mainWindow = window;
            // A program that died is only seen when the process is asked: no
            // event loop runs here to update its state.
            return !mainWindow.isEmpty() || program.state() == QProcess::NotRunning ||
                   program.waitForFinished(0);
        },
        kStartWait);
    ASSERT_FALSE(mainWindow.isEmpty()) << "the main window never showed";

    const bool reached = GetParam().before(x, pid, mainWindow);
    // From the top of the open menu, Up wraps round to its last item, Exit.
    const bool exitChosen = reached && x.OpenMenu(pid, kFileTitle);
    if (exitChosen)
        x.Keys({"Up", "Return"});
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

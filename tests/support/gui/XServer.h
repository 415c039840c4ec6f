#pragma once
// An X server of its own for a test that starts the program as a process and
// drives it with xdotool, the way a person at the screen would. Each moment is
// reached by waiting for what the user would see, never by waiting a fixed time.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <chrono>
#include <functional>
#include <string>

#include "EventWait.h"

namespace sv::test {

// Whether a started program has ended. Where no event loop runs, the process
// object learns of a death only when asked, so this asks.
inline bool HasEnded(QProcess& program) {
    return program.state() == QProcess::NotRunning || program.waitForFinished(0);
}

// Asks `done` again and again until it holds; false when it still did not
// after `limit` (counted in the pauses between the asks, so a slow ask only
// makes the limit longer).
inline bool Poll(const std::function<bool()>& done, std::chrono::milliseconds limit = EventWait) {
    constexpr std::chrono::milliseconds kPause{20};
    for (std::chrono::milliseconds waited{0}; !done(); waited += kPause) {
        if (waited >= limit)
            return false;
        QThread::msleep(kPause.count());
    }
    return true;
}

// Whether the tools a process test drives the program with are installed.
inline ::testing::AssertionResult XToolsInstalled() {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return ::testing::AssertionFailure() << tool << " is missing: run scripts/install-deps";
    return ::testing::AssertionSuccess();
}

// The settings of a program that ran before (so no first-run questions), its
// main window at `at` and not maximised.
inline std::string SettingsOfAnEarlierRun(QPoint at) {
    return "[NewCatalog]\nPathsCount=0\n[Positions]\nCatalogMaximized=0\nCatalogLeft=" +
           std::to_string(at.x()) + "\nCatalogTop=" + std::to_string(at.y()) + "\n";
}

// An X server for one test, on a display it chooses itself.
class XServer {
  public:
    // Without -noreset the server starts over whenever its last client leaves;
    // a program connecting just then (while xdotool polls) is turned away.
    XServer() {
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-noreset")});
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

    // The environment of the program started on this display: `home` (ending in
    // "/") is its home, with its settings and its data in folders below it.
    QProcessEnvironment ProgramEnvironment(const std::string& home) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(home));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home + "config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home + "data"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return environment;
    }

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
    // The shown window of `program` that stands at `at`, once it shows: the
    // splash carries the program's name as well, so the main window is told by
    // its place. Empty when the program ended or never showed it; start-up of
    // a sanitized build on a loaded machine is the slowest event a test awaits.
    QString WaitForWindowAt(QProcess& program, QPoint at) const {
        QString found;
        Poll(
            [&] {
                for (const QString& window : Windows(program.processId()))
                    if (Position(window) == at)
                        found = window;
                return !found.isEmpty() || HasEnded(program);
            },
            3 * EventWait);
        return found;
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
    // Clicks a menu title of process `pid` and waits until its menu shows.
    ::testing::AssertionResult OpenMenu(qint64 pid, QPoint title) const {
        const QStringList before = Windows(pid);
        Tool({QStringLiteral("mousemove"), QString::number(title.x()), QString::number(title.y()),
              QStringLiteral("click"), QStringLiteral("1")});
        if (Poll([&] {
                for (const QString& window : Windows(pid))
                    if (!before.contains(window))
                        return true;
                return false;
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "no menu opened at (" << title.x() << ", " << title.y() << ")";
    }
    // Gives `window` the keyboard, as a window manager does for a click into it.
    void Focus(const QString& window) const {
        Tool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    }
    // Keys pressed once what the person waits to see is there: `seen`, the
    // result of that wait. Nothing is pressed when the wait ran out, and its
    // failure, saying what it waited for, is passed on.
    ::testing::AssertionResult Keys(const ::testing::AssertionResult& seen, const QStringList& keys) const {
        if (seen)
            Tool(QStringList{QStringLiteral("key")} + keys);
        return seen;
    }
    // Text typed once what the person waits to see is there, as Keys.
    ::testing::AssertionResult Type(const ::testing::AssertionResult& seen, const QString& text) const {
        if (seen)
            Tool({QStringLiteral("type"), text});
        return seen;
    }

  private:
    QProcess server_;
    QString display_;
};

}  // namespace sv::test

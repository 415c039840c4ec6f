#pragma once
// An X server of its own for a test that starts the program as a process and
// drives it with xdotool, the way a person at the screen would.
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <functional>

namespace sv::test {

// Polls `done` until it holds; false when `boundMs` passed first.
inline bool Wait(const std::function<bool()>& done, int boundMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > boundMs)
            return false;
        QThread::msleep(10);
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
        if (Wait(
                [&] {
                    server_.waitForReadyRead(10);
                    number += server_.readAllStandardOutput();
                    return number.contains('\n') || server_.state() == QProcess::NotRunning;
                },
                10000) &&
            number.contains('\n'))
            display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~XServer() {
        server_.terminate();
        server_.waitForFinished();
    }
    QString display() const { return display_; }

    // One xdotool command on this display; its output.
    QString Tool(const QStringList& arguments) const {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }
    void Click(int x, int y) const {
        Tool({QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
              QStringLiteral("1")});
        // The menu opens before the keys that walk it.
        QThread::msleep(100);
    }
    void Keys(const QStringList& keys) const { Tool(QStringList{QStringLiteral("key")} + keys); }

  private:
    QProcess server_;
    QString display_;
};

}  // namespace sv::test

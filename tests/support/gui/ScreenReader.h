#pragma once
// What a screen reader hears of a program started as a process: which window
// became active and which control took the focus. A test that drives the
// program with keys from outside waits for these before each key, as a person
// waits to see the window in front or the cell editor open; a window showing
// on the X server tells nothing of where its keys will go.
//
// Each reader brings a desktop session of its own (a private session bus with
// the accessibility bus on it), so tests never meet the machine's desktop.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace sv::test {

class ScreenReader : public QObject {
    Q_OBJECT

  public:
    ScreenReader();
    ~ScreenReader() override;

    // Empty when the session came up and the reader listens; else what failed.
    QString fault() const { return fault_; }
    // The environment a program needs to speak to this reader.
    void AddTo(QProcessEnvironment& environment) const;

    // Waits until the focus is in the window titled `window`, on a control of
    // one of `roles` (as the accessibility bus names them: "cell", "text",
    // "push button") when any are given.
    ::testing::AssertionResult WaitForFocusIn(const QString& window, const QStringList& roles = {});

  private slots:
    void focused(const QDBusMessage& event);

  private:
    struct Source {
        QString service;
        QString path;
    };
    // What is heard of the focused control: its role and its window's title.
    struct Heard {
        QString role;
        QString window;
    };
    Heard Hear(const Source& object) const;
    QString RoleOf(const Source& object) const;
    QString NameOf(const Source& object) const;
    Source ParentOf(const Source& object) const;

    QProcess sessionBus_;
    QProcess launcher_;
    QString sessionAddress_;
    std::unique_ptr<QDBusConnection> accessibility_;
    QString fault_;
    Source focus_;
};

}  // namespace sv::test

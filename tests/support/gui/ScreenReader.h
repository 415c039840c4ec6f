#pragma once
// What a screen reader hears of a program started as a process: which window
// became active and which control took the focus, the rows a table tells are
// picked, the names of cells and the changes it is told of, and the pop-up
// menus among the program's windows. A test that drives the
// program with keys from outside waits for these before each key, as a person
// waits to see the window in front or the cell editor open; a window showing
// on the X server tells nothing of where its keys will go.
//
// Each reader brings a desktop session of its own (a private session bus with
// the accessibility bus on it), so tests never meet the machine's desktop.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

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
    // Waits until the focus is on a control named `name` (a menu item: "Set Rating").
    ::testing::AssertionResult WaitForFocusOn(const QString& name);

    // The table the focus is in (on one of its cells), as a reader reaches it:
    // how many rows it tells are picked, and the name of a cell, which the
    // reader keeps, as screen readers do, until told it changed.
    int RowsPickedInFocusedTable() const;
    QString ReadCellOfFocusedTable(int row, int column);
    // Waits until the reader was told that the cell read at (row, column)
    // has a new name, and the cell reads `name`.
    ::testing::AssertionResult WaitForCellRenamed(int row, int column, const QString& name);

    // The names of the items of the pop-up menus a reader finds among the
    // program's windows.
    QStringList ItemsOfPopupMenus() const;
    // Waits until the window titled `window` told of a child added to it.
    ::testing::AssertionResult WaitForChildAddedTo(const QString& window);

  private slots:
    void focused(const QDBusMessage& event);
    void renamed(const QDBusMessage& event);
    void childrenChanged(const QDBusMessage& event);

  private:
    struct Source {
        QString service;
        QString path;
        friend bool operator==(const Source&, const Source&) = default;
    };
    struct Cell {
        int row;
        int column;
        Source object;
    };
    // What is heard of the focused control: its role and its window's title.
    struct Heard {
        QString role;
        QString window;
    };
    // An object reference as the bus sends it: its service and its path.
    static Source ReferenceIn(const QDBusArgument& reference);
    Heard Hear(const Source& object) const;
    QString RoleOf(const Source& object) const;
    // A property of `object` that `interface` gives, read through the bus's property interface.
    QVariant PropertyOf(const Source& object, const QString& interface, const QString& name) const;
    QString NameOf(const Source& object) const;
    Source ParentOf(const Source& object) const;
    std::vector<Source> ChildrenOf(const Source& object) const;
    Source TableOfFocus() const;

    QProcess sessionBus_;
    QProcess launcher_;
    QString sessionAddress_;
    std::unique_ptr<QDBusConnection> accessibility_;
    QString fault_;
    Source focus_;
    std::vector<Cell> read_;
    std::vector<Source> renamed_;
    std::vector<Source> added_;
};

}  // namespace sv::test

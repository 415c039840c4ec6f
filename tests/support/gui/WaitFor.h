#pragma once
// Waiting for an event in a GUI test, with the long limit of EventWait.h: the
// event loop runs while waiting, and the wait ends as soon as `done` is true.
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <utility>

#include "EventWait.h"

namespace sv::test {

template <typename Predicate>
[[nodiscard]] bool WaitFor(Predicate done, int limitMs = EventWaitMs) {
    return QTest::qWaitFor(std::move(done), limitMs);
}

[[nodiscard]] inline bool WaitForExposed(QWidget* window) {
    return QTest::qWaitForWindowExposed(window, EventWaitMs);
}

[[nodiscard]] inline bool WaitForActive(QWindow* window) {
    return QTest::qWaitForWindowActive(window, EventWaitMs);
}

[[nodiscard]] inline bool WaitForActive(QWidget* window) {
    return QTest::qWaitForWindowActive(window, EventWaitMs);
}

}  // namespace sv::test

#pragma once
// Typing as a person does: the window in front with the focus in the box, then
// every key sent to the window, which hands it to the focus.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <string_view>

#include "WaitFor.h"

namespace sv::test {

// Brings `top` to the front and waits until it is the active window itself:
// the window system counts a window active while another window of the same
// owner (the fading splash) still has the focus.
inline bool ActivateWindow(QWidget* top) {
    top->activateWindow();
    return test::WaitForActive(top->windowHandle()) &&
           test::WaitFor([top] { return QApplication::activeWindow() == top; });
}

// Brings the box's window to the front and puts the focus in the box; false
// when the window is not seen or the box did not take the focus (the keys
// would go elsewhere).
inline bool FocusInWindow(QWidget* box) {
    QWidget* top = box->window();
    if (!top->isVisible() || !top->windowHandle())
        return false;  // a window nobody can see takes no keys
    if (!ActivateWindow(top))
        return false;
    box->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == box;
}

// A key pressed in the window of `box`, as it reaches whatever has the focus.
inline void KeyThroughWindow(QWidget* box, int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(box->window()->windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

// A check box ticked or unticked as a person does: the focus on it in its
// window, then the space bar. False when the box did not take the focus.
inline bool ToggleThroughWindow(QWidget* box) {
    if (!FocusInWindow(box))
        return false;
    KeyThroughWindow(box, Qt::Key_Space);
    return true;
}

// A left click at `at` in `target` (its middle when not given), through its
// window brought to the front; false when the window or the target is not shown.
inline bool ClickThroughWindow(QWidget* target, std::optional<QPoint> at = {}) {
    QWidget* top = target->window();
    if (!top->isVisible() || !top->windowHandle() || !target->isVisible() || !ActivateWindow(top))
        return false;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      target->mapTo(top, at.value_or(target->rect().center())));
    return true;
}

// A click into the box through its window gives it the focus, Ctrl+A selects
// the old text, then the text is typed. False when the click did not give the
// box the focus.
inline bool TypeThroughWindow(QWidget* box, std::string_view text) {
    QWidget* top = box->window();
    if (!top->isVisible() || !top->windowHandle())
        return false;
    if (!ActivateWindow(top))
        return false;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, box->mapTo(top, box->rect().center()));
    if (!box->hasFocus())
        return false;
    KeyThroughWindow(box, Qt::Key_A, Qt::ControlModifier);
    for (const char c : text) QTest::keyClick(top->windowHandle(), c);
    return true;
}

}  // namespace sv::test

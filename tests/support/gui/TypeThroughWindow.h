#pragma once
// Typing as a person does: the window in front with the focus in the box, then
// every key sent to the window, which hands it to the focus.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string_view>

namespace sv::test {

// Brings the box's window to the front and puts the focus in the box; false
// when the window is not seen or the box did not take the focus (the keys
// would go elsewhere).
inline bool FocusInWindow(QWidget* box) {
    QWidget* top = box->window();
    if (!top->isVisible() || !top->windowHandle())
        return false;  // a window nobody can see takes no keys
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top->windowHandle()))
        return false;
    box->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == box;
}

// A key pressed in the window of `box`, as it reaches whatever has the focus.
inline void KeyThroughWindow(QWidget* box, int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(box->window()->windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

// A click into the box through its window gives it the focus, Ctrl+A selects
// the old text, then the text is typed. False when the click did not give the
// box the focus.
inline bool TypeThroughWindow(QWidget* box, std::string_view text) {
    QWidget* top = box->window();
    if (!top->isVisible() || !top->windowHandle())
        return false;
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top->windowHandle()))
        return false;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, box->mapTo(top, box->rect().center()));
    if (!box->hasFocus())
        return false;
    KeyThroughWindow(box, Qt::Key_A, Qt::ControlModifier);
    for (const char c : text) QTest::keyClick(top->windowHandle(), c);
    return true;
}

}  // namespace sv::test

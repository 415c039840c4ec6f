#pragma once
// Typing and clicking as a person does: each key or click goes out only once
// what the person would wait to see is there (the window in front, the focus
// in the box), and through the window, which hands it to the focus. Each
// helper's result says, when the wait ran out, what it waited for and what
// was there instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <string>
#include <string_view>

#include "WaitFor.h"

namespace sv::test {

// A widget as a failure names it: its component name and class.
inline std::string Named(const QWidget* widget) {
    if (!widget)
        return "nothing";
    const std::string name = widget->objectName().toStdString();
    return (name.empty() ? std::string("an unnamed ") : name + " ") + "(" +
           widget->metaObject()->className() + ")";
}

// Brings `top` to the front and waits until it is the active window itself:
// the window system counts a window active while another window of the same
// owner (the fading splash) still has the focus.
[[nodiscard]] inline ::testing::AssertionResult ActivateWindow(QWidget* top) {
    if (!top->isVisible() || !top->windowHandle())
        return ::testing::AssertionFailure() << "the window " << Named(top) << " is not shown";
    top->activateWindow();
    if (test::WaitFor(
            [top] { return top->windowHandle()->isActive() && QApplication::activeWindow() == top; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the window " << Named(top) << " never came to the front; the active one is "
           << Named(QApplication::activeWindow());
}

// Whether the focus is in `box`: on it, or on a part of it (the editor a grid opened).
inline bool HoldsFocus(const QWidget* box) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == box || box->isAncestorOf(focus));
}

// Waits until the focus is in `box`, its window in front.
[[nodiscard]] inline ::testing::AssertionResult WaitForFocusIn(const QWidget* box) {
    if (test::WaitFor([box] { return QApplication::activeWindow() == box->window() && HoldsFocus(box); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the focus never came into " << Named(box) << " in " << Named(box->window()) << "; it is on "
           << Named(QApplication::focusWidget()) << " in " << Named(QApplication::activeWindow());
}

// Brings the box's window to the front and puts the focus in the box.
[[nodiscard]] inline ::testing::AssertionResult FocusInWindow(QWidget* box) {
    if (::testing::AssertionResult front = ActivateWindow(box->window()); !front)
        return front;
    box->setFocus(Qt::OtherFocusReason);
    return WaitForFocusIn(box);
}

// A key pressed and released, or only pressed (held) or released.
enum class KeyStroke { Click, Press, Release };

// A key stroke in the window of `box` once the focus is in the box, as the
// window hands it to the focus.
[[nodiscard]] inline ::testing::AssertionResult KeyThroughWindow(QWidget* box, int key,
                                                                 Qt::KeyboardModifiers modifiers = {},
                                                                 KeyStroke stroke = KeyStroke::Click) {
    if (::testing::AssertionResult seen = WaitForFocusIn(box); !seen)
        return seen;
    QWindow* window = box->window()->windowHandle();
    const auto code = static_cast<Qt::Key>(key);
    if (stroke == KeyStroke::Press)
        QTest::keyPress(window, code, modifiers);
    else if (stroke == KeyStroke::Release)
        QTest::keyRelease(window, code, modifiers);
    else
        QTest::keyClick(window, code, modifiers);
    return ::testing::AssertionSuccess();
}

// A check box ticked or unticked as a person does: the focus on it in its
// window, then the space bar.
[[nodiscard]] inline ::testing::AssertionResult ToggleThroughWindow(QWidget* box) {
    if (::testing::AssertionResult focused = FocusInWindow(box); !focused)
        return focused;
    return KeyThroughWindow(box, Qt::Key_Space);
}

// A left click at `at` in `target` (its middle when not given), through its
// window brought to the front, scrolled into sight first where the window
// scrolls it, as a person scrolls to what they click.
[[nodiscard]] inline ::testing::AssertionResult ClickThroughWindow(QWidget* target,
                                                                   std::optional<QPoint> at = {}) {
    QWidget* top = target->window();
    if (!target->isVisible())
        return ::testing::AssertionFailure() << Named(target) << " is not shown";
    if (::testing::AssertionResult front = ActivateWindow(top); !front)
        return front;
    const QPoint point = at.value_or(target->rect().center());
    for (QWidget* up = target->parentWidget(); up && up != top; up = up->parentWidget())
        if (auto* scrolled = qobject_cast<QScrollArea*>(up);
            scrolled && scrolled->widget()->isAncestorOf(target)) {
            const QPoint inArea = target->mapTo(scrolled->widget(), point);
            scrolled->ensureVisible(inArea.x(), inArea.y());
        }
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, point));
    return ::testing::AssertionSuccess();
}

// A click into the box through its window gives it the focus, Ctrl+A selects
// the old text, then the text is typed.
[[nodiscard]] inline ::testing::AssertionResult TypeThroughWindow(QWidget* box, std::string_view text) {
    if (::testing::AssertionResult clicked = ClickThroughWindow(box); !clicked)
        return clicked;
    if (::testing::AssertionResult selected = KeyThroughWindow(box, Qt::Key_A, Qt::ControlModifier);
        !selected)
        return selected;
    for (const char c : text) QTest::keyClick(box->window()->windowHandle(), c);
    return ::testing::AssertionSuccess();
}

}  // namespace sv::test

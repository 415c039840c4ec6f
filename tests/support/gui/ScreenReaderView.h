#pragma once
// What a screen reader tells of a window, read in process through the
// accessibility interface: the control the focus is on, the control under the
// pointer (how a screen reader reviews buttons that take no focus), and the
// focus moved with the Tab key as a person does.
#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include "TypeThroughWindow.h"

namespace sv::test {

// The name of `node`; empty for none.
inline QString NameOf(QAccessibleInterface* node) {
    return node ? node->text(QAccessible::Name) : QString();
}

// The control the focus is on, as the screen reader is told: a control that
// hands its focus on to a part of its own (an editable drop-down list to its
// text box) tells of that part; a grid's current cell is not a control.
inline QAccessibleInterface* FocusedControl() {
    QWidget* focus = QApplication::focusWidget();
    QAccessibleInterface* node = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    if (QAccessibleInterface* part = node ? node->focusChild() : nullptr; part && part->object())
        node = part;
    return node;
}

// The innermost control of its window at the middle of `control` on the screen.
inline QAccessibleInterface* PointedAt(QWidget* control) {
    const QPoint at = control->mapToGlobal(control->rect().center());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control->window());
    while (QAccessibleInterface* inner = node ? node->childAt(at.x(), at.y()) : nullptr) node = inner;
    return node;
}

// The focus moved with Tab through the window of `box` until it is on `box`.
[[nodiscard]] inline ::testing::AssertionResult TabTo(QWidget* box) {
    QWidget* top = box->window();
    if (::testing::AssertionResult front = ActivateWindow(top); !front)
        return front;
    QWidget* target = box->focusProxy() ? box->focusProxy() : box;
    const int stops = static_cast<int>(top->findChildren<QWidget*>().size()) + 1;
    for (int i = 0; i < stops && QApplication::focusWidget() != target; ++i)
        if (::testing::AssertionResult pressed = KeyThroughWindow(top, Qt::Key_Tab); !pressed)
            return pressed;
    if (QApplication::focusWidget() == target)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "a round of Tab through " << Named(top) << " never reached " << Named(box);
}

}  // namespace sv::test

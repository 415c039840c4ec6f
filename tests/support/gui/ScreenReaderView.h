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

// The focus moved with Tab through the window of `box` until it is on `box`;
// false when a round through the window's controls did not reach it.
inline bool TabTo(QWidget* box) {
    if (!ActivateWindow(box->window()))
        return false;
    QWidget* target = box->focusProxy() ? box->focusProxy() : box;
    const int stops = static_cast<int>(box->window()->findChildren<QWidget*>().size()) + 1;
    for (int i = 0; i < stops && QApplication::focusWidget() != target; ++i)
        KeyThroughWindow(box, Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

}  // namespace sv::test

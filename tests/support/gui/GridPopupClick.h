#pragma once
// Using a grid's pop-up menu as a person does: cells selected with a click and
// a shift-click through the window, a right click into the selection, then a
// click on a sub-menu of the pop-up and on one of its items.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <string>

#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "platform/gui/GridView.h"

namespace sv::test {

// Shows `window` in front, as the user sees it.
[[nodiscard]] inline ::testing::AssertionResult ShowInFront(QWidget* window) {
    window->show();
    return ActivateWindow(window);
}

inline QPoint CellInWindow(platform::GridView* view, int col, int row) {
    return view->viewport()->mapTo(view->window(), view->visualRect(view->indexOfCell(col, row)).center());
}

// Selects (col, first) to (col, last) of `view`, then clicks `item` of the
// pop-up's sub-menu `menu` (of the pop-up itself when `menu` is null).
[[nodiscard]] inline ::testing::AssertionResult ClickGridPopupItem(platform::GridView* view, int col,
                                                                   int first, int last, const char* menu,
                                                                   const char* item) {
    if (::testing::AssertionResult front = ActivateWindow(view->window()); !front)
        return front;
    QWindow* handle = view->window()->windowHandle();
    QTest::mouseClick(handle, Qt::LeftButton, {}, CellInWindow(view, col, first));
    QTest::mouseClick(handle, Qt::LeftButton, Qt::ShiftModifier, CellInWindow(view, col, last));
    bool clicked = false;
    // The pop-up runs its own event loop: the clicks into it are queued before it opens.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        if (!menu) {
            QAction* action = popup->findChild<QAction*>(item);
            if (!action || !action->isVisible()) {
                popup->close();
                return;
            }
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
            clicked = true;
            return;
        }
        QMenu* sub = popup->findChild<QMenu*>(menu);
        // A sub-menu may carry its name on its action only.
        if (QAction* named = sub ? nullptr : popup->findChild<QAction*>(menu))
            sub = named->menu();
        QAction* action = sub ? sub->findChild<QAction*>(item) : nullptr;
        if (action)
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(sub->menuAction()).center());
        if (!action || !test::WaitFor([sub] { return sub->isVisible(); })) {
            popup->close();
            return;
        }
        QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(action).center());
        clicked = true;
    });
    QTest::mouseClick(handle, Qt::RightButton, {}, CellInWindow(view, col, last));
    QApplication::processEvents();
    if (clicked)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the pop-up of " << Named(view) << " did not offer " << item
                                         << (menu ? std::string(" under ") + menu : std::string());
}

}  // namespace sv::test

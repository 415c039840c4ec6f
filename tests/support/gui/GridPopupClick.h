#pragma once
// Using a grid as a person does: cells selected with a click and a shift-click
// through the window, or rows picked apart with Ctrl, a right click into the
// selection, then a click on a sub-menu of the pop-up and on one of its items.
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <string>
#include <vector>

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

// A click on the middle of a column's header, as a person sorts by it.
inline void ClickHeader(const platform::GridView* view, int col) {
    QHeaderView* header = view->horizontalHeader();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2));
}

// Whether the grid of `view` acts on exactly `rows`; what it took instead when not.
inline ::testing::AssertionResult SelectedRowsAre(const platform::GridView* view,
                                                  const std::vector<int>& rows) {
    const std::vector<int> selected = view->grid().selectedRows();
    if (selected == rows)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << Named(view) << " selected the rows";
    for (const int row : selected) failure << " " << row;
    return failure;
}

// Picks `rows` of column `col` of `view` apart as a person does: a click on
// the first, then, Ctrl held down, a click on each of the others. Says what the
// grid took when that is not those rows alone.
[[nodiscard]] inline ::testing::AssertionResult PickRowsThroughWindow(platform::GridView* view, int col,
                                                                      const std::vector<int>& rows) {
    if (::testing::AssertionResult front = ActivateWindow(view->window()); !front)
        return front;
    QWindow* handle = view->window()->windowHandle();
    QTest::mouseClick(handle, Qt::LeftButton, {}, CellInWindow(view, col, rows.front()));
    if (::testing::AssertionResult held = KeyThroughWindow(view, Qt::Key_Control, {}, KeyStroke::Press);
        !held)
        return held;
    for (size_t i = 1; i < rows.size(); ++i)
        QTest::mouseClick(handle, Qt::LeftButton, Qt::ControlModifier, CellInWindow(view, col, rows[i]));
    QTest::keyRelease(handle, Qt::Key_Control, Qt::ControlModifier);
    return SelectedRowsAre(view, rows);
}

// The item of `menu` by its component name, whether the menu made it or shows
// another window's item.
inline QAction* MenuItemNamed(const QMenu* menu, const char* name) {
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String(name))
            return action;
    return menu->findChild<QAction*>(name);
}

// Right-clicks (col, row), which lies in the selection, and clicks `item` of
// the pop-up's sub-menu `menu` (of the pop-up itself when `menu` is null).
[[nodiscard]] inline ::testing::AssertionResult ClickPopupItemAt(platform::GridView* view, int col, int row,
                                                                 const char* menu, const char* item) {
    if (::testing::AssertionResult front = ActivateWindow(view->window()); !front)
        return front;
    bool clicked = false;
    // The pop-up runs its own event loop: the clicks into it are queued before it opens.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        if (!menu) {
            QAction* action = MenuItemNamed(popup, item);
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
        if (QAction* named = sub ? nullptr : MenuItemNamed(popup, menu))
            sub = named->menu();
        QAction* action = sub ? MenuItemNamed(sub, item) : nullptr;
        if (action)
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(sub->menuAction()).center());
        if (!action || !test::WaitFor([sub] { return sub->isVisible(); })) {
            popup->close();
            return;
        }
        QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(action).center());
        clicked = true;
    });
    QTest::mouseClick(view->window()->windowHandle(), Qt::RightButton, {}, CellInWindow(view, col, row));
    QApplication::processEvents();
    if (clicked)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the pop-up of " << Named(view) << " did not offer " << item
                                         << (menu ? std::string(" under ") + menu : std::string());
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
    return ClickPopupItemAt(view, col, last, menu, item);
}

}  // namespace sv::test

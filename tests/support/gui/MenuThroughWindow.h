#pragma once
// Choosing a command from a window's menu bar as a person does: a click on the
// menu's title in the bar, then on each sub-menu and on the item as they open.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>
#include <vector>

#include "TypeThroughWindow.h"
#include "WaitFor.h"

namespace sv::test {

// The menu or menu bar that shows `action`; null when none does.
inline QWidget* MenuHolding(QAction* action) {
    for (QObject* each : action->associatedObjects())
        if (qobject_cast<QMenu*>(each) || qobject_cast<QMenuBar*>(each))
            return static_cast<QWidget*>(each);
    return nullptr;
}

// Clicks the way through the menu bar to `item`, each click once the menu it
// lands in shows.
[[nodiscard]] inline ::testing::AssertionResult ChooseFromMenu(QAction* item) {
    const std::string named = item->objectName().toStdString();
    std::vector<QAction*> steps;  // the bar's title first, `item` last
    QMenuBar* bar = nullptr;
    for (QAction* step = item; !bar;) {
        QWidget* holder = MenuHolding(step);
        if (!holder)
            return ::testing::AssertionFailure() << "no menu bar leads to the item " << named;
        steps.insert(steps.begin(), step);
        bar = qobject_cast<QMenuBar*>(holder);
        if (!bar)
            step = static_cast<QMenu*>(holder)->menuAction();
    }
    bool chosen = false;
    const auto seen = QObject::connect(item, &QAction::triggered, [&chosen] { chosen = true; });
    ::testing::AssertionResult result = ClickThroughWindow(bar, bar->actionGeometry(steps.front()).center());
    for (size_t i = 1; result && i < steps.size(); ++i) {
        QMenu* menu = steps[i - 1]->menu();
        if (WaitFor([menu] { return menu->isVisible(); }))
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(steps[i]).center());
        else
            result = ::testing::AssertionFailure() << "the menu " << Named(menu) << " never opened";
    }
    QObject::disconnect(seen);
    // A menu left open would take the clicks and keys of what follows.
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (result && !chosen)
        return ::testing::AssertionFailure() << "the item " << named << " did not act when clicked";
    return result;
}

// The window `name` of `owner` opened through the menu item as a person does;
// a modal window, which a test only asks for, is then shown apart. Null when
// the item did not act or the window did not show.
inline QWidget* OpenThroughMenu(QAction* item, const QWidget* owner, const char* name) {
    if (::testing::AssertionResult chosen = ChooseFromMenu(item); !chosen) {
        ADD_FAILURE() << chosen.message();
        return nullptr;
    }
    auto* opened = owner->findChild<QWidget*>(QString::fromLatin1(name));
    if (!opened) {
        ADD_FAILURE() << "no window " << name;
        return nullptr;
    }
    if (!opened->isVisible())
        opened->show();
    return WaitForExposed(opened) ? opened : nullptr;
}

}  // namespace sv::test

#pragma once
// Choosing a command from a window's menu bar as a person does: a click on the
// menu's title in the bar, then on each sub-menu and on the item as they open.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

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

// Clicks the way through the menu bar to `item`. False when the item is not
// reached through a shown menu bar, a menu did not open, or the item did not act.
inline bool ChooseFromMenu(QAction* item) {
    std::vector<QAction*> steps;  // the bar's title first, `item` last
    QMenuBar* bar = nullptr;
    for (QAction* step = item; !bar;) {
        QWidget* holder = MenuHolding(step);
        if (!holder)
            return false;
        steps.insert(steps.begin(), step);
        bar = qobject_cast<QMenuBar*>(holder);
        if (!bar)
            step = static_cast<QMenu*>(holder)->menuAction();
    }
    bool chosen = false;
    const auto seen = QObject::connect(item, &QAction::triggered, [&chosen] { chosen = true; });
    bool opened = ClickThroughWindow(bar, bar->actionGeometry(steps.front()).center());
    for (size_t i = 1; opened && i < steps.size(); ++i) {
        QMenu* menu = steps[i - 1]->menu();
        opened = WaitFor([menu] { return menu->isVisible(); });
        if (opened)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(steps[i]).center());
    }
    QObject::disconnect(seen);
    // A menu left open would take the clicks and keys of what follows.
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    return chosen;
}

}  // namespace sv::test

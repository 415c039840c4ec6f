#include "platform/gui/PopupMenuAccessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace sv::platform {

namespace {

// A menu shown on its own: not opened from a menu bar or a menu shown, where
// the item that opens it leads to it.
bool IsFreeStanding(const QMenu* menu) {
    if (!menu->isVisible())
        return false;
    const QList<QObject*> holders = menu->menuAction()->associatedObjects();
    return std::none_of(holders.begin(), holders.end(), [](const QObject* holder) {
        const auto* opener = qobject_cast<const QWidget*>(holder);
        return opener && opener->isVisible() &&
               (qobject_cast<const QMenu*>(opener) || qobject_cast<const QMenuBar*>(opener));
    });
}

QList<QMenu*> FreeStandingMenus() {
    QList<QMenu*> menus;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(window); menu && IsFreeStanding(menu))
            menus.push_back(menu);
    return menus;
}

// The program as Qt presents it, with the free-standing menus shown after its windows.
class ProgramWithPopups : public QAccessibleApplication {
  public:
    int childCount() const override {
        return QAccessibleApplication::childCount() + static_cast<int>(FreeStandingMenus().size());
    }
    QAccessibleInterface* child(int index) const override {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows)
            return QAccessibleApplication::child(index);
        const QList<QMenu*> menus = FreeStandingMenus();
        return index - windows < menus.size() ? QAccessible::queryAccessibleInterface(menus[index - windows])
                                              : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (auto* menu = child ? qobject_cast<QMenu*>(child->object()) : nullptr) {
            const qsizetype at = FreeStandingMenus().indexOf(menu);
            if (at >= 0)
                return QAccessibleApplication::childCount() + static_cast<int>(at);
        }
        return QAccessibleApplication::indexOfChild(child);
    }
};

// Qt's menu interface, whose parent is the program while the menu shows on
// its own, and whose focus is on its current item.
class PopupMenu : public QAccessibleInterface {
  public:
    PopupMenu(QMenu& menu, QAccessibleInterface& qt)
        : menu_(menu), qt_(qt), qtId_(QAccessible::uniqueId(&qt)) {}
    ~PopupMenu() override {
        if (QAccessible::accessibleInterface(qtId_) == &qt_)
            QAccessible::deleteAccessibleInterface(qtId_);
    }
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    QAccessibleInterface* parent() const override {
        return IsFreeStanding(&menu_) ? QAccessible::queryAccessibleInterface(qApp) : qt_.parent();
    }

    bool isValid() const override { return qt_.isValid(); }
    QObject* object() const override { return qt_.object(); }
    QWindow* window() const override { return qt_.window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        return qt_.relations(match);
    }
    // The item current on the menu, which the menu tells of as it takes the focus.
    QAccessibleInterface* focusChild() const override {
        const qsizetype current = menu_.actions().indexOf(menu_.activeAction());
        return current >= 0 ? qt_.child(static_cast<int>(current)) : qt_.focusChild();
    }
    QAccessibleInterface* childAt(int x, int y) const override { return qt_.childAt(x, y); }
    QAccessibleInterface* child(int index) const override { return qt_.child(index); }
    int childCount() const override { return qt_.childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return qt_.indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return qt_.text(t); }
    void setText(QAccessible::Text t, const QString& text) override { qt_.setText(t, text); }
    QRect rect() const override { return qt_.rect(); }
    QAccessible::Role role() const override { return qt_.role(); }
    QAccessible::State state() const override { return qt_.state(); }
    QColor foregroundColor() const override { return qt_.foregroundColor(); }
    QColor backgroundColor() const override { return qt_.backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override { return qt_.interface_cast(type); }

  private:
    QMenu& menu_;
    QAccessibleInterface& qt_;
    QAccessible::Id qtId_;
};

QAccessibleInterface* ProgramOrMenu(const QString& className, QObject* object) {
    if (object == qApp)
        return new ProgramWithPopups;
    // Qt's own interface of the menu comes from Qt's factory, asked while
    // this one steps aside; it stays registered, held by ours.
    static QObject* asking = nullptr;
    auto* menu = qobject_cast<QMenu*>(object);
    if (!menu || object == asking || className != QLatin1StringView("QMenu"))
        return nullptr;
    asking = object;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(object);
    asking = nullptr;
    return qt ? new PopupMenu(*menu, *qt) : nullptr;
}

}  // namespace

void InstallPopupMenuAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(ProgramOrMenu);
        // A program asked for before (by an assistive client) is asked for anew.
        QAccessibleInterface* program = QAccessible::queryAccessibleInterface(qApp);
        if (program && !dynamic_cast<ProgramWithPopups*>(program)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(program));
            QAccessible::queryAccessibleInterface(qApp);
        }
        return true;
    }();
    (void)installed;
}

}  // namespace sv::platform

#include "platform/gui/KeyboardPopup.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

namespace sv::platform {

namespace {

bool AsksForPopup(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && held == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && held == Qt::ShiftModifier);
}

// A menu opened by a key starts on its first item, as a menu bar's menus do:
// a screen reader tells of the menu and that item as it opens, where a menu
// with no item current says nothing until the first arrow key. Watches the
// application while the pop-up is asked for, until the first menu shows; a
// menu run in its own event loop shows before the request returns too.
class FirstItemOfNextMenu : public QObject {
  public:
    FirstItemOfNextMenu() { QCoreApplication::instance()->installEventFilter(this); }
    ~FirstItemOfNextMenu() override { QCoreApplication::instance()->removeEventFilter(this); }
    FirstItemOfNextMenu(const FirstItemOfNextMenu&) = delete;
    FirstItemOfNextMenu& operator=(const FirstItemOfNextMenu&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = event->type() == QEvent::Show ? qobject_cast<QMenu*>(watched) : nullptr;
        if (!menu)
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        // The menu makes no item current while it shows; once it is shown,
        // the Down key a person would press takes it to its first item (and
        // opens no sub-menu, as making an item current would).
        QMetaObject::invokeMethod(
            menu,
            [menu] {
                if (!menu->isVisible() || menu->activeAction())
                    return;
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QCoreApplication::sendEvent(menu, &down);
            },
            Qt::QueuedConnection);
        return false;
    }
};

class KeyboardPopup : public QObject {
  public:
    explicit KeyboardPopup(QAbstractItemView* view) : QObject(view), view_(view) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != view_ || forwarding_ || !HasPopup())
            return false;
        if (event->type() == QEvent::ContextMenu) {
            // Asked for from the keyboard (X11's Menu key, an assistive
            // client's action): the window system places it at the view's
            // text cursor, which a grid does not have.
            const auto* request = static_cast<QContextMenuEvent*>(event);
            if (request->reason() != QContextMenuEvent::Keyboard)
                return false;
            OpenAtCurrentCell(request->modifiers());
            return true;
        }
        // X11 sends the Menu key as a pop-up request and then as a key, which
        // the menu open by then receives.
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!AsksForPopup(*key))
            return false;
        OpenAtCurrentCell(key->modifiers());
        return true;
    }

  private:
    bool HasPopup() const {
        const Qt::ContextMenuPolicy policy = view_->contextMenuPolicy();
        return policy != Qt::NoContextMenu && policy != Qt::PreventContextMenu;
    }

    // The view's pop-up handler gets what a right click at the cell's middle
    // sends it; an empty view is asked at its top left corner.
    void OpenAtCurrentCell(Qt::KeyboardModifiers modifiers) {
        QWidget* cells = view_->viewport();
        QPoint at(1, 1);
        if (const QModelIndex current = view_->currentIndex(); current.isValid()) {
            view_->scrollTo(current);
            const QRect shown = view_->visualRect(current) & cells->rect();
            if (!shown.isEmpty())
                at = shown.center();
        }
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, cells->mapToGlobal(at), modifiers);
        // A request the view leaves passes up to the view itself.
        forwarding_ = true;
        const FirstItemOfNextMenu firstItem;
        QCoreApplication::sendEvent(cells, &request);
        forwarding_ = false;
    }

    QAbstractItemView* view_;
    bool forwarding_ = false;
};

}  // namespace

void OpenPopupByKeys(QAbstractItemView* view) {
    view->installEventFilter(new KeyboardPopup(view));
}

}  // namespace sv::platform

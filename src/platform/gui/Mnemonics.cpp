#include "platform/gui/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QChildEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QWidgetAction>
#include <QWindow>

#include <utility>
#include <vector>

namespace sv::platform {

namespace {

constexpr char KeeperName[] = "sv_mnemonicKeeper";
// On a menu: its opening and closing are followed.
constexpr char WatchedMenuProperty[] = "sv_mnemonicMenu";
// On a menu item while its menu is open: its text before and with the letter.
constexpr char OpenMenuTextsProperty[] = "sv_mnemonicTexts";
// Set on a control whose text is data, not a caption.
constexpr char ShowsDataProperty[] = "sv_showsData";

// Which controls choose first among letters of the same standing: the menus,
// then the buttons that act, then tabs, choices and the labels of boxes, then
// group boxes, whose letter only moves into them.
constexpr int MenuTitleWeight = 160;
constexpr int ButtonWeight = 120;
constexpr int TabWeight = 40;
constexpr int ChoiceWeight = 20;
constexpr int LabelWeight = 10;
constexpr int GroupWeight = 0;

// A caption and where it is written: a tab of a tab bar, or a control's text.
struct Holder {
    QObject* object;
    int tab;
    int weight;
};

QString TextOf(const Holder& holder) {
    if (auto* tabs = qobject_cast<QTabBar*>(holder.object))
        return tabs->tabText(holder.tab);
    if (auto* item = qobject_cast<QAction*>(holder.object))
        return item->text();
    if (auto* button = qobject_cast<QAbstractButton*>(holder.object))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(holder.object))
        return label->text();
    return static_cast<QGroupBox*>(holder.object)->title();
}

void SetTextOf(const Holder& holder, const QString& text) {
    if (auto* tabs = qobject_cast<QTabBar*>(holder.object))
        tabs->setTabText(holder.tab, text);
    else if (auto* item = qobject_cast<QAction*>(holder.object))
        item->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(holder.object))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(holder.object))
        label->setText(text);
    else
        static_cast<QGroupBox*>(holder.object)->setTitle(text);
}

// The controls shown together, and the page stacks among them: the pages of
// a stack are shown one at a time, so they may share letters.
struct Scope {
    std::vector<Holder> holders;
    std::vector<std::vector<Scope>> stacks;
};

// What a walk over a window's controls found.
struct Walk {
    Scope shown;
    std::vector<QWidget*> hidden;  // the outermost hidden controls
    std::vector<QMenu*> menus;     // the pop-up menus of the controls shown
};

bool ShowsRichText(const QLabel* label) {
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

bool IsMenuItem(const QAction* item) {
    return item->isVisible() && !item->isSeparator() && !item->text().isEmpty() &&
           !qobject_cast<const QWidgetAction*>(item);
}

// Adds the captions `widget` shows to `scope`; whether controls inside it have captions.
bool AddCaptions(QWidget* widget, Scope& scope, Walk& walk) {
    if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
        for (QAction* title : bar->actions()) {
            if (!IsMenuItem(title))
                continue;
            scope.holders.push_back({title, -1, MenuTitleWeight});
            if (title->menu())
                walk.menus.push_back(title->menu());
        }
        return false;
    }
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->isTabVisible(tab) && !tabs->tabText(tab).isEmpty())
                scope.holders.push_back({tabs, tab, TabWeight});
        return false;
    }
    if (widget->objectName().startsWith(QLatin1StringView("qt_")))
        return true;  // the toolkit's own parts, such as a scroll area's viewport
    if (ShowsData(widget))
        return false;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // A tool bar's button shows its command's text without a marker.
        const auto* tool = qobject_cast<const QToolButton*>(button);
        if (!button->text().isEmpty() && !(tool && tool->defaultAction()))
            scope.holders.push_back(
                {button, -1, qobject_cast<QPushButton*>(button) ? ButtonWeight : ChoiceWeight});
        return false;
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A label without a box holds data or a heading, shown as it is; the
        // letter of a label whose box takes no focus (a description beside
        // it) would go nowhere, and take a letter a box needs.
        if (label->buddy() && !label->buddy()->isHidden() && label->buddy()->focusPolicy() != Qt::NoFocus &&
            !label->text().isEmpty() && !ShowsRichText(label))
            scope.holders.push_back({label, -1, LabelWeight});
        return false;
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget); group && !group->title().isEmpty())
        scope.holders.push_back({group, -1, GroupWeight});
    return true;
}

void CollectInside(QWidget* parent, Scope& scope, Walk& walk);

void Collect(QWidget* widget, Scope& scope, Walk& walk) {
    if (AddCaptions(widget, scope, walk))
        CollectInside(widget, scope, walk);
}

void CollectInside(QWidget* parent, Scope& scope, Walk& walk) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            walk.menus.push_back(menu);
            continue;
        }
        // Another window chooses its own letters.
        if (!widget || widget->isWindow())
            continue;
        // A hidden control's letter would do nothing; it gets one once shown.
        if (widget->isHidden()) {
            walk.hidden.push_back(widget);
            continue;
        }
        if (auto* stack = qobject_cast<QStackedWidget*>(widget)) {
            std::vector<Scope>& pages = scope.stacks.emplace_back();
            for (int page = 0; page < stack->count(); ++page)
                Collect(stack->widget(page), pages.emplace_back(), walk);
            continue;
        }
        Collect(widget, scope, walk);
    }
}

// Gives the captions of `scope` their letters, none of `taken`; returns
// `taken` with every letter used in the scope and its pages.
QSet<QChar> Assign(const Scope& scope, QSet<QChar> taken) {
    std::vector<MnemonicCaption> captions;
    captions.reserve(scope.holders.size());
    for (const Holder& holder : scope.holders) captions.push_back({TextOf(holder), holder.weight});
    const std::vector<QString> marked = ChooseMnemonics(captions, taken);
    for (size_t at = 0; at < marked.size(); ++at) {
        if (marked[at] != captions[at].text)
            SetTextOf(scope.holders[at], marked[at]);
        if (const QChar letter = MnemonicLetter(marked[at]); !letter.isNull())
            taken.insert(letter);
    }
    for (const std::vector<Scope>& pages : scope.stacks) {
        QSet<QChar> onPages;
        for (const Scope& page : pages) onPages.unite(Assign(page, taken));
        taken.unite(onPages);
    }
    return taken;
}

// Whether the key of `command` acts while `window` is in front: the command
// is the whole program's, or is on a control or menu of the window.
bool ActsIn(const QAction* command, const QWidget* window) {
    if (command->shortcutContext() == Qt::ApplicationShortcut)
        return true;
    for (const QObject* holder : command->associatedObjects()) {
        if (const auto* menu = qobject_cast<const QMenu*>(holder)) {
            if (ActsIn(menu->menuAction(), window))
                return true;
        } else if (const auto* widget = qobject_cast<const QWidget*>(holder);
                   widget && widget->window() == window) {
            return true;
        }
    }
    return false;
}

void AddAltLetters(const QList<QKeySequence>& shortcuts, QSet<QChar>& letters) {
    for (const QKeySequence& shortcut : shortcuts) {
        if (shortcut.isEmpty() || shortcut[0].keyboardModifiers() != Qt::AltModifier)
            continue;
        const int key = shortcut[0].key();
        if (key < 0x10000 && QChar(key).isLetterOrNumber())
            letters.insert(QChar(key).toUpper());
    }
}

// Adds the letters and digits that the commands of `widget` and of the
// controls and menus in it take with Alt in `window`.
void AddAltShortcutLetters(QWidget* widget, const QWidget* window, QSet<QChar>& letters) {
    for (const QAction* command : widget->actions())
        if (ActsIn(command, window))
            AddAltLetters(command->shortcuts(), letters);
    for (QObject* child : widget->children()) {
        if (const auto* shortcut = qobject_cast<const QShortcut*>(child)) {
            AddAltLetters(shortcut->keys(), letters);
        } else if (auto* inside = qobject_cast<QWidget*>(child);
                   inside && (!inside->isWindow() || qobject_cast<QMenu*>(inside))) {
            AddAltShortcutLetters(inside, window, letters);
        }
    }
}

// The items of an open menu take letters of their own; closed, they hold
// their texts as the program wrote them, which other places read.
void MarkMenuItems(QMenu* menu) {
    std::vector<QAction*> items;
    std::vector<MnemonicCaption> captions;
    for (QAction* item : menu->actions()) {
        if (!IsMenuItem(item))
            continue;
        items.push_back(item);
        captions.push_back({item->text(), 0});
    }
    const std::vector<QString> marked = ChooseMnemonics(captions, {});
    for (size_t at = 0; at < items.size(); ++at) {
        if (marked[at] == captions[at].text)
            continue;
        items[at]->setProperty(OpenMenuTextsProperty, QStringList{captions[at].text, marked[at]});
        items[at]->setText(marked[at]);
    }
}

void UnmarkMenuItems(QMenu* menu) {
    for (QAction* item : menu->actions()) {
        const QStringList texts = item->property(OpenMenuTextsProperty).toStringList();
        if (texts.size() != 2)
            continue;
        item->setProperty(OpenMenuTextsProperty, QVariant());
        if (item->text() == texts[1])
            item->setText(texts[0]);
    }
}

void WatchMenu(QMenu* menu) {
    if (menu->property(WatchedMenuProperty).toBool())
        return;
    menu->setProperty(WatchedMenuProperty, true);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        // A submenu made since is followed before it can open.
        for (QAction* item : menu->actions())
            if (item->menu())
                WatchMenu(item->menu());
        MarkMenuItems(menu);
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] { UnmarkMenuItems(menu); });
}

class MnemonicKeeper : public QObject {
  public:
    explicit MnemonicKeeper(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QString::fromLatin1(KeeperName));
        window->installEventFilter(this);
    }

    void refresh() {
        refreshPending_ = false;
        Walk walk;
        CollectInside(window_, walk.shown, walk);
        QSet<QChar> altShortcuts;
        AddAltShortcutLetters(window_, window_, altShortcuts);
        Assign(walk.shown, altShortcuts);
        for (QWidget* hidden : walk.hidden) hidden->installEventFilter(this);
        // A menu's sub-menus are followed when it opens.
        for (QMenu* menu : walk.menus) WatchMenu(menu);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWindowType())
            return holdsBackAltKey(*event);
        if (watched != window_) {
            // A control hidden at the last choice is shown: once everything
            // shown with it is, the letters are chosen again.
            if (event->type() == QEvent::Show && !refreshPending_) {
                refreshPending_ = true;
                QMetaObject::invokeMethod(this, &MnemonicKeeper::refreshIfShown, Qt::QueuedConnection);
            }
            return false;
        }
        if (event->type() == QEvent::ShowToParent) {
            // After the window's own show steps, before it is drawn.
            if (QWindow* handle = window_->windowHandle())
                handle->installEventFilter(this);
            refresh();
        } else if (event->type() == QEvent::ChildPolished) {
            // A pop-up menu made as it opens.
            if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child()))
                WatchMenu(menu);
        }
        return false;
    }

  private:
    // Alt and the keys typed with it as they reach the window; whether the
    // event is one that must go no further. When Alt goes down the letters
    // shown are chosen again before the next key, for captions changed while
    // the window was shown: that is when the window system asks for the
    // key's shortcut, which comes at once. The key itself may come later: an
    // assistive client's bridge holds each key press and release back until
    // the screen reader let it pass, while the shortcut of the letter typed
    // with Alt acts at once. Such a late Alt press would reach a menu that
    // letter opened, which closes on Alt, or make the menu bar take the keys
    // on its release: the press has acted already, so neither goes on.
    bool holdsBackAltKey(const QEvent& event) {
        const QEvent::Type type = event.type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(event);
        const bool alt = key.key() == Qt::Key_Alt;
        if (type == QEvent::ShortcutOverride) {
            if (!event.spontaneous())
                return false;
            if (alt) {
                refresh();
                altPressDue_ = true;
                typedWithAlt_ = false;
            } else if (altPressDue_ && key.modifiers().testFlag(Qt::AltModifier)) {
                typedWithAlt_ = true;
            }
            return false;
        }
        if (!alt)
            return false;
        if (type == QEvent::KeyRelease)
            return std::exchange(dropAltRelease_, false);
        dropAltRelease_ = altPressDue_ && typedWithAlt_;
        altPressDue_ = false;
        return dropAltRelease_;
    }

    void refreshIfShown() {
        if (refreshPending_ && window_->isVisible())
            refresh();
        refreshPending_ = false;
    }

    QWidget* window_;
    bool refreshPending_ = false;
    // Alt went down and its press has not come yet; a letter was typed with it meanwhile.
    bool altPressDue_ = false;
    bool typedWithAlt_ = false;
    // The Alt press went no further, nor goes its release.
    bool dropAltRelease_ = false;
};

MnemonicKeeper* KeeperOf(QWidget* window) {
    return window->findChild<MnemonicKeeper*>(QString::fromLatin1(KeeperName), Qt::FindDirectChildrenOnly);
}

}  // namespace

void KeepMnemonics(QWidget* window) {
    if (!KeeperOf(window))
        new MnemonicKeeper(window);
}

void ShowsDataWithoutMnemonic(QWidget* control) {
    control->setProperty(ShowsDataProperty, true);
}

bool ShowsData(const QWidget* control) {
    return control->property(ShowsDataProperty).toBool();
}

void RefreshMnemonics(QWidget* window) {
    if (MnemonicKeeper* keeper = KeeperOf(window); keeper && window->isVisible())
        keeper->refresh();
}

}  // namespace sv::platform

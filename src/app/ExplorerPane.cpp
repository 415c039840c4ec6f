// The explorer pane's page and commands: history, the address box, view
// styles, the status text, its menu and keys, and dragging files out. What the
// list shows is ExplorerPaneView.cpp's.
#include "app/ExplorerPane.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

#include "app/ExplorerPaneItems.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogState.h"
#include "catalog/Explorer.h"
#include "lang/TextKeys.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/KeyboardPopup.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

// The timer is restarted by each selection change, so a run of changes less than 100 ms apart
// leads to one status update after the last of them.
constexpr int StatusDelayMs = 100;
// How far the pointer moves with the button held before a drag starts.
constexpr int DragDistance = 2;

// Hands the watched widgets' events to the pane; `handle` tells whether it took one.
class EventHandler : public QObject {
  public:
    explicit EventHandler(std::function<bool(QObject*, QEvent*)> handle) : handle_(std::move(handle)) {}
    // True stops the event here, before the watched widget sees it; false leaves it to go on to
    // the widget as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        return handle_(watched, event) || QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool(QObject*, QEvent*)> handle_;
};

}  // namespace

// Builds the page and connects it. Besides filtering events, events_ is the context object of the
// connections made here and in AddButtons. The timer and the menus belong to the window and may
// outlive the pane, but their connections end when events_ is destroyed, so no lambda runs with a
// dangling this.
ExplorerPane::ExplorerPane(MainWindowServices& window, QTabWidget* pager, RowCommands commands)
    : window_(window),
      pager_(pager),
      commands_(std::move(commands)),
      events_(std::make_unique<EventHandler>(
          [this](QObject* watched, QEvent* event) { return Event(watched, event); })) {
    auto* page = new QWidget;
    page_ = page;
    page->setObjectName(QStringLiteral("aopExplorer"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* explorerBar = new QToolBar;
    explorerBar->setObjectName(QStringLiteral("AdvToolBarExplorer"));
    // A tool bar is called by the page it serves.
    platform::NameAfter(explorerBar, [this] { return pager_->tabText(1); });
    explorerBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AddButtons(explorerBar);
    layout->addWidget(explorerBar);

    auto* addressPanel = new QWidget;
    addressPanel->setObjectName(QStringLiteral("paExplorerAddress"));
    auto* addressLayout = new QHBoxLayout(addressPanel);
    addressLayout->setContentsMargins(0, 0, 0, 0);
    auto* address = new QLabel(QStringLiteral("  Address: "));
    address->setObjectName(QStringLiteral("lblExplorerPath"));
    addressLayout->addWidget(address);
    cbAddress = new QComboBox;
    cbAddress->setObjectName(QStringLiteral("cbAddress"));
    address->setBuddy(cbAddress);
    cbAddress->setEditable(true);
    // Without this, Enter in an editable combo box would add the typed text to its drop-down list.
    cbAddress->setInsertPolicy(QComboBox::NoInsert);
    // The box itself takes the focus and the keys (its line edit is only its
    // focus proxy's inner part), so the box is what is watched.
    cbAddress->installEventFilter(events_.get());
    // Every address the program shows, not typed by the user, is the one that
    // comes back when typing is not confirmed; Up or Back may show one while
    // the box keeps the focus.
    QObject::connect(cbAddress->lineEdit(), &QLineEdit::textChanged, events_.get(),
                     [this](const QString& text) {
                         // Typing sets the line edit's modified flag and setEditText clears it, so
                         // the flag tells the two sources of text apart. AddressLeft depends on
                         // the same flag.
                         if (!cbAddress->lineEdit()->isModified())
                             addressHint_ = text;
                     });
    addressLayout->addWidget(cbAddress, 1);
    layout->addWidget(addressPanel);

    lvExplorer = new QListWidget;
    lvExplorer->setObjectName(QStringLiteral("lvExplorer"));
    lvExplorer->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvExplorer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvExplorer->setViewMode(QListView::ListMode);
    lvExplorer->setFlow(QListView::TopToBottom);
    lvExplorer->setWrapping(true);
    lvExplorer->setResizeMode(QListView::Adjust);
    lvExplorer->setUniformItemSizes(true);
    lvExplorer->setItemDelegate(new ExplorerItemDelegate(lvExplorer));
    // The list's own dragging stays off because Event watches the mouse and StartDrag builds a
    // drag that carries file URLs.
    lvExplorer->setDragEnabled(false);
    platform::NameAfter(lvExplorer, [this] { return pager_->tabText(1); });
    // Both are watched because key presses arrive at the list itself, while mouse events arrive at
    // its viewport. Event tells them apart by the watched object.
    lvExplorer->installEventFilter(events_.get());
    lvExplorer->viewport()->installEventFilter(events_.get());
    lvExplorer->setContextMenuPolicy(Qt::CustomContextMenu);
    platform::OpenPopupByKeys(lvExplorer);
    layout->addWidget(lvExplorer, 1);

    TimerExplorerSel = new QTimer(window_.Window());
    TimerExplorerSel->setObjectName(QStringLiteral("TimerExplorerSel"));
    TimerExplorerSel->setSingleShot(true);
    TimerExplorerSel->setInterval(StatusDelayMs);
    QObject::connect(TimerExplorerSel, &QTimer::timeout, events_.get(), [this] { SelectionSettled(); });
    QObject::connect(lvExplorer, &QListWidget::itemDoubleClicked, events_.get(), [this] { Open(); });
    // The work waits for the timer because selecting a range or clearing a selection can send this
    // signal many times in a row.
    QObject::connect(lvExplorer, &QListWidget::itemSelectionChanged, events_.get(),
                     [this] { TimerExplorerSel->start(); });
    // For a scrolling view the signal's position is in viewport coordinates, so it is the viewport
    // that maps it to the screen.
    QObject::connect(lvExplorer, &QWidget::customContextMenuRequested, events_.get(),
                     [this](const QPoint& pos) { PopupAt(lvExplorer->viewport()->mapToGlobal(pos)); });
}

// Destroying events_ ends its connections and takes its event filter off the watched widgets.
ExplorerPane::~ExplorerPane() = default;

// Makes the tool bar's buttons and both menus. The object names set here are the keys by which the
// other methods find these actions again, so a renamed action must be renamed there too.
void ExplorerPane::AddButtons(QToolBar* bar) {
    const auto button = [this, bar](const char* name, const char* caption, QStyle::StandardPixmap icon,
                                    const std::function<void()>& command) {
        QAction* action =
            bar->addAction(window_.Window()->style()->standardIcon(icon), QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(QString::fromUtf8(caption));
        QObject::connect(action, &QAction::triggered, events_.get(), command);
        return action;
    };
    // These four start disabled because there is no history and no selection yet. Open, Back and
    // Forward switch the first three; SelectionSettled switches Delete. The delete command is
    // passed as it is now, so commands_ must be filled before this runs.
    for (QAction* action : {button("atbExpBack", "Back", QStyle::SP_ArrowBack, [this] { Back(); }),
                            button("atbExpForw", "Forward", QStyle::SP_ArrowForward, [this] { Forward(); }),
                            button("atbExpUp", "Up", QStyle::SP_ArrowUp, [this] { Up(); }),
                            button("atbExpDelete", "Delete", QStyle::SP_TrashIcon, commands_.removeSelected)})
        action->setEnabled(false);
    button("atbExpRefresh", "Refresh", QStyle::SP_BrowserReload, [this] { Relayout(); });
    QAction* view = button("atbExpView", "View", QStyle::SP_FileDialogListView, [this] { ToggleView(); });

    // The View button's menu and the list's context menu offer the two styles.
    AdvPopupExpView = new QMenu(window_.Window());
    AdvPopupExpView->setObjectName(QStringLiteral("AdvPopupExpView"));
    AdvPopupExplorer = new QMenu(window_.Window());
    AdvPopupExplorer->setObjectName(QStringLiteral("AdvPopupExplorer"));
    const auto item = [this](QMenu* menu, const char* name, const char* caption, auto command) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, events_.get(), command);
        return action;
    };
    item(AdvPopupExplorer, "pExpOpen", "Open", [this] { Open(); });
    QAction* remove = item(AdvPopupExplorer, "pExpDelete", "Delete", [this] { commands_.removeSelected(); });
    remove->setShortcut(QKeySequence::Delete);
    item(AdvPopupExplorer, "pExpShowCatalog", "Show in catalog", [this] { commands_.showInCatalog(); });
    QMenu* viewMenu = AdvPopupExplorer->addMenu(QStringLiteral("View"));
    viewMenu->menuAction()->setObjectName(QStringLiteral("pExpView"));
    auto* styles = new QActionGroup(window_.Window());
    auto* stylesSp = new QActionGroup(window_.Window());
    // Each menu gets its own pair of actions and its own exclusive group, so each shows exactly
    // one check mark. ShowMarks and ShowList keep the two menus in step.
    for (auto [menu, group, marks, list] :
         {std::tuple{viewMenu, styles, "pExpViewMarks", "pExpViewList"},
          std::tuple{AdvPopupExpView, stylesSp, "pExpViewMarksSp", "pExpViewListSp"}}) {
        QAction* marksItem = item(menu, marks, "Marks", [this] { ShowMarks(); });
        QAction* listItem = item(menu, list, "List", [this] { ShowList(); });
        for (QAction* style : {marksItem, listItem}) {
            style->setCheckable(true);
            group->addAction(style);
        }
        // Matches the list mode the constructor has set on the list.
        listItem->setChecked(true);
    }
    QAction* refresh = item(AdvPopupExplorer, "pExpRefresh", "Refresh", [this] { Relayout(); });
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    // With the split button set up below, a click on the button itself toggles the style and its
    // arrow opens this menu.
    view->setMenu(AdvPopupExpView);
    if (auto* viewButton = qobject_cast<QToolButton*>(bar->widgetForAction(view)))
        viewButton->setPopupMode(QToolButton::MenuButtonPopup);
}

// Acts on the front item of the selection only. A file is shown in the catalog and leaves the
// history alone; anything else is entered as a folder and becomes the newest history entry.
void ExplorerPane::Open() {
    const QList<QListWidgetItem*> selected = lvExplorer->selectedItems();
    if (selected.isEmpty())
        return;
    const ExplorerItem item = ItemOf(selected.front());
    if (item.kind == ExplorerItemKind::File) {
        commands_.showInCatalog();
        return;
    }
    const std::string folder = ExplorerItemFolder(Address(), item);
    Fill(folder, {});
    // ExplorerHistoryPos counts the entries up to and including the shown folder, so that folder
    // is at index position minus one and 0 is the start, which has no entry. Opening a folder
    // after going back drops the entries ahead: with A, B, C and position 1, opening D keeps A,
    // appends D and moves to position 2.
    if (ExplorerHistoryPos > 0)
        ExplorerHistory.resize(static_cast<size_t>(ExplorerHistoryPos));
    else
        ExplorerHistory.clear();
    ExplorerHistory.push_back(folder);
    ++ExplorerHistoryPos;
    window_.Item("atbExpUp")->setEnabled(true);
    window_.Item("atbExpBack")->setEnabled(true);
    window_.Item("atbExpForw")->setEnabled(false);
}

// Steps one entry back and refills the list. Nothing is removed from the history, so Forward can
// return until Open cuts the entries ahead.
void ExplorerPane::Back() {
    if (ExplorerHistoryPos <= 0)
        return;
    --ExplorerHistoryPos;
    window_.Item("atbExpForw")->setEnabled(true);
    if (ExplorerHistoryPos > 0) {
        // The position is already lowered here. With two entries and position 2 before the call,
        // it is now 1: index 0 is the folder to show and index 1 the one just left.
        const std::string& shown = ExplorerHistory[static_cast<size_t>(ExplorerHistoryPos - 1)];
        const std::string& left = ExplorerHistory[static_cast<size_t>(ExplorerHistoryPos)];
        Fill(shown, ChildOnTheWay(shown, left));
    } else {
        // Position 0 is the start, with an empty address, so there is nothing further up or back.
        window_.Item("atbExpUp")->setEnabled(false);
        window_.Item("atbExpBack")->setEnabled(false);
        cbAddress->setEditText(QString());
        Fill({}, {});
    }
}

// The reverse of Back. A position equal to the number of entries means the newest folder is shown,
// and the call does nothing.
void ExplorerPane::Forward() {
    if (ExplorerHistoryPos >= static_cast<int>(ExplorerHistory.size()))
        return;
    ++ExplorerHistoryPos;
    window_.Item("atbExpBack")->setEnabled(true);
    window_.Item("atbExpUp")->setEnabled(true);
    const std::string& shown = ExplorerHistory[static_cast<size_t>(ExplorerHistoryPos - 1)];
    // At the newest entry there is no entry ahead to derive a child from, and reading index
    // ExplorerHistoryPos would run past the end. With three entries, going from position 1 to 2
    // shows index 1 and uses index 2; going from 2 to 3 shows index 2 and takes this branch.
    if (ExplorerHistoryPos == static_cast<int>(ExplorerHistory.size())) {
        window_.Item("atbExpForw")->setEnabled(false);
        Fill(shown, {});
    } else {
        Fill(shown, ChildOnTheWay(shown, ExplorerHistory[static_cast<size_t>(ExplorerHistoryPos)]));
    }
}

void ExplorerPane::AddressLeft() {
    // An address typed but not confirmed with Enter is dropped.
    if (cbAddress->lineEdit()->isModified())
        cbAddress->setEditText(addressHint_);
}

void ExplorerPane::AddressConfirmed() {
    std::string address = platform::toStdString(cbAddress->currentText().trimmed());
    // "/music" names the folder "/music/", never "/musicals/".
    const std::string root = FolderRoot(address);
    // Adds the last character of the root as the closing separator unless it is already there. An
    // empty address, or one for which no root is found, goes to Fill unchanged; the tests before
    // back() also keep it from being called on an empty string.
    if (!address.empty() && !root.empty() && address.back() != root.back())
        address += root.back();
    Fill(address, {});
    // The confirmed address is the one to come back to when the next typing is not confirmed.
    addressHint_ = cbAddress->currentText();
}

// Checks the matching action in both menus, whichever of them, or the View button, gave the
// command. setChecked does not emit triggered, so the command is not run a second time.
void ExplorerPane::ShowMarks() {
    lvExplorer->setViewMode(QListView::IconMode);
    for (const char* name : {"pExpViewMarks", "pExpViewMarksSp"})
        if (auto* item = window_.Window()->findChild<QAction*>(QString::fromLatin1(name)))
            item->setChecked(true);
}

void ExplorerPane::ShowList() {
    lvExplorer->setViewMode(QListView::ListMode);
    lvExplorer->setFlow(QListView::TopToBottom);
    lvExplorer->setWrapping(true);
    for (const char* name : {"pExpViewList", "pExpViewListSp"})
        if (auto* item = window_.Window()->findChild<QAction*>(QString::fromLatin1(name)))
            item->setChecked(true);
}

// Decides by the list's actual mode rather than by the menus' check marks.
void ExplorerPane::ToggleView() {
    if (lvExplorer->viewMode() == QListView::IconMode)
        ShowList();
    else
        ShowMarks();
}

void ExplorerPane::SelectionSettled() {
    // Does nothing when the timer itself called, as it is single-shot. On a direct call it cancels
    // a waiting update that would only repeat this one.
    TimerExplorerSel->stop();
    const int selected = static_cast<int>(lvExplorer->selectedItems().size());
    window_.Item("atbExpDelete")->setEnabled(selected > 0);
    window_.SetStatusPanelText(1, StatusText());
}

// A selection takes precedence over the total: with 3 of 40 items selected the text ends in 3, and
// with none selected it ends in 40.
QString ExplorerPane::StatusText() const {
    const int selected = static_cast<int>(lvExplorer->selectedItems().size());
    if (selected > 0)
        return platform::toQString(Text(texts::SelectedItemsLabel) + " " + std::to_string(selected));
    return platform::toQString(Text(texts::TotalItemsLabel) + " " + std::to_string(lvExplorer->count()));
}

// Walks the rows from the top, so the result is in the order of the list, which selectedItems()
// does not promise.
std::vector<ExplorerItem> ExplorerPane::SelectedItems() const {
    std::vector<ExplorerItem> items;
    for (int i = 0; i < lvExplorer->count(); ++i)
        if (lvExplorer->item(i)->isSelected())
            items.push_back(ItemOf(lvExplorer->item(i)));
    return items;
}

void ExplorerPane::DropSelectedItems() {
    // Deleting a list widget item also takes its row out of the list. selectedItems() returns a
    // separate list of pointers, so the loop is not disturbed by the rows going away.
    for (QListWidgetItem* item : lvExplorer->selectedItems()) delete item;
}

void ExplorerPane::SelectionChanged() {
    // Uses the same timer as the list's own signal, so the status text and the Delete button
    // follow after the pause, not at once.
    TimerExplorerSel->start();
}

void ExplorerPane::PopupAt(const QPoint& globalPos) {
    const bool any = !lvExplorer->selectedItems().isEmpty();
    // Actions are looked up by name and passed over when absent; pExpConvert, for one, is not made
    // in AddButtons.
    for (const char* name : {"pExpOpen", "pExpShowCatalog", "pExpDelete", "pExpConvert"})
        if (auto* item = window_.Window()->findChild<QAction*>(QString::fromLatin1(name)))
            item->setEnabled(any);
    if (auto* item = window_.Window()->findChild<QAction*>(QStringLiteral("pExpDelete")))
        item->setVisible(any);
    AdvPopupExplorer->popup(globalPos);
}

// Returns true when the event has been dealt with and must not reach the widget. The branches go
// by the watched object: the address box, the list for keys, and its viewport for the mouse.
bool ExplorerPane::Event(QObject* watched, QEvent* event) {
    if (watched == cbAddress) {
        // A popup or another window taking the focus for a moment is no leaving of the box.
        const auto byUser = [event] {
            // The cast holds only for focus events, so byUser may be called only once the type is
            // known to be FocusOut, as the condition below does.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        };
        if (event->type() == QEvent::FocusOut && byUser())
            AddressLeft();
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                AddressConfirmed();
                // Taking the key keeps the box from handling Enter a second time in its own way.
                return true;
            }
        }
        return false;
    }
    // F5 in the list refreshes the pane: the key is the list's before it is Update Catalog's.
    if (watched == lvExplorer && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::Key_F5)) {
        // Accepting the override makes Qt deliver F5 to the list as an ordinary key press instead
        // of firing a shortcut; that press then reaches the F5 test below. Only F5 without
        // modifiers is claimed this way.
        event->accept();
        return true;
    }
    if (watched == lvExplorer && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Open();
            return true;
        }
        if (key == Qt::Key_Delete && !lvExplorer->selectedItems().isEmpty()) {
            commands_.removeSelected();
            return true;
        }
        if (key == Qt::Key_F5) {
            Relayout();
            return true;
        }
        // The Up button's state serves as the guard, so Backspace does nothing special at the
        // start of the history.
        if (key == Qt::Key_Backspace && window_.Item("atbExpUp")->isEnabled()) {
            Up();
            return true;
        }
        // Other keys stay with the list, such as the arrows that move through it.
        return false;
    }
    if (watched == lvExplorer->viewport()) {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseMove)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            // The filter sees the press before the list does, so the selection is still the one
            // from before the click. An unselected item under the pointer must therefore be tested
            // for as well. A press on empty space with nothing selected does not arm a drag.
            dragArmed_ = !lvExplorer->selectedItems().isEmpty() || lvExplorer->itemAt(mouse->pos());
            dragStart_ = mouse->pos();
        } else if (type == QEvent::MouseButtonRelease) {
            dragArmed_ = false;
        } else if (type == QEvent::MouseMove && dragArmed_ &&
                   (std::abs(mouse->pos().x() - dragStart_.x()) > DragDistance ||
                    std::abs(mouse->pos().y() - dragStart_.y()) > DragDistance)) {
            // Disarmed before the drag because the release that ends it may never arrive here, and
            // a later move would start another. The distance must be exceeded along one axis: from
            // (10, 10), a move to (12, 12) is not enough, but (13, 10) is.
            dragArmed_ = false;
            StartDrag();
            return true;
        }
    }
    return false;
}

void ExplorerPane::StartDrag() {
    QList<QUrl> urls;
    for (const std::string& path : window_.ExplorerSelection(false))
        urls << QUrl::fromLocalFile(platform::toQString(path));
    // A drag without files would have nothing to drop, so none is started.
    if (urls.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setUrls(urls);
    auto* drag = new QDrag(lvExplorer);
    drag->setMimeData(data);
    // While the drag runs, the program's own window refuses drops, so the files cannot be dropped
    // back onto it.
    window_.Window()->setAcceptDrops(false);
    CatalogDragActive = true;
    // Blocks until the files are dropped or the drag is cancelled, so the flag and the refusal of
    // drops hold for exactly that time. Only copying is offered to the target, not moving.
    drag->exec(Qt::CopyAction);
    CatalogDragActive = false;
    window_.Window()->setAcceptDrops(true);
}

}  // namespace sv

// The catalog explorer page: a folder browser over the catalog's rows, with
// history, the address box, view styles, the status text, Show in catalog,
// following a catalog row chosen in another window, Delete and dragging files
// out. What the list shows is ExplorerPaneView.cpp's.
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

#include "app/Main.h"
#include "app/ExplorerPaneItems.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/Explorer.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/KeyboardPopup.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

constexpr int StatusDelayMs = 100;
// How far the pointer moves with the button held before a drag starts.
constexpr int DragDistance = 2;

}  // namespace

QWidget* TfrmMain::BuildExplorerPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("aopExplorer"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* explorerBar = new QToolBar;
    explorerBar->setObjectName(QStringLiteral("AdvToolBarExplorer"));
    // A tool bar is called by the page it serves.
    platform::NameAfter(explorerBar, [this] { return AdvOfficePager->tabText(1); });
    explorerBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AddExplorerButtons(explorerBar);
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
    cbAddress->setInsertPolicy(QComboBox::NoInsert);
    // The box itself takes the focus and the keys (its line edit is only its
    // focus proxy's inner part), so the box is what is watched.
    cbAddress->installEventFilter(this);
    // Every address the program shows, not typed by the user, is the one that
    // comes back when typing is not confirmed; Up or Back may show one while
    // the box keeps the focus.
    connect(cbAddress->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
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
    lvExplorer->setDragEnabled(false);
    platform::NameAfter(lvExplorer, [this] { return AdvOfficePager->tabText(1); });
    lvExplorer->installEventFilter(this);
    lvExplorer->viewport()->installEventFilter(this);
    lvExplorer->setContextMenuPolicy(Qt::CustomContextMenu);
    platform::OpenPopupByKeys(lvExplorer);
    layout->addWidget(lvExplorer, 1);

    TimerExplorerSel = new QTimer(this);
    TimerExplorerSel->setObjectName(QStringLiteral("TimerExplorerSel"));
    TimerExplorerSel->setSingleShot(true);
    TimerExplorerSel->setInterval(StatusDelayMs);
    connect(TimerExplorerSel, &QTimer::timeout, this, &TfrmMain::TimerExplorerSelTimer);
    connect(lvExplorer, &QListWidget::itemDoubleClicked, this, [this] { lvExplorerDblClick(); });
    connect(lvExplorer, &QListWidget::itemSelectionChanged, this, [this] { TimerExplorerSel->start(); });
    connect(lvExplorer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { AdvPopupExplorerPopup(lvExplorer->viewport()->mapToGlobal(pos)); });
    return page;
}

void TfrmMain::AddExplorerButtons(QToolBar* bar) {
    const auto button = [this, bar](const char* name, const char* caption, QStyle::StandardPixmap icon,
                                    void (TfrmMain::*command)()) {
        QAction* action = bar->addAction(style()->standardIcon(icon), QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(QString::fromUtf8(caption));
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    for (QAction* action :
         {button("atbExpBack", "Back", QStyle::SP_ArrowBack, &TfrmMain::atbExpBackClick),
          button("atbExpForw", "Forward", QStyle::SP_ArrowForward, &TfrmMain::atbExpForwClick),
          button("atbExpUp", "Up", QStyle::SP_ArrowUp, &TfrmMain::atbExpUpClick),
          button("atbExpDelete", "Delete", QStyle::SP_TrashIcon, &TfrmMain::atbExpDeleteClick)})
        action->setEnabled(false);
    button("atbExpRefresh", "Refresh", QStyle::SP_BrowserReload, &TfrmMain::atbExpRefreshClick);
    QAction* view = button("atbExpView", "View", QStyle::SP_FileDialogListView, &TfrmMain::atbExpViewClick);

    // The View button's menu and the list's context menu offer the two styles.
    AdvPopupExpView = new QMenu(this);
    AdvPopupExpView->setObjectName(QStringLiteral("AdvPopupExpView"));
    AdvPopupExplorer = new QMenu(this);
    AdvPopupExplorer->setObjectName(QStringLiteral("AdvPopupExplorer"));
    const auto item = [this](QMenu* menu, const char* name, const char* caption, auto command) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    item(AdvPopupExplorer, "pExpOpen", "Open", [this] { lvExplorerDblClick(); });
    QAction* remove = item(AdvPopupExplorer, "pExpDelete", "Delete", [this] { atbExpDeleteClick(); });
    remove->setShortcut(QKeySequence::Delete);
    item(AdvPopupExplorer, "pExpShowCatalog", "Show in catalog", [this] { pExpShowCatalogClick(); });
    QMenu* viewMenu = AdvPopupExplorer->addMenu(QStringLiteral("View"));
    viewMenu->menuAction()->setObjectName(QStringLiteral("pExpView"));
    auto* styles = new QActionGroup(this);
    auto* stylesSp = new QActionGroup(this);
    for (auto [menu, group, marks, list] :
         {std::tuple{viewMenu, styles, "pExpViewMarks", "pExpViewList"},
          std::tuple{AdvPopupExpView, stylesSp, "pExpViewMarksSp", "pExpViewListSp"}}) {
        QAction* marksItem = item(menu, marks, "Marks", [this] { pExpViewMarksClick(); });
        QAction* listItem = item(menu, list, "List", [this] { pExpViewListClick(); });
        for (QAction* style : {marksItem, listItem}) {
            style->setCheckable(true);
            group->addAction(style);
        }
        listItem->setChecked(true);
    }
    QAction* refresh = item(AdvPopupExplorer, "pExpRefresh", "Refresh", [this] { atbExpRefreshClick(); });
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    view->setMenu(AdvPopupExpView);
    if (auto* viewButton = qobject_cast<QToolButton*>(bar->widgetForAction(view)))
        viewButton->setPopupMode(QToolButton::MenuButtonPopup);
}

void TfrmMain::ConnectExplorerCommands() {
    for (auto [name, command] : {std::pair{"mGridBrowser", &TfrmMain::mGridBrowserClick},
                                 std::pair{"mCatExplorer", &TfrmMain::mCatExplorerClick}}) {
        QAction* action = Item(name);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command);
    }
    Item("mGridBrowser")->setEnabled(false);
    connect(AdvOfficePager, &QTabWidget::currentChanged, this, [this] { AdvOfficePagerChange(); });
}

void TfrmMain::lvExplorerDblClick() {
    const QList<QListWidgetItem*> selected = lvExplorer->selectedItems();
    if (selected.isEmpty())
        return;
    const ExplorerItem item = ItemOf(selected.front());
    if (item.kind == ExplorerItemKind::File) {
        pExpShowCatalogClick();
        return;
    }
    const std::string folder = ExplorerItemFolder(ExplorerAddress(), item);
    FillExplorerView(folder, {});
    if (ExplorerHistoryPos > 0)
        ExplorerHistory.resize(static_cast<size_t>(ExplorerHistoryPos));
    else
        ExplorerHistory.clear();
    ExplorerHistory.push_back(folder);
    ++ExplorerHistoryPos;
    Item("atbExpUp")->setEnabled(true);
    Item("atbExpBack")->setEnabled(true);
    Item("atbExpForw")->setEnabled(false);
}

void TfrmMain::atbExpBackClick() {
    if (ExplorerHistoryPos <= 0)
        return;
    --ExplorerHistoryPos;
    Item("atbExpForw")->setEnabled(true);
    if (ExplorerHistoryPos > 0) {
        const std::string& shown = ExplorerHistory[static_cast<size_t>(ExplorerHistoryPos - 1)];
        const std::string& left = ExplorerHistory[static_cast<size_t>(ExplorerHistoryPos)];
        FillExplorerView(shown, ChildOnTheWay(shown, left));
    } else {
        Item("atbExpUp")->setEnabled(false);
        Item("atbExpBack")->setEnabled(false);
        cbAddress->setEditText(QString());
        FillExplorerView({}, {});
    }
}

void TfrmMain::atbExpForwClick() {
    if (ExplorerHistoryPos >= static_cast<int>(ExplorerHistory.size()))
        return;
    ++ExplorerHistoryPos;
    Item("atbExpBack")->setEnabled(true);
    Item("atbExpUp")->setEnabled(true);
    const std::string& shown = ExplorerHistory[static_cast<size_t>(ExplorerHistoryPos - 1)];
    if (ExplorerHistoryPos == static_cast<int>(ExplorerHistory.size())) {
        Item("atbExpForw")->setEnabled(false);
        FillExplorerView(shown, {});
    } else {
        FillExplorerView(shown,
                         ChildOnTheWay(shown, ExplorerHistory[static_cast<size_t>(ExplorerHistoryPos)]));
    }
}

void TfrmMain::cbAddressExit() {
    // An address typed but not confirmed with Enter is dropped.
    if (cbAddress->lineEdit()->isModified())
        cbAddress->setEditText(addressHint_);
}

void TfrmMain::cbAddressKeyPress() {
    std::string address = platform::toStdString(cbAddress->currentText().trimmed());
    // "/music" names the folder "/music/", never "/musicals/".
    const std::string root = FolderRoot(address);
    if (!address.empty() && !root.empty() && address.back() != root.back())
        address += root.back();
    FillExplorerView(address, {});
    // The confirmed address is the one to come back to when the next typing is not confirmed.
    addressHint_ = cbAddress->currentText();
}

void TfrmMain::pExpViewMarksClick() {
    lvExplorer->setViewMode(QListView::IconMode);
    for (const char* name : {"pExpViewMarks", "pExpViewMarksSp"})
        if (auto* item = findChild<QAction*>(QString::fromLatin1(name)))
            item->setChecked(true);
}

void TfrmMain::pExpViewListClick() {
    lvExplorer->setViewMode(QListView::ListMode);
    lvExplorer->setFlow(QListView::TopToBottom);
    lvExplorer->setWrapping(true);
    for (const char* name : {"pExpViewList", "pExpViewListSp"})
        if (auto* item = findChild<QAction*>(QString::fromLatin1(name)))
            item->setChecked(true);
}

void TfrmMain::atbExpViewClick() {
    if (lvExplorer->viewMode() == QListView::IconMode)
        pExpViewListClick();
    else
        pExpViewMarksClick();
}

void TfrmMain::TimerExplorerSelTimer() {
    TimerExplorerSel->stop();
    const int selected = static_cast<int>(lvExplorer->selectedItems().size());
    Item("atbExpDelete")->setEnabled(selected > 0);
    SetStatusPanelText(1, ExplorerStatusText());
}

QString TfrmMain::ExplorerStatusText() const {
    const int selected = static_cast<int>(lvExplorer->selectedItems().size());
    if (selected > 0)
        return platform::toQString(Text(texts::SelectedItemsLabel) + " " + std::to_string(selected));
    return platform::toQString(Text(texts::TotalItemsLabel) + " " + std::to_string(lvExplorer->count()));
}

void TfrmMain::AdvOfficePagerChange() {
    const bool explorer = ExplorerPageShowing();
    RefreshCatalogStatus();
    if (explorer && cbAddress->currentText().isEmpty())
        aopExplorerShow();
    for (const char* name : {"mEditCell", "mReplace"})
        if (QAction* item = Item(name))
            item->setEnabled(!explorer);
    for (const char* name : {"mSep5", "mCut", "mCopy", "mPaste", "mClearSel"})
        if (QAction* item = Item(name))
            item->setVisible(!explorer);
    if (explorer)
        SetStatusPanelText(1, ExplorerStatusText());
}

void TfrmMain::mGridBrowserClick() {
    AdvOfficePager->setCurrentIndex(0);
    Item("mGridBrowser")->setEnabled(false);
    Item("mGridBrowser")->setShortcut({});
    Item("mCatExplorer")->setEnabled(true);
    Item("mCatExplorer")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    if (sgView->isVisible())
        sgView->setFocus();
}

void TfrmMain::mCatExplorerClick() {
    AdvOfficePager->setCurrentIndex(1);
    Item("mCatExplorer")->setEnabled(false);
    Item("mCatExplorer")->setShortcut({});
    Item("mGridBrowser")->setEnabled(true);
    Item("mGridBrowser")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    if (lvExplorer->isVisible())
        lvExplorer->setFocus();
}

std::vector<ExplorerItem> TfrmMain::SelectedExplorerItems() const {
    std::vector<ExplorerItem> items;
    for (int i = 0; i < lvExplorer->count(); ++i)
        if (lvExplorer->item(i)->isSelected())
            items.push_back(ItemOf(lvExplorer->item(i)));
    return items;
}

std::vector<std::string> TfrmMain::ExplorerSelection(bool rowForm) {
    return ExplorerSelectionEntries(sg, Filtered, ExplorerAddress(), SelectedExplorerItems(), rowForm);
}

// A row chosen in another window: the catalog grid goes to it, and the
// explorer page, when showing, to its file.
void TfrmMain::SelectCatalogRow(int row, bool showInExplorer, bool columnFromFind) {
    if (!SelectCatalogGridRow(row, columnFromFind))
        return;
    if (showInExplorer && ExplorerPageShowing()) {
        FillExplorerView(sg.cell(ccFilePath, row), sg.cell(ccFileName, row));
        Item("atbExpUp")->setEnabled(true);
    }
}

void TfrmMain::pExpShowCatalogClick() {
    const std::vector<ExplorerItem> items = SelectedExplorerItems();
    if (items.empty())
        return;
    const std::string address = ExplorerAddress();
    int row = -1;
    if (items.front().kind == ExplorerItemKind::File) {
        const std::vector<int> rows = ExplorerItemRows(sg, address, items.front());
        row = rows.empty() ? -1 : rows.front();
    } else {
        // The first row lying directly in the folder.
        const std::string folder = ExplorerItemFolder(address, items.front());
        for (int r = 1; r < sg.rowCount() && row < 0; ++r)
            if (sg.cellView(ccFilePath, r) == folder)
                row = r;
    }
    if (row < 0)
        return;
    SelectCatalogGridRow(row, false);
    AdvOfficePager->setCurrentIndex(0);
}

void TfrmMain::atbExpDeleteClick() {
    RemovingRows = true;
    int removed = 0;
    try {
        removed = RemoveExplorerItemRows(sg, sgtmp, Filtered, ExplorerAddress(), SelectedExplorerItems());
    } catch (...) {
        // The rows stay as far as they went; the pane is rebuilt from them.
        RemovingRows = false;
        CatalogSaved = false;
        ExplorerOutdated = true;
        RefreshCatalogStatus();
        throw;
    }
    for (QListWidgetItem* item : lvExplorer->selectedItems()) delete item;
    if (removed > 0) {
        CatalogSaved = false;
        atbExpRefreshClick();
        EnsureEmptyCatalogRow(sg);
        RefreshCatalogStatus();
    } else {
        platform::ShowWarning(nullptr, platform::toQString(ProductTitle),
                              Translated(texts::SelectedItemNotInCatalog));
    }
    RemovingRows = false;
}

void TfrmMain::AdvPopupExplorerPopup(const QPoint& globalPos) {
    const bool any = !lvExplorer->selectedItems().isEmpty();
    for (const char* name : {"pExpOpen", "pExpShowCatalog", "pExpDelete", "pExpConvert"})
        if (auto* item = findChild<QAction*>(QString::fromLatin1(name)))
            item->setEnabled(any);
    if (auto* item = findChild<QAction*>(QStringLiteral("pExpDelete")))
        item->setVisible(any);
    AdvPopupExplorer->popup(globalPos);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    return ExplorerEvent(watched, event) || QMainWindow::eventFilter(watched, event);
}

bool TfrmMain::ExplorerEvent(QObject* watched, QEvent* event) {
    if (watched == cbAddress) {
        // A popup or another window taking the focus for a moment is no leaving of the box.
        const auto byUser = [event] {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        };
        if (event->type() == QEvent::FocusOut && byUser())
            cbAddressExit();
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                cbAddressKeyPress();
                return true;
            }
        }
        return false;
    }
    // F5 in the list refreshes the pane: the key is the list's before it is Update Catalog's.
    if (watched == lvExplorer && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::Key_F5)) {
        event->accept();
        return true;
    }
    if (watched == lvExplorer && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lvExplorerDblClick();
            return true;
        }
        if (key == Qt::Key_Delete && !lvExplorer->selectedItems().isEmpty()) {
            atbExpDeleteClick();
            return true;
        }
        if (key == Qt::Key_F5) {
            atbExpRefreshClick();
            return true;
        }
        if (key == Qt::Key_Backspace && Item("atbExpUp")->isEnabled()) {
            atbExpUpClick();
            return true;
        }
        return false;
    }
    if (watched == lvExplorer->viewport()) {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseMove)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            explorerDragArmed_ = !lvExplorer->selectedItems().isEmpty() || lvExplorer->itemAt(mouse->pos());
            explorerDragStart_ = mouse->pos();
        } else if (type == QEvent::MouseButtonRelease) {
            explorerDragArmed_ = false;
        } else if (type == QEvent::MouseMove && explorerDragArmed_ &&
                   (std::abs(mouse->pos().x() - explorerDragStart_.x()) > DragDistance ||
                    std::abs(mouse->pos().y() - explorerDragStart_.y()) > DragDistance)) {
            explorerDragArmed_ = false;
            StartExplorerDrag();
            return true;
        }
    }
    return false;
}

void TfrmMain::StartExplorerDrag() {
    QList<QUrl> urls;
    for (const std::string& path : ExplorerSelection(false))
        urls << QUrl::fromLocalFile(platform::toQString(path));
    if (urls.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setUrls(urls);
    auto* drag = new QDrag(lvExplorer);
    drag->setMimeData(data);
    setAcceptDrops(false);
    CatalogDragActive = true;
    drag->exec(Qt::CopyAction);
    CatalogDragActive = false;
    setAcceptDrops(true);
}

}  // namespace sv

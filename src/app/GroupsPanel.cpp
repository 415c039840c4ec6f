/*
 * Builds the panel that narrows the catalog view to the rows sharing chosen values. Picking a kind
 * collects its distinct values from the master rows into groupValues_ and mirrors them, index for
 * index, in ListBox. Picking values matches the master rows again and refills the view from them,
 * while the "all files" kind restores the whole view. The search box looks through the same
 * groupValues_ and keeps its hit in GroupSearchIndex, which the value list's delegate reads.
 * Clicks and selection keys lead to the same two steps, KindChosen and ValuesChosen.
 */
#include "app/GroupsPanel.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <exception>
#include <functional>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/Groups.h"
#include "catalog/gui/Filter.h"
#include "catalog/gui/GroupListDelegate.h"
#include "lang/TextKeys.h"
#include "platform/TextFormat.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "player/Ratings.h"

namespace sv {

namespace {

// The codes SearchKey takes. They are character codes, not Qt::Key values, so a Qt key has to be
// translated before it is passed on.
constexpr int EnterKey = 13;
constexpr int EscKey = 27;

// In GroupKind order.
constexpr std::array<const TextKey*, GroupKindCount> kindTexts = {
    &texts::Main_GroupAllFiles, &texts::Main_GroupArtists, &texts::Main_GroupComposers,
    &texts::Main_GroupTitles,   &texts::Main_GroupAlbums,  &texts::Main_GroupYears,
    &texts::Main_GroupGenres,   &texts::Main_GroupRatings, &texts::Main_GroupFormats,
    &texts::Main_GroupFolders};

// ImgListGroups: picture k + 1 stands for kind k; picture 0 is unused.
QIcon GroupPicture(int picture) {
    static const std::array<QStyle::StandardPixmap, GroupKindCount + 1> pictures = {
        QStyle::SP_FileIcon,
        QStyle::SP_DirHomeIcon,
        QStyle::SP_FileDialogInfoView,
        QStyle::SP_MediaVolume,
        QStyle::SP_FileDialogDetailedView,
        QStyle::SP_DriveCDIcon,
        QStyle::SP_FileDialogListView,
        QStyle::SP_FileDialogContentsView,
        QStyle::SP_DialogYesButton,
        QStyle::SP_FileLinkIcon,
        QStyle::SP_DirIcon};
    // A picture number outside the table gives a null icon instead of reading past the array.
    if (picture < 0 || picture >= static_cast<int>(pictures.size()))
        return {};
    return QApplication::style()->standardIcon(pictures[static_cast<size_t>(picture)]);
}

// Hands a widget's key events to the window; `handle` tells whether it took one.
class KeyHandler : public QObject {
  public:
    KeyHandler(std::function<bool(const QKeyEvent&)> handle, QObject* parent)
        : QObject(parent), handle_(std::move(handle)) {}

    // Presses and releases both reach `handle_`, which must tell them apart itself. Returning true
    // ends the event here, so the widget never sees that key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
            handle_(static_cast<const QKeyEvent&>(*event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool(const QKeyEvent&)> handle_;
};

// Keys that move a list's selection.
bool MovesSelection(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Space:
            return true;
        default:
            return false;
    }
}

// A list runs `choose` when the keyboard moved its selection, as a click does.
void ChooseOnSelectionKeys(QListWidget* list, std::function<void()> choose) {
    // Acts on the release, because the list moves its selection on the press and `choose` reads
    // the result. Auto-repeat releases are skipped, so holding Down through twenty rows runs
    // `choose` once, when the key is let go. The filter returns false so the list still gets its
    // keys.
    list->installEventFilter(new KeyHandler(
        [choose = std::move(choose)](const QKeyEvent& key) {
            if (key.type() == QEvent::KeyRelease && !key.isAutoRepeat() && MovesSelection(key.key()))
                choose();
            return false;
        },
        list));
}

// One source folder serves the whole grid: it is read from row 0 of its column, not from each
// file's row.
std::string SourceFolderOf(const platform::StringGrid& sg) {
    return sg.cell(CatalogSourceFolderColumn, 0);
}

}  // namespace

GroupsPanel::GroupsPanel(MainWindowServices& window) : window_(window) {
    Panel = new QWidget;
    Panel->setObjectName(QStringLiteral("Panel"));
    auto* layout = new QVBoxLayout(Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* lists = new QSplitter(Qt::Vertical);
    lists->setObjectName(QStringLiteral("SplitterGroupLists"));

    ListBoxGr = new QListWidget;
    ListBoxGr->setObjectName(QStringLiteral("ListBoxGr"));
    // Picture 0 is unused, so list row 0 asks for picture 1. The last callback stays empty because
    // the search never marks a row in this list.
    ListBoxGr->setItemDelegate(new GroupListDelegate(
        {[this] { return window_.GetHighlightColor(); }, [](int row) { return GroupPicture(row + 1); }, {}},
        ListBoxGr));
    FillKindList();
    platform::NameAfter(ListBoxGr, [this] { return platform::CaptionText(window_.Item("mGroups")); });
    // itemClicked comes only from the mouse, so a row set by code does not regroup. Code that
    // wants the regrouping calls KindChosen itself, as ShowAll does.
    QObject::connect(ListBoxGr, &QListWidget::itemClicked, Panel, [this] { KindChosen(); });
    ChooseOnSelectionKeys(ListBoxGr, [this] { KindChosen(); });

    ListBox = new QListWidget;
    ListBox->setObjectName(QStringLiteral("ListBox"));
    // The values are called by the kind they are values of; before a kind is chosen, by the panel.
    const auto valuesCaption = [this] {
        return ListBoxGr->currentItem() ? ListBoxGr->currentItem()->text()
                                        : platform::CaptionText(window_.Item("mGroups"));
    };
    platform::NameAfter(ListBox, valuesCaption);
    ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox->setUniformItemSizes(true);
    // With per-item scrolling the scroll bar counts rows, not pixels; ShowSearchResult relies on
    // that when it sets the bar to a row number.
    ListBox->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Every value shows the picture of the current kind. Both globals are read through callbacks,
    // so a new kind or search hit needs a repaint, not a new delegate.
    ListBox->setItemDelegate(new GroupListDelegate(
        {[this] { return window_.GetHighlightColor(); }, [](int) { return GroupPicture(GroupKindIndex + 1); },
         [] { return GroupSearchIndex; }},
        ListBox));
    QObject::connect(ListBox, &QListWidget::itemClicked, Panel, [this] { ValuesChosen(); });
    ChooseOnSelectionKeys(ListBox, [this] { ValuesChosen(); });
    lists->addWidget(ListBoxGr);
    lists->addWidget(ListBox);
    lists->setStretchFactor(1, 1);
    layout->addWidget(lists, 1);

    auto* searchRow = new QHBoxLayout;
    Edit = new QLineEdit;
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Edit, &QLineEdit::textChanged, Panel, [this] { SearchChanged(); });
    QObject::connect(Edit, &QLineEdit::returnPressed, Panel, [this] { SearchKey(EnterKey); });
    QObject::connect(Edit, &QWidget::customContextMenuRequested, Panel,
                     [this](const QPoint& pos) { SearchBoxPopup(pos); });
    // Esc in the search box finds the next value instead of reaching the window.
    Edit->installEventFilter(new KeyHandler(
        [this](const QKeyEvent& key) {
            // The release of Esc is swallowed along with the press, but only the press searches,
            // so one keystroke moves on by one hit.
            if (key.key() != Qt::Key_Escape)
                return false;
            if (key.type() == QEvent::KeyPress)
                SearchKey(EscKey);
            return true;
        },
        Edit));
    btnNext = new QPushButton(QStringLiteral(">"));
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setFixedWidth(25);
    // The box finds a value in the list above it: "Find: Artists".
    platform::NameAfter(Edit, [valuesCaption] {
        return platform::toQString(Text(texts::Find_AdvGroupBoxFind)) + u' ' + valuesCaption();
    });
    QObject::connect(btnNext, &QPushButton::clicked, Panel, [this] { FindNext(); });
    searchRow->addWidget(Edit, 1);
    searchRow->addWidget(btnNext);
    layout->addLayout(searchRow);

    QAction* mGroups = window_.Item("mGroups");
    mGroups->setEnabled(true);
    // triggered is not emitted by setChecked, so Show can set both actions without being called
    // again.
    QObject::connect(mGroups, &QAction::triggered, Panel, [this](bool checked) { Show(checked); });
    QAction* tbGroups = window_.Item("tbGroups");
    tbGroups->setEnabled(true);
    tbGroups->setCheckable(true);
    tbGroups->setChecked(mGroups->isChecked());
    QObject::connect(tbGroups, &QAction::triggered, Panel, [this](bool) { Toggle(); });
}

void GroupsPanel::FillKindList() {
    // Read before clear() drops the current row. On the first fill it is -1 and row 0 is chosen; a
    // chosen row 3 comes back as row 3.
    const int chosen = ListBoxGr->currentRow();
    ListBoxGr->clear();
    for (const TextKey* kind : kindTexts) ListBoxGr->addItem(platform::toQString(Text(*kind)));
    // Selecting does not regroup: the view stays as it was.
    ListBoxGr->setCurrentRow(chosen < 1 ? 0 : chosen);
}

// The state of mGroups decides, not the tool button's own; Show then brings the button into line
// with it.
void GroupsPanel::Toggle() {
    QAction* mGroups = window_.Item("mGroups");
    mGroups->setChecked(!mGroups->isChecked());
    Show(mGroups->isChecked());
}

void GroupsPanel::Show(bool shown) {
    window_.Item("mGroups")->setChecked(shown);
    window_.Item("tbGroups")->setChecked(shown);
    Panel->setVisible(shown);
}

// No current row is -1, which counts as not grouped, just like the "all files" row.
bool GroupsPanel::Grouped() const {
    return ListBoxGr->currentRow() > gkAll;
}

bool GroupsPanel::ValueChosen() const {
    return ListBox->currentItem() != nullptr;
}

int GroupsPanel::KindListHeight() const {
    return ListBoxGr->height();
}

void GroupsPanel::ShowAll() {
    ListBoxGr->setCurrentRow(gkAll);
    KindChosen();
}

// Collecting again clears the value list, and with it the selected values and the search hit. The
// rows in the catalog view stay as they are.
void GroupsPanel::RefreshValues() {
    if (Grouped())
        KindChosen();
}

void GroupsPanel::SearchBoxPopup(const QPoint& pos) {
    window_.PopupEditMenu(Edit, Edit->mapToGlobal(pos));
}

void GroupsPanel::KindChosen() {
    platform::NameControlByCaption(ListBox);
    platform::NameControlByCaption(Edit);
    const int kind = ListBoxGr->currentRow();
    if (kind < 0)
        return;
    GroupKindIndex = kind;
    // The old hit is an index into the previous kind's values and would mark an unrelated row in
    // the new list.
    GroupSearchIndex = -1;
    if (kind == gkAll) {
        ListBox->clear();
        groupValues_.clear();
        platform::StringGrid& sg = window_.CatalogView();
        // The selection must be taken before the rows are replaced and put back only after the
        // grid is complete again.
        const platform::KeptSelection picked = KeepCatalogSelection(sg);
        sv::RestoreCatalogFromMaster(sg, window_.CatalogMaster());
        EnsureEmptyCatalogRow(sg);
        picked.restoreTo(sg);
        ExplorerOutdated = true;
        window_.RefreshCatalogStatus();
        Filtered = false;
        // The grid takes the focus only when the explorer page is not the one on show.
        if (!window_.ExplorerPageShowing())
            window_.CatalogGridView().setFocus();
        window_.RefreshRatingColumn();
        ApplyColorHighlighting(true, true);
        return;
    }
    // Collected from the master, so values whose rows are currently filtered out of the view are
    // listed too. The view itself does not change until a value is chosen.
    groupValues_ = CollectGroupValues(window_.CatalogMaster(), static_cast<GroupKind>(kind),
                                      SourceFolderOf(window_.CatalogView()));
    if (Panel->isVisible())
        Edit->setFocus();
    ListBox->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(groupValues_.size()));
    // The rows without a value are listed by words a person reads and a screen reader speaks.
    const QString noValue = platform::toQString(Text(texts::GroupNoValue));
    // Only the shown text is replaced. groupValues_ keeps the empty string, which is what
    // ValuesChosen matches rows by.
    for (const std::string& value : groupValues_)
        items.append(value.empty() ? noValue : platform::toQString(value));
    ListBox->addItems(items);
    const std::string hint = Text(texts::ItemsInList);
    ListBox->setToolTip(platform::toQString(
        platform::formatLocalized(hint, "Items in list: %d", {static_cast<int>(groupValues_.size())})));
}

void GroupsPanel::ValuesChosen() {
    if (!ListBox->currentItem())
        return;
    std::vector<std::string> chosen;
    // Values are taken by index, not by the item's text, since the item without a value shows
    // words that are not its value.
    for (int i = 0; i < ListBox->count() && i < static_cast<int>(groupValues_.size()); ++i)
        if (ListBox->item(i)->isSelected())
            chosen.push_back(groupValues_[static_cast<size_t>(i)]);
    platform::StringGrid& sg = window_.CatalogView();
    const platform::StringGrid& sgtmp = window_.CatalogMaster();
    const platform::KeptSelection picked = KeepCatalogSelection(sg);
    // A failure is held back so that the flags, the kept selection, the status and the colours are
    // brought up to date with whatever rows the view now has.
    std::exception_ptr failure;
    try {
        const std::vector<int> rows =
            MatchGroupRows(sgtmp, static_cast<GroupKind>(GroupKindIndex), chosen, SourceFolderOf(sg));
        FillFilteredView(sg, sgtmp, rows);
    } catch (...) {
        // The rows copied so far stay and are counted; then the failure is shown.
        failure = std::current_exception();
    }
    Filtered = true;
    ExplorerOutdated = true;
    EnsureEmptyCatalogRow(sg);
    picked.restoreTo(sg);
    window_.RefreshCatalogStatus();
    window_.RefreshRatingColumn();
    ApplyColorHighlighting(true, true);
    if (failure)
        std::rethrow_exception(failure);
}

void GroupsPanel::ShowSearchResult(int found, bool clampTop) {
    GroupSearchIndex = found;
    const QColor windowColor = QApplication::palette().color(QPalette::Base);
    QPalette palette = Edit->palette();
    // Red means text without a hit; an empty box keeps the normal colour although nothing is
    // found.
    palette.setColor(QPalette::Base, found >= 0 || Edit->text().isEmpty() ? windowColor : QColor(Qt::red));
    Edit->setPalette(palette);
    if (found >= 0) {
        // A negative top scrolls to the first row when `clampTop` is set, and otherwise leaves the
        // list where it is. With top -2, typing scrolls to 0 while FindNext does not scroll.
        const int top = GroupListTopFor(found, ListBox->viewport()->height());
        if (top >= 0 || clampTop)
            ListBox->verticalScrollBar()->setValue(std::max(top, 0));
    }
    // The hit is drawn by the delegate from GroupSearchIndex, so the list has to be repainted to
    // move the mark.
    ListBox->viewport()->update();
}

void GroupsPanel::SearchChanged() {
    ShowSearchResult(FindGroupValue(groupValues_, platform::toStdString(Edit->text())), true);
}

void GroupsPanel::FindNext() {
    // Without a hit there is nothing to go on from. After a hit at 4 the search resumes at 5; a
    // result of -1 stops further steps until the text changes.
    if (GroupSearchIndex == -1)
        return;
    ShowSearchResult(FindGroupValue(groupValues_, platform::toStdString(Edit->text()), GroupSearchIndex + 1),
                     false);
}

void GroupsPanel::SearchKey(int key) {
    if (key == EnterKey) {
        // item() gives null for -1, so Enter without a hit just applies the values already
        // selected. Select adds the hit to the selection instead of replacing it, so several
        // searches can gather several values. Selecting by code sends no click, hence the call to
        // ValuesChosen.
        if (QListWidgetItem* found = ListBox->item(GroupSearchIndex))
            ListBox->setCurrentItem(found, QItemSelectionModel::Select);
        ValuesChosen();
    } else if (key == EscKey) {
        FindNext();
    }
}

}  // namespace sv

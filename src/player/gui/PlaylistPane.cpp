/*
 * Shows the player's playlist grid and turns clicks, shortcuts, menu choices and drops into
 * changes to it. The rows live in the player's sgPlaylist, not in the pane, so the handlers change
 * that grid through free functions and then refresh what depends on it: the column widths, the
 * scroll position and the status line. Playing, shuffle, repeat and stop go to the player, whose
 * optionsChanged signal sets the check marks again. Grid row 0 is the header, so items run from
 * row 1 to rowCount() - 1. Actions are found by object name, so they must be built before anything
 * asks for them.
 */
#include "player/gui/PlaylistPane.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogState.h"
#include "catalog/gui/FileProperties.h"
#include "jobs/gui/ImportJob.h"
#include "jobs/gui/TooLongPaths.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/ProductTitle.h"
#include "platform/TextFormat.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridHeader.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SearchFooter.h"
#include "player/Playlist.h"
#include "player/PlaylistPaneFiles.h"
#include "player/PlaylistPaneKinds.h"
#include "player/gui/Player.h"
#include "player/gui/SendToPlayer.h"

namespace sv {

using platform::toQString;
using platform::toStdString;

namespace {

// Marks a drag as a reordering of the playlist's own rows. The data under it is empty: the drop
// reads the rows from the grid's selection.
constexpr char RowDragFormat[] = "application/x-sonvela-playlist-rows";
// Room the title column leaves for the frame, and for the scroll bar when not
// every row fits, besides the length column.
constexpr int FrameMargin = 2;
constexpr int ScrollBarMargin = 18;

std::vector<std::string> ToPaths(const QStringList& list) {
    std::vector<std::string> paths;
    for (const QString& path : list) paths.push_back(toStdString(path));
    return paths;
}

}  // namespace

// The order matters here: the menu code connects to the grid, so the grid is made first, and
// ShowOptions looks up actions that BuildToolBarAndMenu creates. The status line is filled last,
// when its label and the grid both exist.
TPlaylistPane::TPlaylistPane(TPlayer& player, QWidget* parent) : QWidget(parent), player_(player) {
    PlaylistPane = this;
    setObjectName(QStringLiteral("paFitPlayer"));
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    AdvToolBarPlaylist = new QToolBar(this);
    AdvToolBarPlaylist->setObjectName(QStringLiteral("AdvToolBarPlaylist"));
    AdvToolBarPlaylist->setIconSize(QSize(16, 16));
    layout->addWidget(AdvToolBarPlaylist);

    sgPlaylist = new platform::GridView(player.sgPlaylist, this);
    sgPlaylist->setObjectName(QStringLiteral("sgPlaylist"));
    sgPlaylist->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgPlaylist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgPlaylist->horizontalHeader()->setStretchLastSection(false);
    player.sgPlaylist.setCanEditCell([](int, int) { return false; });
    // An item view gets its mouse and drag events on the viewport, not on the view itself, so both
    // the filter and the acceptance of drops are set there. The pane's own dropEvent serves the
    // area around the grid.
    sgPlaylist->viewport()->installEventFilter(this);
    sgPlaylist->viewport()->setAcceptDrops(true);
    layout->addWidget(sgPlaylist, 1);

    AdvStatusBarPlaylist = new QLabel(this);
    AdvStatusBarPlaylist->setObjectName(QStringLiteral("AdvStatusBarPlaylist"));
    AdvStatusBarPlaylist->setContentsMargins(4, 2, 4, 2);
    // A long selection status wraps rather than widening the pane.
    AdvStatusBarPlaylist->setWordWrap(true);
    layout->addWidget(AdvStatusBarPlaylist);

    BuildToolBarAndMenu();
    // The pane is never so narrow that its tool bar hides buttons.
    AdvToolBarPlaylist->setMinimumWidth(AdvToolBarPlaylist->sizeHint().width());

    connect(sgPlaylist, &platform::GridView::cellDoubleClicked, this,
            [this] { player_.sgPlaylistDblClick(); });
    connect(&sgPlaylist->gridModel(), &platform::GridTableModel::gridSelectionChanged, this,
            &TPlaylistPane::sgPlaylistSelectionChanged);
    // A model reset may change the rows without a selection signal, so it refreshes the totals as
    // well.
    connect(&sgPlaylist->gridModel(), &QAbstractItemModel::modelReset, this,
            &TPlaylistPane::sgPlaylistSelectionChanged);
    connect(&player_, &TPlayer::optionsChanged, this, &TPlaylistPane::ShowOptions);
    // The player reaches the pane only through these callbacks here. They capture this, so they
    // may be called only while the pane exists.
    player_.scrollPlaylistTo = [this](int item) { ScrollPlaylistTo(item); };
    player_.addFilesDialog = [this] { btnAddFilesClick(); };
    ShowOptions();
    sgPlaylistSelectionChanged();
}

// Searches all descendants, so actions owned by the sub-menus are found too. An unknown name gives
// null, and the callers here use the result unchecked: renaming an action means changing each
// place that looks it up.
QAction* TPlaylistPane::Item(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

// Creates the action and registers its name and shortcut; the caller connects it and places it on
// the bar or menu. An empty hint falls back to the caption.
QAction* TPlaylistPane::AddAction(const char* name, const QString& caption, const QString& hint,
                                  const QKeySequence& key) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint.isEmpty() ? caption : hint);
    // A widget-scoped shortcut works only for an action that has been added to that widget. Being
    // in the pop-up menu is not enough, hence addAction. With this context the key fires only
    // while the pane or one of its children has the focus, so a plain S or R does not act
    // elsewhere in the window.
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    return action;
}

void TPlaylistPane::BuildToolBarAndMenu() {
    const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
    struct Button {
        const char* name;
        QStyle::StandardPixmap icon;
        QString hint;
        void (TPlaylistPane::*handler)();
    } buttons[] = {
        {"btnNew", QStyle::SP_FileIcon, toQString(Text(texts::Main_btnNewHint)), &TPlaylistPane::btnNewClick},
        {"btnOpen", QStyle::SP_DialogOpenButton, toQString(Text(texts::Main_btnOpenHint)),
         &TPlaylistPane::btnOpenClick},
        {"btnSave", QStyle::SP_DialogSaveButton, toQString(Text(texts::Main_btnSaveHint)),
         &TPlaylistPane::btnSaveClick},
        {"btnAddFiles", QStyle::SP_FileLinkIcon, QStringLiteral("Add Files"),
         &TPlaylistPane::btnAddFilesClick},
        {"btnAddFolder", QStyle::SP_DirIcon, QStringLiteral("Add Folder"), &TPlaylistPane::btnAddFolderClick},
        {"btnDelete", QStyle::SP_TrashIcon, QStringLiteral("Remove Item(s)"),
         &TPlaylistPane::pRemoveItemClick},
    };
    // The bar shows pictures only: a button has a hint and no caption of its
    // own, so its hint, in the language shown, is also what it is called.
    for (const Button& button : buttons) {
        QAction* action = AddAction(button.name, {}, button.hint, {});
        action->setIcon(icon(button.icon));
        connect(action, &QAction::triggered, this, button.handler);
        AdvToolBarPlaylist->addAction(action);
    }
    AdvToolBarPlaylist->addSeparator();
    QAction* btnShuffle = AddAction("btnShuffle", {}, QStringLiteral("Playlist Shuffling"), {});
    QAction* btnRepeat = AddAction("btnRepeat", {}, QStringLiteral("Playlist Repeating"), {});
    btnShuffle->setIcon(icon(QStyle::SP_MediaSeekForward));
    btnRepeat->setIcon(icon(QStyle::SP_BrowserReload));
    for (QAction* toggle : {btnShuffle, btnRepeat}) {
        toggle->setCheckable(true);
        AdvToolBarPlaylist->addAction(toggle);
    }
    // The toggles use triggered, which a user's click or shortcut emits but setChecked does not.
    // ShowOptions can therefore set the check marks without calling back into the player.
    connect(btnShuffle, &QAction::triggered, &player_, &TPlayer::setShuffle);
    connect(btnRepeat, &QAction::triggered, &player_, &TPlayer::setRepeat);

    AdvPopupMenuPlaylist = new QMenu(this);
    AdvPopupMenuPlaylist->setObjectName(QStringLiteral("AdvPopupMenuPlaylist"));
    QAction* pPlayItem =
        AddAction("pPlayItem", QStringLiteral("Play Item"), {}, QKeySequence(Qt::Key_Return));
    // Replaces the single key given to AddAction, which was still needed there so that the action
    // got its context and was added to the pane. Return is the main key, Enter the one on the
    // number pad.
    pPlayItem->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connect(pPlayItem, &QAction::triggered, this, &TPlaylistPane::pPlayItemClick);
    QAction* pRemoveItem =
        AddAction("pRemoveItem", QStringLiteral("Remove Item(s)"), {}, QKeySequence(Qt::Key_Delete));
    connect(pRemoveItem, &QAction::triggered, this, &TPlaylistPane::pRemoveItemClick);
    QAction* pElProp = AddAction("pElProp", QStringLiteral("Properties of file..."), {}, {});
    connect(pElProp, &QAction::triggered, this, &TPlaylistPane::pElPropClick);
    QAction* pShuffle =
        AddAction("pShuffle", QStringLiteral("Playlist Shuffling"), {}, QKeySequence(Qt::Key_S));
    QAction* pRepeat =
        AddAction("pRepeat", QStringLiteral("Playlist Repeating"), {}, QKeySequence(Qt::Key_R));
    QAction* pFadeOut =
        AddAction("pFadeOut", QStringLiteral("Fadeout and stop"), {}, QKeySequence(Qt::SHIFT | Qt::Key_V));
    QAction* pStopCurTr = AddAction("pStopCurTr", QStringLiteral("Stop after current track"), {},
                                    QKeySequence(Qt::CTRL | Qt::Key_V));
    for (QAction* toggle : {pShuffle, pRepeat, pStopCurTr}) toggle->setCheckable(true);
    connect(pShuffle, &QAction::triggered, &player_, &TPlayer::setShuffle);
    connect(pRepeat, &QAction::triggered, &player_, &TPlayer::setRepeat);
    connect(pStopCurTr, &QAction::triggered, &player_, &TPlayer::setStopAfterCurrent);
    connect(pFadeOut, &QAction::triggered, &player_, &TPlayer::pFadeOutClick);
    QAction* pSearchFooter = AddAction("pSearchFooter", QStringLiteral("Search Footer"), {}, {});
    pSearchFooter->setCheckable(true);
    connect(pSearchFooter, &QAction::triggered, this, &TPlaylistPane::pSearchFooterClick);
    AdvPopupMenuPlaylist->addActions({pPlayItem, pRemoveItem, pElProp});
    AdvPopupMenuPlaylist->addSeparator();
    AdvPopupMenuPlaylist->addActions({pShuffle, pRepeat, pFadeOut, pStopCurTr});
    AdvPopupMenuPlaylist->addSeparator();
    AddOutsidePlayerMenus();
    AdvPopupMenuPlaylist->addSeparator();
    AdvPopupMenuPlaylist->addAction(pSearchFooter);
    sgPlaylist->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgPlaylist, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A right click selects the row under the mouse first.
        const QModelIndex index = sgPlaylist->indexAt(pos);
        // A row that is already selected keeps the whole selection, so the menu can act on several
        // rows: with rows 2 to 4 selected, a right click on 3 changes nothing, while one on 6
        // selects only 6. A click below the last row leaves the selection alone.
        const std::vector<int> selected = player_.sgPlaylist.selectedRows();
        const int row = platform::GridTableModel::gridRow(index.row());
        if (index.isValid() && std::find(selected.begin(), selected.end(), row) == selected.end())
            player_.sgPlaylist.setSelectedRows({row});
        // For a scrolling view the requested position is in viewport coordinates, so it is the
        // viewport that must map it; mapping from the view would be off by the height of the
        // header.
        AdvPopupMenuPlaylist->popup(sgPlaylist->viewport()->mapToGlobal(pos));
    });
}

// Copies the player's state to the check marks. Shuffle and repeat each have a tool button and a
// menu item, and both are set here, so a change made through one shows on the other once the
// player emits optionsChanged.
void TPlaylistPane::ShowOptions() {
    Item("btnShuffle")->setChecked(player_.shuffle());
    Item("pShuffle")->setChecked(player_.shuffle());
    Item("btnRepeat")->setChecked(player_.repeat());
    Item("pRepeat")->setChecked(player_.repeat());
    Item("pStopCurTr")->setChecked(player_.stopAfterCurrent());
}

void TPlaylistPane::btnNewClick() {
    ClearPlaylist(player_.sgPlaylist, TPlayer::Headers());
    sgPlaylistSelectionChanged();
    sgPlaylist->scrollToTop();
    // The number of rows decides whether room is kept for the scroll bar, so the handlers that add
    // or remove rows refit the columns afterwards.
    paFitPlayerResize();
}

bool TPlaylistPane::OpenPlaylist(const std::string& path) {
    // A long list shows its reading and may be stopped, the playlist left as it was.
    const ImportRun run = RunImportJob(
        toStdString(Item("btnOpen")->toolTip()), path,
        [&](const ReadStep& step) { OpenPlaylistFile(player_.sgPlaylist, path, TPlayer::Headers(), step); });
    if (run.failure)
        platform::ShowError(window(), toQString(ProductTitle), toQString(*run.failure));
    // A failed or stopped reading leaves here before the selection, scrolling or widths are
    // touched. Only a failure shows a message; a stop by the user returns false silently.
    if (!run.whole())
        return false;
    player_.sgPlaylist.setSelectedRows({1});
    sgPlaylist->scrollToTop();
    paFitPlayerResize();
    sgPlaylistSelectionChanged();
    return true;
}

void TPlaylistPane::btnOpenClick() {
    const auto choice =
        platform::ChooseOpenFile(window(), {.title = Item("btnOpen")->toolTip(),
                                            .filter = toQString(PlaylistOpenFilter().text),
                                            .startPath = toQString(openDialogPath_),
                                            .filterIndex = PlaylistOpenFilter().allKnownIndex});
    if (!choice || choice->paths.isEmpty())
        return;
    // Remembered before the file is read, so the next dialog starts from this choice even if
    // opening it fails.
    openDialogPath_ = toStdString(choice->paths.front());
    OpenPlaylist(openDialogPath_);
}

void TPlaylistPane::btnSaveClick() {
    const auto choice = platform::ChooseSaveFile(window(), {.title = Item("btnSave")->toolTip(),
                                                            .filter = toQString(PlaylistSaveFilter().text),
                                                            .startPath = toQString(saveDialogPath_)});
    if (!choice || choice->paths.isEmpty())
        return;
    std::string path = toStdString(choice->paths.front());
    // The dialog's default extension.
    if (platform::extractFileExt(path).empty())
        path += PlaylistPaneFileRows[0].extension;
    // Stored after the extension is added, so the next save dialog starts from the full name. A
    // name such as "mix" gets the extension of the first PlaylistPaneFileRows entry; one that
    // already has any extension is kept as typed.
    saveDialogPath_ = path;
    try {
        SavePlaylistFile(player_.sgPlaylist, path);
    } catch (const std::exception& error) {
        platform::ShowError(window(), toQString(ProductTitle), toQString(error.what()));
    }
}

void TPlaylistPane::FileNotFound(const std::string& path) {
    // The caption is the text of the main window's own menu item when those services exist; the
    // fixed text lets the pane report a missing file without them.
    const QString caption = HasMainWindowServices() ? MainWindow().Item("mPlaylistEditor")->text()
                                                    : QStringLiteral("Playlist Editor");
    platform::ShowError(nullptr, caption, toQString(FormatText(texts::FileNotFound, {path})));
}

void TPlaylistPane::AddFilesToPlaylist(const std::vector<std::string>& files) {
    // The sv:: is needed: inside the class the plain name finds this member, which hides the free
    // function. Each missing file comes back through the callback while the others are still
    // added.
    sv::AddFilesToPlaylist(player_.sgPlaylist, files, TPlayer::Headers(),
                           [this](const std::string& path) { FileNotFound(path); });
    sgPlaylist->scrollTo(sgPlaylist->currentIndex());
    paFitPlayerResize();
    sgPlaylistSelectionChanged();
}

void TPlaylistPane::btnAddFilesClick() {
    const auto choice =
        platform::ChooseOpenFiles(window(), {.title = Item("btnAddFiles")->toolTip(),
                                             .filter = toQString(PlaylistAddFilesFilter().text),
                                             .startPath = QString()});
    if (choice && !choice->paths.isEmpty())
        AddFilesToPlaylist(ToPaths(choice->paths));
}

void TPlaylistPane::btnAddFolderClick() {
    const auto folder =
        platform::ChooseFolder(window(), toQString(Text(texts::SpecifyFolderPlaylist)), QString());
    if (!folder)
        return;
    std::vector<std::string> files;
    // The search fills files and returns how many paths were too long to use. That count is
    // reported only after the files found have been added, so the message does not hold up the
    // playlist.
    const int tooLongPaths = FindPlayableFilesBelow({toStdString(*folder)}, files);
    AddFilesToPlaylist(files);
    ReportTooLongPaths(window(), tooLongPaths);
}

void TPlaylistPane::AddDroppedPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    int tooLongPaths = 0;
    // Sorts the paths before adding, so loose files come ahead of folder contents whatever the
    // drop order: a folder followed by a song gives the song first. The error_code overloads make
    // an unreadable path count as "not a file" or "not a folder" instead of throwing. The length
    // is tested last, for paths that passed neither test; anything else, such as a text file, is
    // skipped without a message.
    for (const std::string& path : paths) {
        std::error_code error;
        if (IsPlayableFile(path) && std::filesystem::is_regular_file(path, error))
            files.push_back(path);
        else if (std::filesystem::is_directory(path, error))
            folders.push_back(path);
        else if (IsPathTooLong(path))
            ++tooLongPaths;
    }
    if (!folders.empty())
        tooLongPaths += FindPlayableFilesBelow(folders, files);
    if (!files.empty())
        AddFilesToPlaylist(files);
    ReportTooLongPaths(window(), tooLongPaths);
}

void TPlaylistPane::AddCatalogSelection(bool playableOnly) {
    platform::StringGrid& catalog = MainWindow().CatalogView();
    // Must be read before the rows are added, as the playlist is no longer empty afterwards. Only
    // a list that started empty gets its first item selected; otherwise the user's selection is
    // not reset here.
    const bool reused = IsPlaylistEmpty(player_.sgPlaylist, plcTitle);
    AddCatalogRowsToPlaylist(player_.sgPlaylist, catalog, MainWindow().SelectedFileRows(), playableOnly,
                             TPlayer::Headers());
    if (reused)
        player_.sgPlaylist.setSelectedRows({1});
    sgPlaylist->scrollToTop();
    paFitPlayerResize();
    sgPlaylistSelectionChanged();
}

void TPlaylistPane::mIntQueueFileClick() {
    AddCatalogSelection(false);
}

void TPlaylistPane::mIntPlayFileClick() {
    // Emptying the list first makes item 1 the first catalog row added, which is the one played.
    // If it cannot be played, the player's TimerPlayerPrevNext is started instead.
    btnNewClick();
    AddCatalogSelection(false);
    if (!player_.PlayPlaylistItem(1))
        player_.TimerPlayerPrevNext.start();
}

void TPlaylistPane::pRemoveItemClick() {
    const std::vector<int> rows = player_.sgPlaylist.selectedRows();
    // An empty playlist can still have a selected row, which is no item and must not be removed.
    if (rows.empty() || IsPlaylistEmpty(player_.sgPlaylist, plcTitle))
        return;
    RemovePlaylistRows(player_.sgPlaylist, rows, TPlayer::Headers());
    paFitPlayerResize();
    sgPlaylistSelectionChanged();
}

// Rows with no file name are left out, so the result may be shorter than the selection, or empty.
std::vector<std::string> TPlaylistPane::SelectedFiles() const {
    std::vector<std::string> files;
    for (const int row : player_.sgPlaylist.selectedRows())
        if (!player_.sgPlaylist.cellView(plcFileName, row).empty())
            files.push_back(player_.sgPlaylist.cell(plcFileName, row));
    return files;
}

void TPlaylistPane::AddOutsidePlayerMenus() {
    // Taken once, while the menu is built in the constructor, and kept by the handlers as the
    // owner window. The selected files, by contrast, are read inside the handlers, so they are
    // those selected at the time of the click.
    QWidget* owner = window();
    const struct {
        const char* menu;
        const char* caption;
        const char* play;
        const char* add;
        std::function<void()> playFiles;
        std::function<void()> addFiles;
    } menus[] = {
        {"pWinamp", "Winamp", "pPlayWinamp", "pAddWinamp",
         [this, owner] { SendFilesToWinamp(FileListText(SelectedFiles()), owner, true); },
         [this, owner] { SendFilesToWinamp(FileListText(SelectedFiles()), owner, false); }},
        {"pWMP", "Media Player", "pPlayWMP", "pAddWMP",
         [this, owner] {
             // Unlike the other three commands, this one sends a single file, the top row of the
             // selection. The checks rule out the header row, a row past the end and a row without
             // a file name.
             const int row = player_.sgPlaylist.selection().top;
             if (row >= 1 && row < player_.sgPlaylist.rowCount() &&
                 !player_.sgPlaylist.cellView(plcFileName, row).empty())
                 PlayFileInMediaPlayer(player_.sgPlaylist.cell(plcFileName, row), owner);
         },
         [this, owner] { EnqueueFilesInMediaPlayer(FileListText(SelectedFiles()), owner); }},
    };
    // These actions belong to their sub-menu and do not pass through AddAction, so their object
    // names are set by hand. They have no shortcuts.
    for (const auto& spec : menus) {
        QMenu* menu = AdvPopupMenuPlaylist->addMenu(QString::fromLatin1(spec.caption));
        menu->menuAction()->setObjectName(QString::fromLatin1(spec.menu));
        QAction* play = menu->addAction(QStringLiteral("Play File"));
        play->setObjectName(QString::fromLatin1(spec.play));
        connect(play, &QAction::triggered, this, spec.playFiles);
        QAction* add = menu->addAction(QStringLiteral("Add to Playlist"));
        add->setObjectName(QString::fromLatin1(spec.add));
        connect(add, &QAction::triggered, this, spec.addFiles);
    }
}

void TPlaylistPane::pPlayItemClick() {
    const std::vector<int> rows = player_.sgPlaylist.selectedRows();
    if (!rows.empty())
        ScrollPlaylistTo(rows.front());
    // setChecked does not emit triggered, so the handler is called directly to hide the footer and
    // give the single-key shortcuts back. Playing then takes the same path as a double click.
    if (Item("pSearchFooter")->isChecked()) {
        Item("pSearchFooter")->setChecked(false);
        pSearchFooterClick(false);
    }
    player_.sgPlaylistDblClick();
}

void TPlaylistPane::pElPropClick() {
    const std::vector<int> rows = player_.sgPlaylist.selectedRows();
    if (!rows.empty() && rows.front() < player_.sgPlaylist.rowCount())
        ShowPropertiesOfFile(this, player_.sgPlaylist.cell(plcFileName, rows.front()));
}

void TPlaylistPane::pSearchFooterClick(bool shown) {
    platform::ShowSearchFooter(sgPlaylist, shown);
    // Typing must reach the search box while it is shown.
    struct Key {
        const char* name;
        QKeySequence key;
    } keys[] = {{"pRemoveItem", QKeySequence(Qt::Key_Delete)},
                {"pShuffle", QKeySequence(Qt::Key_S)},
                {"pRepeat", QKeySequence(Qt::Key_R)},
                {"pFadeOut", QKeySequence(Qt::SHIFT | Qt::Key_V)}};
    // A shortcut would take the key before the search box sees it: typing "s" would toggle shuffle
    // and Delete would remove rows. Hiding the footer restores the keys from this table, so they
    // must match those given in BuildToolBarAndMenu.
    for (const Key& key : keys) Item(key.name)->setShortcut(shown ? QKeySequence() : key.key);
    if (shown)
        sgPlaylist->searchFooter()->activeColumnOnly = false;
}

void TPlaylistPane::sgPlaylistSelectionChanged() {
    const PlaylistTotals totals = PlaylistSelectionTotals(player_.sgPlaylist);
    AdvStatusBarPlaylist->setText(toQString(FormatText(
        texts::PlaylistSelection, {totals.selected, totals.items, SecondsToHMS(totals.selectedSeconds),
                                   SecondsToHMS(totals.totalSeconds)})));
}

// Scrolls only as far as PlaylistScrollTop asks for and ignores an item outside 1 to rowCount() -
// 1, so the header and a stale number do nothing.
void TPlaylistPane::ScrollPlaylistTo(int item) {
    if (item < 1 || item >= player_.sgPlaylist.rowCount())
        return;
    const int rowHeight = std::max(1, sgPlaylist->verticalHeader()->defaultSectionSize());
    // Whole rows only: with rows 20 high, a viewport of 205 counts 10 and leaves out the part row
    // at the bottom. The max above keeps the divisor from being zero.
    const int visible = sgPlaylist->viewport()->height() / rowHeight;
    // rowAt gives -1 when no row is at the top, as in a grid without items, so it is clamped to 0
    // before conversion. gridRow and modelRow translate between the view's row numbers and the
    // grid's.
    const int top = platform::GridTableModel::gridRow(std::max(0, sgPlaylist->rowAt(0)));
    const int newTop = PlaylistScrollTop(item, top, visible, player_.sgPlaylist.rowCount());
    // The value is a row number, not pixels, so this relies on the view scrolling by whole rows.
    if (newTop != top)
        sgPlaylist->verticalScrollBar()->setValue(platform::GridTableModel::modelRow(newTop));
}

// Gives the title column whatever width the other columns leave. It runs on each resize and after
// the rows change.
void TPlaylistPane::paFitPlayerResize() {
    const int rowHeight = std::max(1, sgPlaylist->verticalHeader()->defaultSectionSize());
    // The count includes the header row, which is drawn outside the viewport, hence the + 1. With
    // rows 20 high and a viewport of 200, up to 11 rows fit: the header and ten items.
    const bool allRowsFit = player_.sgPlaylist.rowCount() <= sgPlaylist->viewport()->height() / rowHeight + 1;
    // The length column holds its header whole, in the language and font shown.
    player_.sgPlaylist.setColumnWidth(
        plcLength,
        std::max(LengthColumnWidth,
                 static_cast<platform::GridHeader*>(sgPlaylist->horizontalHeader())->titleWidth(plcLength)));
    // Computed after the length column is set, because it subtracts that width. For a pane 300
    // wide with columns of 30 and 50, the title gets 300 - 30 - 50 - 2 = 218 when all rows fit and
    // 200 when they do not. In a very narrow pane it stays at 40.
    const int title = width() - player_.sgPlaylist.columnWidth(plcNumber) -
                      player_.sgPlaylist.columnWidth(plcLength) - FrameMargin -
                      (allRowsFit ? 0 : ScrollBarMargin);
    player_.sgPlaylist.setColumnWidth(plcTitle, std::max(40, title));
}

void TPlaylistPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    paFitPlayerResize();
}

bool TPlaylistPane::AcceptsDrop(const QDropEvent& event) {
    return event.mimeData()->hasUrls();
}

void TPlaylistPane::HandlePlayerDrop(QDropEvent& event) {
    // Drags from inside the program are recognised first and use the source's own selection; only
    // other drops are read as URLs. The services are tested before MainWindow() is used, as the
    // pane can exist without them. A drag from another program has no source widget, so it cannot
    // match the catalog grid.
    if (HasMainWindowServices() && event.source() == &MainWindow().CatalogGridView()) {
        AddCatalogSelection(true);
    } else if (HasMainWindowServices() && CatalogDragActive && MainWindow().ExplorerPageShowing()) {
        MainWindow().AddExplorerSelectionToPlaylist();
    } else {
        std::vector<std::string> paths;
        // Web addresses and other URLs that are not local files are skipped, so such a drop may
        // add nothing.
        for (const QUrl& url : event.mimeData()->urls())
            if (url.isLocalFile())
                paths.push_back(toStdString(url.toLocalFile()));
        AddDroppedPaths(paths);
    }
    event.acceptProposedAction();
}

void TPlaylistPane::dragEnterEvent(QDragEnterEvent* event) {
    if (AcceptsDrop(*event))
        event->acceptProposedAction();
}

void TPlaylistPane::dropEvent(QDropEvent* event) {
    HandlePlayerDrop(*event);
}

bool TPlaylistPane::StartRowDrag(int row) {
    const std::vector<int> rows = player_.sgPlaylist.selectedRows();
    // Fewer than three rows means the header and at most one item, which leaves nothing to
    // reorder. The pressed row must be part of the selection, since the selection is what moves.
    if (player_.sgPlaylist.rowCount() < 3 || rows.empty() ||
        std::find(rows.begin(), rows.end(), row) == rows.end())
        return false;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(RowDragFormat), QByteArray());
    auto* drag = new QDrag(sgPlaylist);
    drag->setMimeData(data);
    // Blocks until the drag ends, so a drop on the grid is handled in eventFilter during this
    // call. The drag object owns the mime data. The result is true even if the user cancels, since
    // a drag did take place.
    drag->exec(Qt::MoveAction);
    return true;
}

bool TPlaylistPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched != sgPlaylist->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            dragStart_ = mouse->position().toPoint();
            const QModelIndex index = sgPlaylist->indexAt(dragStart_);
            // Only notes where a possible drag begins; the press still goes on to the grid, which
            // updates the selection. By the first move the pressed row is therefore normally
            // selected. Another button or a press on empty space gives -1, which rules out a drag.
            pressedRow_ = mouse->button() == Qt::LeftButton && index.isValid()
                              ? platform::GridTableModel::gridRow(index.row())
                              : -1;
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The mouse must travel the platform's drag distance first, so a slightly shaky click
            // does not start a drag.
            if (pressedRow_ > 0 && (mouse->buttons() & Qt::LeftButton) &&
                (mouse->position().toPoint() - dragStart_).manhattanLength() >=
                    QApplication::startDragDistance()) {
                const int row = pressedRow_;
                // Cleared before the drag starts, so one press tries it at most once. If
                // StartRowDrag refuses, the move goes on to the grid as usual.
                pressedRow_ = -1;
                if (StartRowDrag(row))
                    return true;
            }
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Drag enter and drag move events both derive from QDropEvent, so one cast serves
            // both. Each has to be accepted here, or the view's own handling could refuse the
            // drop.
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData()->hasFormat(QString::fromLatin1(RowDragFormat)) || AcceptsDrop(*drag)) {
                drag->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Without the row marker the drop brings in new items and takes the same path as a
            // drop elsewhere on the pane. Returning true keeps the view from handling it a second
            // time.
            if (!drop->mimeData()->hasFormat(QString::fromLatin1(RowDragFormat))) {
                HandlePlayerDrop(*drop);
                return true;
            }
            const std::vector<int> rows = player_.sgPlaylist.selectedRows();
            const QModelIndex index = sgPlaylist->indexAt(drop->position().toPoint());
            // A drop below the last item counts as a drop on the last row.
            const int target = index.isValid() ? platform::GridTableModel::gridRow(index.row())
                                               : player_.sgPlaylist.rowCount() - 1;
            // The top selected row decides the direction. With rows 2 and 3 selected, a drop on 5
            // passes 6, one past the target, while a drop on 1 passes 1.
            const int first = rows.front();
            // Dragged down, the rows end on the row dropped on; dragged up, they start there.
            MovePlaylistRows(player_.sgPlaylist, rows, target > first ? target + 1 : target,
                             TPlayer::Headers());
            drop->acceptProposedAction();
            sgPlaylistSelectionChanged();
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace sv

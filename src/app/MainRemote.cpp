// The outside players from the main window: the Winamp, AIMP and media
// player menus, the catalog pop-up's player and rating items, the tool-bar
// buttons with their drop-down menus, the player target items, the tray's
// player items and the "Convert to" items.
#include <QAction>
#include <QActionGroup>
#include <QFont>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <tuple>

#include "app/ExplorerPane.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "app/PlayerPart.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/FileDispatch.h"
#include "jobs/gui/Progress.h"
#include "jobs/gui/ProgressJobView.h"
#include "lang/ComposedTexts.h"
#include "lang/TextKeys.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "player/ConvertList.h"
#include "player/Ratings.h"
#include "player/gui/Converter.h"
#include "player/gui/Player.h"
#include "player/gui/PlaylistPane.h"
#include "player/gui/RatingJob.h"
#include "player/gui/RatingPictures.h"
#include "player/gui/SendToPlayer.h"

namespace sv {

namespace {

// Connects menu, tool-bar, pop-up and tray items to the outside players and, in part, to the
// built-in one. ConnectRemoteCommands binds the main-menu items first; the Build methods it calls
// at the end mostly add copies that trigger those originals, so a command keeps a single handler.
// Plain commands go through SendRemoteCommand to the player's bridge, while most file commands
// gather their paths with CatalogFileList. player_ and explorer_ must exist before the wiring
// starts. For ratings, pRatingClick reads the file's stars as the menu opens and pRatingItemClick
// passes the chosen number to the player or to a job.
struct RemoteItem {
    const char* name;
    RemotePlayer player;
    // The number has a meaning only together with player, since winamp, aimp and wmp each define
    // their own commands.
    int command;
};

// Menu items that send one command.
constexpr RemoteItem CommandItems[] = {
    {"mWAPlay", RemotePlayer::Winamp, winamp::Play},
    {"mWAPause", RemotePlayer::Winamp, winamp::Pause},
    {"mWAStop", RemotePlayer::Winamp, winamp::Stop},
    {"mWANextTrack", RemotePlayer::Winamp, winamp::NextTrack},
    {"mWAPrevTrack", RemotePlayer::Winamp, winamp::PrevTrack},
    {"mAIMPPlay", RemotePlayer::AIMP, aimp::Play},
    {"mAIMPPause", RemotePlayer::AIMP, aimp::Pause},
    {"mAIMPStop", RemotePlayer::AIMP, aimp::Stop},
    {"mAIMPNextTrack", RemotePlayer::AIMP, aimp::NextTrack},
    {"mAIMPPrevTrack", RemotePlayer::AIMP, aimp::PrevTrack},
    {"mWMPPlay", RemotePlayer::MediaPlayer, wmp::PlayPause},
    {"mWMPPause", RemotePlayer::MediaPlayer, wmp::PlayPause},
    {"mWMPStop", RemotePlayer::MediaPlayer, wmp::Stop},
    {"mWMPNextTrack", RemotePlayer::MediaPlayer, wmp::NextTrack},
    {"mWMPPrevTrack", RemotePlayer::MediaPlayer, wmp::PrevTrack},
};

// A tool-bar button's pop-up: its items copy main-menu items; the first
// named is the default at start.
struct PopupSpec {
    const char* button;
    const char* menu;
    // Given by name and not by position: the Winamp pop-up starts with pwaPlayQ, the second item
    // in its list. It must be one of the pop-up names in items, because it is looked up among the
    // menu's children.
    const char* defaultItem;
    // A pair of null pointers stands for a separator.
    std::vector<std::pair<const char*, const char*>> items;  // pop-up item, main-menu item
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The index is not checked and must be 0, 1 or 2.
const PopupSpec& PopupOf(int i) {
    static const PopupSpec specs[] = {
        {"tbWinamp",
         "AdvPopupWA",
         "pwaPlayQ",
         {{"pwaPlayFile", "mWAPlayFile"},
          {"pwaPlayQ", "mWAQueueFile"},
          {nullptr, nullptr},
          {"pwaPlay", "mWAPlay"},
          {"pwaPause", "mWAPause"},
          {"pwaStop", "mWAStop"},
          {nullptr, nullptr},
          {"pwaNextTrack", "mWANextTrack"},
          {"pwaPrewTrack", "mWAPrevTrack"}}},
        {"tbAIMP",
         "AdvPopupAIMP",
         "pAIMPPlayFile",
         {{"pAIMPPlayFile", "mAIMPPlayFile"},
          {nullptr, nullptr},
          {"pAIMPPlay", "mAIMPPlay"},
          {"pAIMPPause", "mAIMPPause"},
          {"pAIMPStop", "mAIMPStop"},
          {nullptr, nullptr},
          {"pAIMPNext", "mAIMPNextTrack"},
          {"pAIMPPrev", "mAIMPPrevTrack"}}},
        {"tbWMP",
         "AdvPopupWMP",
         "pWMPPlayQ",
         {{"pWMPPlayFile", "mWMPPlayFile"},
          {"pWMPPlayQ", "mWMPQueueFile"},
          {nullptr, nullptr},
          {"pWMPPlay", "mWMPPlay"},
          {"pWMPPause", "mWMPPause"},
          {"pWMPStop", "mWMPStop"},
          {nullptr, nullptr},
          {"pWMPNextTrack", "mWMPNextTrack"},
          {"pWMPPrevTrack", "mWMPPrevTrack"}}},
    };
    return specs[i];
}

// The text is taken once, at the time of copying, and neither the visibility nor the enabled state
// comes along. Choosing the copy triggers the original, which must not be null, so the work stays
// in the original's handler.
QAction* CopyItem(QMenu* menu, const char* name, QAction* original) {
    QAction* item = menu->addAction(original->text());
    item->setObjectName(QString::fromLatin1(name));
    QObject::connect(item, &QAction::triggered, original, &QAction::trigger);
    return item;
}

}  // namespace

int TfrmMain::CatalogCurrentRow() const {
    const QModelIndex current = sgView->currentIndex();
    // The view counts data rows from 0 while sg has them from 1, so view row 0 is grid row 1.
    // Without a current cell the top of the selection is used, which is already a grid row.
    return current.isValid() ? current.row() + 1 : sg.selection().top;
}

// The visible page decides the source: the explorer's selection while that page shows, otherwise
// the catalog's selected rows. Rows without a file name are skipped, so the list can be empty
// although rows are selected. Path and name are joined as they are, so the path cell has to end
// with its separator: "D:/Music/" and "a.mp3" give "D:/Music/a.mp3".
std::vector<std::string> TfrmMain::CatalogFileList() {
    if (ExplorerPageShowing())
        return ExplorerSelection(false);
    std::vector<std::string> files;
    for (const int row : SelectedFileRows())
        if (!sg.cellView(ccFileName, row).empty())
            files.push_back(sg.cell(ccFilePath, row) + sg.cell(ccFileName, row));
    return files;
}

// Without a bridge the command is dropped silently. Winamp and AIMP get theirs at once; the media
// player is first asked whether it runs, and the answer arrives in a callback.
void TfrmMain::SendRemoteCommand(RemotePlayer player, int command) {
    RemotePlayerBridge* bridge = player_->Playback().bridge();
    if (!bridge)
        return;
    if (player != RemotePlayer::MediaPlayer) {
        bridge->SendCommand(player, command);
        return;
    }
    // The media player's commands say so when it is not there.
    QPointer<TfrmMain> self(this);
    // The QPointer becomes null if the window is destroyed before the answer comes. The window is
    // needed only as the parent of the error message, so it is tested just on that branch.
    bridge->QueryRunning(player, [self, bridge, player, command](bool running) {
        if (running)
            bridge->SendCommand(player, command);
        else if (self)
            platform::ShowError(self, platform::toQString(ProductTitle),
                                platform::toQString(Text(texts::MediaPlayerNotActive)));
    });
}

// Only the first of several selected files is played, and with no file nothing is sent. Queueing
// passes the whole list instead, with false as the last argument.
void TfrmMain::mWAPlayFileClick() {
    const std::vector<std::string> files = CatalogFileList();
    if (!files.empty())
        SendFilesToWinamp(FileListText({files.front()}), this, true);
}

void TfrmMain::mWAQueueFileClick() {
    SendFilesToWinamp(FileListText(CatalogFileList()), this, false);
}

// Unlike the Winamp play command, this one sends the whole list and not just its first file.
void TfrmMain::mAIMPPlayFileClick() {
    SendFilesToAIMP(FileListText(CatalogFileList()), this, true);
}

// Plays a single file. On the explorer page that is the first selected one; in the catalog it is
// the current row, which need not be the first selected: with rows 3 to 5 selected and the current
// cell in row 5, row 5 is played.
void TfrmMain::mWMPPlayFileClick() {
    if (ExplorerPageShowing()) {
        const std::vector<std::string> files = ExplorerSelection(false);
        if (!files.empty())
            PlayFileInMediaPlayer(files.front(), this);
        return;
    }
    const int row = CatalogCurrentRow();
    // Keeps out row 0 and anything past the end: with a rowCount of 10, rows 1 to 9 pass.
    if (row >= 1 && row < sg.rowCount())
        PlayFileInMediaPlayer(sg.cell(ccFilePath, row) + sg.cell(ccFileName, row), this);
}

void TfrmMain::mWMPQueueFileClick() {
    EnqueueFilesInMediaPlayer(FileListText(CatalogFileList()), this);
}

// formatIndex is the position in ConvertTargets, bound to each item by ConnectRemoteCommands.
void TfrmMain::mConvMP3Click(int formatIndex) {
    SendToConverter(FileListText(CatalogFileList()), formatIndex, this);
}

void TfrmMain::ConnectPlayerCommands() {
    player_->ConnectCommands();
    QAction* mJumptotime = Item("mJumptotime");
    mJumptotime->setEnabled(true);
    connect(mJumptotime, &QAction::triggered, this, &TfrmMain::mJumptotimeClick);
    sgView->setPictureProvider(RatingPicture, platform::GridTableModel::PicturePlacement::CentredInCell);
}

void TfrmMain::mJumptotimeClick() {
    player_->JumpToTime();
}

void TfrmMain::OpenPlaylistInPane(const std::string& path) {
    player_->OpenPlaylist(path);
}

void TfrmMain::ConnectRemoteCommands() {
    // mWMPPlay and mWMPPause both carry wmp::PlayPause, so either of them sends the same toggle.
    for (const RemoteItem& spec : CommandItems) {
        QAction* item = Item(spec.name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this,
                [this, spec] { SendRemoteCommand(spec.player, spec.command); });
    }
    const std::pair<const char*, void (TfrmMain::*)()> sendItems[] = {
        {"mWAPlayFile", &TfrmMain::mWAPlayFileClick},     {"mWAQueueFile", &TfrmMain::mWAQueueFileClick},
        {"mAIMPPlayFile", &TfrmMain::mAIMPPlayFileClick}, {"mWMPPlayFile", &TfrmMain::mWMPPlayFileClick},
        {"mWMPQueueFile", &TfrmMain::mWMPQueueFileClick},
    };
    for (const auto& [name, handler] : sendItems) {
        Item(name)->setEnabled(true);
        connect(Item(name), &QAction::triggered, this, handler);
    }
    // AIMP has no way to add files without playing them: the item stays hidden.
    Item("mAIMPAddtoPlaylist")->setVisible(false);

    // The player target.
    const char* const targetItems[] = {"pIntToItself", "pIntToWinamp", "pIntToAIMP"};
    void (TPlayer::*const targetHandlers[])() = {&TPlayer::pIntToItselfClick, &TPlayer::pIntToWinampClick,
                                                 &TPlayer::pIntToAIMPClick};
    // An action group is exclusive by default, so checking one target unchecks the other two.
    auto* targets = new QActionGroup(this);
    for (size_t i = 0; i < std::size(targetItems); ++i) {
        QAction* item = Item(targetItems[i]);
        item->setEnabled(true);
        item->setCheckable(true);
        targets->addAction(item);
        connect(item, &QAction::triggered, &player_->Playback(), targetHandlers[i]);
    }
    // The array of names is captured by copy because the connection outlives this function, and a
    // reference to the local array would dangle. setChecked does not emit triggered, so showing a
    // target does not run the target handlers again.
    auto showTarget = [this, targetItems](int target) {
        // The clamp keeps the index inside the three names: -1 selects the first and 5 the last.
        Item(targetItems[std::clamp(target, 0, 2)])->setChecked(true);
    };
    connect(&player_->Playback(), &TPlayer::targetChanged, this, showTarget);
    // Called once by hand, since the signal reports only changes made after the connection.
    showTarget(player_->Playback().Target());

    // The "Convert to" items: their position in the submenu is the format.
    QMenu* pConvertTo = AdvPopupMenuSG->addMenu(Item("mConvertTo") ? Item("mConvertTo")->text()
                                                                   : QStringLiteral("Convert to"));
    pConvertTo->menuAction()->setObjectName(QStringLiteral("pConvertTo"));
    // The explorer's menu offers it after "Show in catalog", before the view styles.
    QMenu* AdvPopupExplorer = explorer_->Popup();
    // insertMenu does not take ownership, so the explorer's menu is given as the parent and
    // deletes this submenu with itself.
    auto* pExpConvert = new QMenu(pConvertTo->title(), AdvPopupExplorer);
    AdvPopupExplorer->insertMenu(Item("pExpView"), pExpConvert);
    pExpConvert->menuAction()->setObjectName(QStringLiteral("pExpConvert"));
    // The third entry has tag 2 and calls mConvMP3Click(2), so reordering ConvertTargets changes
    // the format index each item sends.
    for (int tag = 0; tag < static_cast<int>(std::size(ConvertTargets)); ++tag) {
        QAction* item = Item(ConvertTargets[tag].menuItem);
        item->setEnabled(true);
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { mConvMP3Click(tag); });
        // Both submenus hold the same action object and not a copy, so a change of its text or
        // enabled state shows in both.
        pConvertTo->addAction(item);
        pExpConvert->addAction(item);
    }

    // The builders find their originals by name, so those must exist by now. In the catalog's
    // pop-up the order of the calls is the order on screen: "Convert to", a separator, the player
    // submenus, then the rating.
    BuildCatalogPlayerMenus();
    BuildPlayerToolButtons();
    BuildTrayPlayerMenus();
}

void TfrmMain::BuildCatalogPlayerMenus() {
    AdvPopupMenuSG->addSeparator();
    const struct {
        const char* menu;
        const char* caption;
        std::pair<const char*, const char*> items[2];
    } menus[] = {
        {"pSgWinAmp",
         "Winamp Controls",
         {{"pSgPlayWinamp", "mWAPlayFile"}, {"pSgAddWinamp", "mWAQueueFile"}}},
        {"pSgAIMP",
         "AIMP Controls",
         {{"pSgPlayAIMP", "mAIMPPlayFile"}, {"pSgAddAIMP", "mAIMPAddtoPlaylist"}}},
        {"pSgWMP",
         "Windows Media Player Controls",
         {{"pSgPlayWMP", "mWMPPlayFile"}, {"pSgAddWMP", "mWMPQueueFile"}}},
        {"pSgIntPlayer",
         "Built-in Player Controls",
         {{"pSgPlayInt", "mIntPlayFile"}, {"pSgAddInt", "mIntQueueFile"}}},
    };
    for (const auto& spec : menus) {
        QMenu* menu = AdvPopupMenuSG->addMenu(QString::fromLatin1(spec.caption));
        menu->menuAction()->setObjectName(QString::fromLatin1(spec.menu));
        for (const auto& [name, original] : spec.items) CopyItem(menu, name, Item(original));
    }
    // CopyItem does not copy visibility, so hiding mAIMPAddtoPlaylist left this copy visible and
    // it needs hiding by itself.
    Item("pSgAddAIMP")->setVisible(false);

    // The rating of the selected rows: the file's own rating is the default item.
    QMenu* pRating = AdvPopupMenuSG->addMenu(platform::toQString(Text(texts::Main_pRating)));
    pRating->menuAction()->setObjectName(QStringLiteral("pRating"));
    // Runs from the best rating down. Four stars give "[4] " followed by the rating word, while 0
    // shows the NoRating text without a number.
    for (int stars = 5; stars >= 0; --stars) {
        const std::string word = stars == 0 ? Text(texts::NoRating) : RatingWord(stars);
        const QString caption = stars == 0 ? platform::toQString(word)
                                           : QStringLiteral("[%1] ").arg(stars) + platform::toQString(word);
        QAction* item = pRating->addAction(caption);
        item->setObjectName(QStringLiteral("pRating%1").arg(stars));
        // pRatingClick reads this number back to find the item that matches the file's rating.
        item->setData(stars);
        connect(item, &QAction::triggered, this, [this, stars] { pRatingItemClick(stars); });
    }
    // Connected to aboutToShow, so the rating is read anew each time the menu opens and follows
    // the current selection.
    connect(pRating, &QMenu::aboutToShow, this, [this, pRating] { pRatingClick(pRating); });
}

void TfrmMain::BuildPlayerToolButtons() {
    // The bound equals the number of entries in PopupOf; a further entry there needs a higher
    // bound here.
    for (int i = 0; i < 3; ++i) {
        const PopupSpec& spec = PopupOf(i);
        QAction* button = Item(spec.button);
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(spec.menu));
        for (const auto& [name, original] : spec.items) {
            // Must come before Item(original), because a separator's names are null.
            if (!name) {
                menu->addSeparator();
                continue;
            }
            QAction* item = CopyItem(menu, name, Item(original));
            // The item last chosen is what the button itself does.
            connect(item, &QAction::triggered, menu, [menu, item] { menu->setDefaultAction(item); });
        }
        // Done after the loop, since the items have to be children of the menu before they can be
        // found by name.
        menu->setDefaultAction(menu->findChild<QAction*>(QString::fromLatin1(spec.defaultItem)));
        button->setMenu(menu);
        button->setEnabled(true);
        // This mode separates the arrow, which opens the menu, from the button, which runs the
        // default item. An action with no button on this tool bar gives null and is left alone.
        if (auto* tool = qobject_cast<QToolButton*>(AdvToolBar->widgetForAction(button)))
            tool->setPopupMode(QToolButton::MenuButtonPopup);
        // A press runs through a chain: tbAIMP triggers the default pAIMPPlayFile, which triggers
        // mAIMPPlayFile, which calls mAIMPPlayFileClick. Without a default item the press does
        // nothing.
        connect(button, &QAction::triggered, menu, [menu] {
            if (QAction* item = menu->defaultAction())
                item->trigger();
        });
    }
}

void TfrmMain::BuildTrayPlayerMenus() {
    const struct {
        const char* menu;
        const char* caption;
        std::pair<const char*, const char*> items[5];
    } menus[] = {
        {"pWinampTray",
         "WinAmp Management",
         {{"pWAPlayTray", "mWAPlay"},
          {"pWAPauseTray", "mWAPause"},
          {"pWAStopTray", "mWAStop"},
          {"pWANextTray", "mWANextTrack"},
          {"pWAPrevTray", "mWAPrevTrack"}}},
        {"pWMPTray",
         "Media Player Management",
         {{"pWMPPlayTray", "mWMPPlay"},
          {"pWMPPauseTray", "mWMPPause"},
          {"pWMPStopTray", "mWMPStop"},
          {"pWMPNextTray", "mWMPNextTrack"},
          {"pWMPPrevTray", "mWMPPrevTrack"}}},
    };
    // Looked up once, before anything is inserted. Each submenu then goes in front of the same
    // action, so they appear in the order they are added. With fewer than three actions value(2)
    // is null, and inserting before null appends at the end.
    QAction* before = AdvPopupMenuTray->actions().value(2);
    const auto addMenu = [this, before](const char* name, const char* caption) {
        auto* menu = new QMenu(QString::fromLatin1(caption), AdvPopupMenuTray);
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        AdvPopupMenuTray->insertMenu(before, menu);
        return menu;
    };
    for (const auto& spec : menus) {
        QMenu* menu = addMenu(spec.menu, spec.caption);
        for (const auto& [name, original] : spec.items) CopyItem(menu, name, Item(original));
    }
    QMenu* builtIn = addMenu("pIntPlayerTray", "Internal Player Management");
    CopyItem(builtIn, "pIntPlayTray", Item("mIntPlay"));
    CopyItem(builtIn, "pIntPauseTray", Item("mIntPause"));
    CopyItem(builtIn, "pIntStopTray", Item("mIntStop"));
    // Chosen from the tray, a step announces its track even over the main window.
    for (const auto& [name, original, handler] :
         {std::tuple{"pIntNextTray", "mIntNextTrack", &TPlayer::pIntNextTrayClick},
          std::tuple{"pIntPrevTray", "mIntPrevTrack", &TPlayer::pIntPrevTrayClick}}) {
        // CopyItem would trigger the main-menu original, but these two need their own tray
        // handlers, so only the text is borrowed.
        QAction* item = builtIn->addAction(Item(original)->text());
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, &player_->Playback(), handler);
    }
}

void TfrmMain::SetRatingOfSelection(int stars) {
    sg.beginUpdate();
    // The job fills this through a reference, so it must outlive RunTimerJob, and it is read only
    // when the job ran.
    RatingOutcome outcome;
    const bool ran = RunTimerJob(Text(texts::SavingTags), "", [this, stars, &outcome](ProgressJobView& view) {
        outcome = RunSetRatingJob(view, this, stars);
    });
    CatalogSaved = false;
    // Done while the grid's updates are still held, so columns that the job may have brought into
    // view are not shown in between.
    RehideCatalogColumns();
    sg.endUpdate();
    // Until the selection moves: a file that could not take the rating is
    // named by its kind, never passed over in silence.
    if (ran)
        SetStatusPanelText(1, platform::toQString(RatingOutcomeText(outcome)));
}

void TfrmMain::pRatingItemClick(int stars) {
    // The one selected row's file is what is rated: through the player when
    // the active target plays it, so that it comes back where it was.
    const std::vector<int> rows = SelectedFileRows();
    if (rows.size() == 1) {
        const std::string file = sg.cell(ccFilePath, rows.front()) + sg.cell(ccFileName, rows.front());
        // The comparison is by exact text, so the cells must spell the path as the player does.
        // The empty test keeps a row without a file from matching a player whose PlayingFile is
        // empty.
        if (TPlayer& player = player_->Playback(); !file.empty() && file == player.PlayingFile()) {
            // The argument carries the rating, from 0 to 5, whatever the digit in the method's
            // name.
            player.pPlRating5Click(stars);
            return;
        }
    }
    SetRatingOfSelection(stars);
}

void TfrmMain::pRatingClick(QMenu* pRating) {
    // No item carries -1, so nothing turns bold when several rows, none, or a row without an
    // existing file is selected.
    int stars = -1;
    const std::vector<int> rows = SelectedFileRows();
    if (rows.size() == 1) {
        const std::string file = sg.cell(ccFilePath, rows.front()) + sg.cell(ccFileName, rows.front());
        std::error_code error;
        // The overload with an error code returns false for an unreachable path instead of
        // throwing.
        if (std::filesystem::is_regular_file(file, error)) {
            StructTags tags;
            StructHeaderInfo info;
            // The stars come from the file itself and not from the catalog's rating cell, which
            // may differ from it.
            ReadFileInfo(file, tags, info);
            stars = tags.RatingStars;
        }
    }
    // The file's own rating shows in bold.
    for (QAction* item : pRating->actions()) {
        QFont font = item->font();
        // Set on each item, not just on the match, so the bold mark of the previous opening is
        // cleared. A file with 4 stars leaves the item with data 4 bold and the other five plain.
        font.setBold(item->data().toInt() == stars);
        item->setFont(font);
    }
}

}  // namespace sv

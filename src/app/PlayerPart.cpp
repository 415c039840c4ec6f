/*
 * Puts the built-in player into the main window: it creates the player, the playlist pane and the
 * bottom panel, lays both widgets around the catalog area, and ties menu items and settings rows
 * to them. The playlist is the string grid inside the player, which several functions here change
 * directly before telling the pane. Frame must run before the pane width is set, because the
 * splitter does not exist until then; loading the settings sets that width too. The resize watch,
 * the splitter and the settings share the width through playlistPaneWidth_.
 */
#include "app/PlayerPart.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>

#include <exception>

#include "app/MainGlobals.h"
#include "app/ShownWidth.h"
#include "catalog/CatalogColumn.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/CaptionText.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "player/Playlist.h"
#include "player/PlaylistPaneFiles.h"
#include "player/gui/JumpToTime.h"
#include "player/gui/Player.h"
#include "player/gui/PlayerPanel.h"
#include "player/gui/PlaylistPane.h"
#include "player/gui/QtPlaybackEngine.h"
#include "player/gui/SendToPlayer.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"
#include "settings/gui/PaneSizes.h"
#include "settings/gui/SettingsBinding.h"

namespace sv {

namespace {

// Appended to DataFolder with nothing in between, so that text has to end with the path delimiter.
constexpr char KeptPlaylistName[] = "playlist.svp";

// The playlist's lengths stand right-aligned, so their colons line up.
class RightAlignedCells : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base class fills in the whole option, alignment included, so the alignment is set
        // after it; the other way round it could be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

}  // namespace

PlayerPart::PlayerPart(MainWindowServices& window) : window_(window) {
    Player = new TPlayer(std::make_unique<QtPlaybackEngine>(), window_.Window());
    Player->setBridge(MakeSessionMprisBridge(PlayerServiceName));
    paFitPlayer = new TPlaylistPane(*Player);
    paPlayer = new TPlayerPanel(*Player, *paFitPlayer);
    // The playlist and its tool bar are called by the command that shows them.
    const auto playlistCaption = [this] { return platform::CaptionText(window_.Item("mPlaylistEditor")); };
    platform::NameAfter(paFitPlayer->sgPlaylist, playlistCaption);
    platform::NameAfter(paFitPlayer->AdvToolBarPlaylist, playlistCaption);
    // Qt does not take ownership of a delegate, so the grid is made its parent and frees it.
    paFitPlayer->sgPlaylist->setItemDelegateForColumn(plcLength,
                                                      new RightAlignedCells(paFitPlayer->sgPlaylist));
}

// The player is left to its parent window. Deleting a child widget takes it out of its parent, so
// the window does not delete these two again, but this part has to go while the window's widgets
// still exist.
PlayerPart::~PlayerPart() {
    delete paPlayer;
    delete paFitPlayer;
}

QWidget* PlayerPart::Frame(QWidget* catalogArea) {
    // The playlist pane at the right edge keeps its width as the window
    // grows; a hidden pane takes its splitter handle with it.
    SplitterPlayer = new QSplitter(Qt::Horizontal);
    SplitterPlayer->setObjectName(QStringLiteral("SplitterPlayer"));
    SplitterPlayer->addWidget(catalogArea);
    SplitterPlayer->addWidget(paFitPlayer);
    // Index 0 is the catalog area: it takes the added width, while the pane keeps the default
    // factor of 0.
    SplitterPlayer->setStretchFactor(0, 1);
    // Without these two calls a drag of the handle could squeeze either side down to nothing.
    SplitterPlayer->setCollapsible(0, false);
    SplitterPlayer->setCollapsible(1, false);
    // The default holds until the settings row for the width is loaded.
    SetPlaylistPaneWidth(settingDefaultInteger(Setting::PlayerPanelWidth));
    // The watch keeps a reference to the member and writes to it on later resizes, so the member
    // must live as long as the pane.
    KeepShownWidth(paFitPlayer, playlistPaneWidth_);

    // The player panel runs along the bottom, under the pane too.
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The stretch of 1 gives all spare height to the splitter; the panel gets none.
    rows->addWidget(SplitterPlayer, 1);
    rows->addWidget(paPlayer);
    return body;
}

void PlayerPart::SetPlaylistPaneWidth(int width) {
    // Kept apart from the splitter, so the width can be read back for the settings even while the
    // pane is hidden.
    playlistPaneWidth_ = width;
    SetLastPaneSize(*SplitterPlayer, width);
}

void PlayerPart::TakeBackPanel(QWidget* home) {
    // A panel that is already at home stays as it is, visibility included, so a repeated call
    // changes nothing.
    if (paPlayer->parentWidget() == home)
        return;
    // Adding the widget also takes it away from its former parent, and it lands below what the
    // layout already holds. The home widget must have a box layout, as the one Frame returns does;
    // for another kind the cast gives null.
    qobject_cast<QBoxLayout*>(home->layout())->addWidget(paPlayer);
    // A tool window shows the panel whatever the main window's choice.
    paPlayer->setVisible(window_.Item("mPlayer")->isChecked());
}

void PlayerPart::ConnectCommands() {
    // Pairs each menu item's name with the player method it runs. A new command needs only a row
    // here, provided the window knows an item by that name, since the result of the lookup is used
    // unchecked.
    const std::pair<const char*, void (TPlayer::*)()> commands[] = {
        {"mIntPlay", &TPlayer::lblPlayClick},          {"mIntPause", &TPlayer::lblPauseClick},
        {"mIntStop", &TPlayer::lblStopClick},          {"mIntNextTrack", &TPlayer::lblNextClick},
        {"mIntPrevTrack", &TPlayer::lblPrevClick},     {"mIntBackward", &TPlayer::panPosLeftClick},
        {"mIntForward", &TPlayer::panPosRightClick},   {"mIntVolTurnDown", &TPlayer::panVolLeftClick},
        {"mIntVolTurnUp", &TPlayer::panVolRightClick},
    };
    for (const auto& [name, handler] : commands) {
        QAction* item = window_.Item(name);
        item->setEnabled(true);
        QObject::connect(item, &QAction::triggered, Player, handler);
    }
    QAction* mIntQueueFile = window_.Item("mIntQueueFile");
    mIntQueueFile->setEnabled(true);
    QObject::connect(mIntQueueFile, &QAction::triggered, paFitPlayer, &TPlaylistPane::mIntQueueFileClick);
    QAction* mIntPlayFile = window_.Item("mIntPlayFile");
    mIntPlayFile->setEnabled(true);
    QObject::connect(mIntPlayFile, &QAction::triggered, paFitPlayer, &TPlaylistPane::mIntPlayFileClick);

    QAction* mPlaylistEditor = window_.Item("mPlaylistEditor");
    mPlaylistEditor->setEnabled(true);
    // The click goes to the panel, and the check mark follows from the panel's signal on the next
    // line. Setting the mark from code emits toggled but not triggered, so the two connections
    // cannot call each other in a loop.
    QObject::connect(mPlaylistEditor, &QAction::triggered, paPlayer, &TPlayerPanel::lblPlaylistClick);
    QObject::connect(paPlayer, &TPlayerPanel::paneToggled, mPlaylistEditor, &QAction::setChecked);
    QAction* mPlayer = window_.Item("mPlayer");
    mPlayer->setEnabled(true);
    // This listens to toggled, not triggered, so the panel also follows when code changes the
    // check mark, as the settings loader does.
    QObject::connect(mPlayer, &QAction::toggled, paPlayer, &QWidget::setVisible);

    // Play with an empty playlist takes the catalog's selected row when the
    // catalog holds files.
    Player->fillFromCatalog = [this] {
        const platform::StringGrid& sg = window_.CatalogView();
        // The row count is tested first because the cell in row 2 is read next: with two rows, 0
        // and 1, the test ends before the read. An empty duration there counts as a catalog
        // without files.
        if (sg.rowCount() < 3 || sg.cellView(ccDuration, 2).empty())
            return false;
        paFitPlayer->AddCatalogSelection(false);
        return true;
    };
    Player->mainWindowActive = [this] { return window_.Window()->isActiveWindow(); };
}

// Adds the rows that carry player state between the widgets and the store. A row has a loader and
// a writer; the panel's and the pane's rows also have a third function that writes a fixed value,
// true for the panel and false for the playlist pane, whatever is on screen.
void PlayerPart::BindSettings(SettingsBindings& bindings) {
    using S = StartupStep;
    // The player's own rows include the remote target and its volume.
    bindings.add({"frmMain.Player",
                  S::Player,
                  2,
                  [this](const SettingsStore& store) { Player->LoadSettings(store); },
                  [this](SettingsStore& store) {
                      // What is written is what the player ends with.
                      Player->lblStopClick();
                      Player->StoreSettings(store);
                  },
                  {}});
    bindings.add({"frmMain.mPlayer", S::Player, 5,
                  [this](const SettingsStore& store) {
                      const bool shown = readSettingBool(store, Setting::GeneralPlayer);
                      window_.Item("mPlayer")->setChecked(shown);
                      // Set directly as well, because toggled is not sent when the item already
                      // had the loaded state.
                      paPlayer->setVisible(shown);
                  },
                  [this](SettingsStore& store) {
                      writeSettingBool(store, Setting::GeneralPlayer, window_.Item("mPlayer")->isChecked());
                  },
                  [](SettingsStore& store) { writeSettingBool(store, Setting::GeneralPlayer, true); }});
    bindings.add(
        {"frmMain.mPlaylistEditor", S::Player, 6,
         [this](const SettingsStore& store) {
             paPlayer->ShowPlaylistPane(readSettingBool(store, Setting::PlayerPlaylistVisible));
         },
         [this](SettingsStore& store) {
             writeSettingBool(store, Setting::PlayerPlaylistVisible, paPlayer->PlaylistPaneShown());
         },
         [](SettingsStore& store) { writeSettingBool(store, Setting::PlayerPlaylistVisible, false); }});
    // The getter returns the remembered width, not the widget's, so a hidden pane still stores the
    // user's value. The setter moves the splitter, which Frame must have made.
    bindings.bindInteger(
        S::Player, 9, Setting::PlayerPanelWidth, [this] { return playlistPaneWidth_; },
        [this](int32_t width) { SetPlaylistPaneWidth(width); });
    // The kept playlist; an empty one deletes the file.
    bindings.add({"frmMain.sgPlaylist",
                  S::Player,
                  10,
                  [this](const SettingsStore&) {
                      LoadKeptPlaylist(Player->sgPlaylist, DataFolder + KeptPlaylistName, TPlayer::Headers());
                      // The load fills the player's grid without going through the pane, so the
                      // pane's selection handler is called by hand.
                      paFitPlayer->sgPlaylistSelectionChanged();
                  },
                  [this](SettingsStore&) {
                      // A playlist that cannot be written is reported to the user here, and the
                      // exception does not reach the code that is storing the settings.
                      try {
                          StoreKeptPlaylist(Player->sgPlaylist, DataFolder + KeptPlaylistName);
                      } catch (const std::exception& error) {
                          platform::ShowError(window_.Window(), platform::toQString(ProductTitle),
                                              platform::toQString(error.what()));
                      }
                  },
                  {}});
}

void PlayerPart::ShowKeptCurrentItem() {
    // Read before the renumbering and kept in a local, so the checks below still see the old
    // number after the stored one is reset.
    const int current = CurrentPlaylistItem(Player->sgPlaylist);
    Player->RenumberPlaylist();
    // A number beyond the rows (a list shortened elsewhere) names no item.
    if (current >= Player->sgPlaylist.rowCount())
        SetCurrentPlaylistItem(Player->sgPlaylist, 0);
    // Row 0 is no item, so 5 rows hold items 1 to 4. A current item of 7 has just been reset to 0
    // and stops here, as does 0 itself; 4 goes on to be scrolled to and selected.
    if (current < 1 || current >= Player->sgPlaylist.rowCount())
        return;
    paFitPlayer->ScrollPlaylistTo(current);
    Player->sgPlaylist.setSelectedRows({current});
}

void PlayerPart::OpenPlaylist(const std::string& path) {
    // A file that could not be read leaves the pane as it was.
    if (paFitPlayer->OpenPlaylist(path) && !paPlayer->PlaylistPaneShown())
        paPlayer->ShowPlaylistPane(true);
}

void PlayerPart::JumpToTime() {
    if (!frmJumpToTime)
        return;
    // The window is filled before it is shown, from the text the panel's position label has at
    // that moment.
    frmJumpToTime->Prepare(paPlayer->lblPos->text());
    platform::ShowModal(frmJumpToTime);
}

void PlayerPart::AddCatalogRows(const std::vector<int>& rows) {
    // Asked before the rows are added, since afterwards the list no longer looks empty. Only a
    // list that started empty gets its first item selected; otherwise the user's selection is left
    // alone.
    const bool reused = IsPlaylistEmpty(Player->sgPlaylist, plcTitle);
    AddCatalogRowsToPlaylist(Player->sgPlaylist, window_.CatalogView(), rows, true, TPlayer::Headers());
    if (reused)
        Player->sgPlaylist.setSelectedRows({1});
    // The rows went straight into the grid, so the pane has to be told about both the new size and
    // the selection.
    paFitPlayer->paFitPlayerResize();
    paFitPlayer->sgPlaylistSelectionChanged();
}

bool PlayerPart::SelectAllInFocusedPlaylist() {
    if (!paFitPlayer->sgPlaylist->hasFocus())
        return false;
    platform::StringGrid& playlist = Player->sgPlaylist;
    // The selection runs from the number column to the file name column and starts at row 1 to
    // leave out row 0: with 5 rows it covers rows 1 to 4.
    playlist.setSelection({plcNumber, 1, plcFileName, playlist.rowCount() - 1});
    return true;
}

}  // namespace sv

// The built-in player inside the main window: its panel and playlist pane,
// its commands, and its state kept between runs.
#include <QAction>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QToolBar>

#include "app/Main.h"
#include "app/MainGlobals.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "player/PlaylistFiles.h"
#include "player/gui/JumpToTime.h"
#include "player/gui/Player.h"
#include "player/gui/PlayerPanel.h"
#include "player/gui/PlaylistPane.h"
#include "player/gui/QtPlaybackEngine.h"
#include "player/gui/RatingPictures.h"
#include "player/gui/SendToPlayer.h"
#include "settings/SettingsSchema.h"

namespace sv {

namespace {

// The playlist's lengths stand right-aligned, so their colons line up.
class RightAlignedCells : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

}  // namespace

void TfrmMain::BuildPlayerPanel() {
    Player = new TPlayer(std::make_unique<QtPlaybackEngine>(), this);
    Player->setBridge(MakeSessionMprisBridge(PlayerServiceName));
    paFitPlayer = new TPlaylistPane(*Player);
    paPlayer = new TPlayerPanel(*Player, *paFitPlayer);
    // The playlist and its tool bar are called by the command that shows them.
    const auto playlistCaption = [this] { return platform::CaptionText(Item("mPlaylistEditor")); };
    platform::NameAfter(paFitPlayer->sgPlaylist, playlistCaption);
    platform::NameAfter(paFitPlayer->AdvToolBarPlaylist, playlistCaption);
    paFitPlayer->sgPlaylist->setItemDelegateForColumn(plcLength,
                                                      new RightAlignedCells(paFitPlayer->sgPlaylist));
}

void TfrmMain::ConnectPlayerCommands() {
    const std::pair<const char*, void (TPlayer::*)()> commands[] = {
        {"mIntPlay", &TPlayer::lblPlayClick},          {"mIntPause", &TPlayer::lblPauseClick},
        {"mIntStop", &TPlayer::lblStopClick},          {"mIntNextTrack", &TPlayer::lblNextClick},
        {"mIntPrevTrack", &TPlayer::lblPrevClick},     {"mIntBackward", &TPlayer::panPosLeftClick},
        {"mIntForward", &TPlayer::panPosRightClick},   {"mIntVolTurnDown", &TPlayer::panVolLeftClick},
        {"mIntVolTurnUp", &TPlayer::panVolRightClick},
    };
    for (const auto& [name, handler] : commands) {
        QAction* item = Item(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, Player, handler);
    }
    QAction* mIntQueueFile = Item("mIntQueueFile");
    mIntQueueFile->setEnabled(true);
    connect(mIntQueueFile, &QAction::triggered, paFitPlayer, &TPlaylistPane::mIntQueueFileClick);
    QAction* mIntPlayFile = Item("mIntPlayFile");
    mIntPlayFile->setEnabled(true);
    connect(mIntPlayFile, &QAction::triggered, paFitPlayer, &TPlaylistPane::mIntPlayFileClick);

    QAction* mJumptotime = Item("mJumptotime");
    mJumptotime->setEnabled(true);
    connect(mJumptotime, &QAction::triggered, this, &TfrmMain::mJumptotimeClick);

    QAction* mPlaylistEditor = Item("mPlaylistEditor");
    mPlaylistEditor->setEnabled(true);
    connect(mPlaylistEditor, &QAction::triggered, paPlayer, &TPlayerPanel::lblPlaylistClick);
    connect(paPlayer, &TPlayerPanel::paneToggled, mPlaylistEditor, &QAction::setChecked);
    QAction* mPlayer = Item("mPlayer");
    mPlayer->setEnabled(true);
    connect(mPlayer, &QAction::toggled, paPlayer, &QWidget::setVisible);

    // Play with an empty playlist takes the catalog's selected row when the
    // catalog holds files.
    Player->fillFromCatalog = [this] {
        if (sg.rowCount() < 3 || sg.cellView(ccDuration, 2).empty())
            return false;
        paFitPlayer->AddCatalogSelection(false);
        return true;
    };
    Player->mainWindowActive = [this] { return isActiveWindow(); };
    sgView->setPictureProvider(RatingPicture, platform::GridTableModel::PicturePlacement::CentredInCell);
}

void TfrmMain::ShowKeptCurrentItem() {
    const int current = CurrentPlaylistItem(Player->sgPlaylist);
    Player->RenumberPlaylist();
    // A number beyond the rows (a list shortened elsewhere) names no item.
    if (current >= Player->sgPlaylist.rowCount())
        SetCurrentPlaylistItem(Player->sgPlaylist, 0);
    if (current < 1 || current >= Player->sgPlaylist.rowCount())
        return;
    paFitPlayer->ScrollPlaylistTo(current);
    Player->sgPlaylist.setSelectedRows({current});
}

void TfrmMain::OpenPlaylistInPane(const std::string& path) {
    // A file that could not be read leaves the pane as it was.
    if (paFitPlayer->OpenPlaylist(path) && !paPlayer->PlaylistPaneShown())
        paPlayer->ShowPlaylistPane(true);
}

void TfrmMain::mJumptotimeClick() {
    if (!frmJumpToTime)
        return;
    frmJumpToTime->Prepare(paPlayer->lblPos->text());
    platform::ShowModal(frmJumpToTime);
}

}  // namespace sv

#pragma once
// The player panel of the main window: the transport buttons, the title and
// position of what plays, the playlist button and the player's pop-up menu.
// It takes dropped files and folders like the playlist pane.
#include <QWidget>

#include <array>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace sv {

class TPlayer;
class TPlaylistPane;
class TNowPlayingAlert;
class TPositionBar;
class TVolumeBar;

class TPlayerPanel : public QWidget {
    Q_OBJECT

  public:
    TPlayerPanel(TPlayer& player, TPlaylistPane& pane, QWidget* parent = nullptr);

    QToolButton* lblPrev = nullptr;
    QToolButton* lblPlay = nullptr;
    QToolButton* lblPause = nullptr;
    QToolButton* lblStop = nullptr;
    QToolButton* lblNext = nullptr;
    QToolButton* lblPlaylist = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblPos = nullptr;
    TPositionBar* paPrBack = nullptr;
    TVolumeBar* paVolBack = nullptr;
    QToolButton* panPosLeft = nullptr;
    QToolButton* panPosRight = nullptr;
    QToolButton* panVolLeft = nullptr;
    QToolButton* panVolRight = nullptr;
    QMenu* AdvPMPlayer = nullptr;
    // The five stars of the playing file's rating (Tag = star number).
    std::array<QLabel*, 5> imgRating{};
    // The target images imgIntPlayer, imgWinamp and imgAIMP; one is shown.
    std::array<QToolButton*, 3> imgTarget{};
    TNowPlayingAlert* AdvAlertWindow = nullptr;

    QAction* Item(const char* name) const;

    // Shows or hides the playlist pane; `paneToggled` tells the main window.
    void lblPlaylistClick();
    void ShowPlaylistPane(bool shown);
    bool PlaylistPaneShown() const;
    // Selects the catalog row of the playing file, or says it is not there.
    void pPlFindInCatalogClick();
    // The properties of the file the active player plays.
    void pProperyClick();
    // Opening the player popup: its items follow the target.
    void AdvPMPlayerPopup();

  signals:
    void paneToggled(bool shown);
    // The alert was clicked: the main window comes back.
    void alertClicked();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QToolButton* AddButton(const char* name, int icon, const QString& hint);
    void BuildPopup();
    void ShowState();
    void ShowOptions();
    void ShowTarget();
    // The built-in player's current item, or the file the outside player plays.
    std::string NowPlayingFile() const;
    // Lights stars 1 to `lit`; all hidden when `shown` is false.
    void ShowStars(int lit, bool shown);
    void BuildRatingItems();

    TPlayer& player_;
    TPlaylistPane& pane_;
};

}  // namespace sv

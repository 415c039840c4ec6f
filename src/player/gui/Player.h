#pragma once
// The built-in player: starts playlist items through its playback engine,
// chooses the next one, runs the transport commands, the position tick, the
// deferred step over items that fail to start, the fade-out and the playlist
// options. The panel and the pane are its views; they listen to its signals.
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "platform/StringGrid.h"
#include "player/PlayerBars.h"
#include "player/Playlist.h"
#include "player/PlaylistIndex.h"
#include "player/gui/PlaybackEngine.h"

namespace sv {

class SettingsStore;

enum PlayerState { psPlaying, psPaused, psStopped };

class TPlayer : public QObject {
    Q_OBJECT

  public:
    explicit TPlayer(std::unique_ptr<PlaybackEngine> engine, QObject* parent = nullptr);
    ~TPlayer() override;

    // The playlist: `PlaylistColumn` columns, the current item in the header.
    platform::StringGrid sgPlaylist{PlaylistColumnCount, 2};
    PlaybackEngine& engine() const { return *engine_; }

    // ---- What the views and the main window lend the player.
    // Brings a playlist row into view.
    std::function<void(int item)> scrollPlaylistTo;
    // Play with an empty playlist: fills it from the catalog selection; false
    // when the catalog has nothing to offer.
    std::function<bool()> fillFromCatalog;
    // Play with an empty playlist and nothing in the catalog: the add-files dialog.
    std::function<void()> addFilesDialog;
    // The main window is the active window (the notification stays away then).
    std::function<bool()> mainWindowActive;
    PickRandom pickRandom = SystemRandomPick();

    // The column headers in the current language.
    static PlaylistHeaders Headers();
    void RenumberPlaylist();

    // Makes item n current and starts it; false when its file does not exist.
    bool PlayPlaylistItem(int n);
    int NextPlaylistIndex();
    int StepPlaylistIndex(bool backward);

    // Transport.
    void lblPlayClick();
    void lblPauseClick();
    void lblStopClick();
    void lblNextClick();
    void lblPrevClick();
    // The tray's steps also notify while the main window is in front.
    void pIntNextTrayClick();
    void pIntPrevTrayClick();
    // Starts the top selected row; a failure steps on.
    void sgPlaylistDblClick();
    void pFadeOutClick();
    bool fadingOut() const { return TimerFadeOutPlaylist.isActive(); }

    // Playlist options; every control that shows one follows optionsChanged().
    bool shuffle() const { return shuffle_; }
    bool repeat() const { return repeat_; }
    bool stopAfterCurrent() const { return stopAfterCurrent_; }
    void setShuffle(bool on);
    void setRepeat(bool on);
    void setStopAfterCurrent(bool on);

    // Display options of the position label and the notification.
    bool remainingTime = false;
    bool minutesSecondsOnly = false;
    bool showNotification = true;

    PlayerState PanelState() const { return panelState_; }
    QString title() const { return title_; }
    QString positionText() const { return positionText_; }
    // The track bar: whole seconds from 0 to the current item's length cell.
    int trackMax() const { return trackMax_; }
    int trackPosition() const { return trackPosition_; }
    // Moves the playing file to second p, clamped to the track bar.
    void SeekTrackBar(int seconds);
    void ShowPlayerPosition(int64_t position, int64_t length);
    // Five seconds back or forward, shown at once.
    void panPosLeftClick();
    void panPosRightClick();
    // Elapsed or remaining time; the knob stays where it is.
    void lblPosClick();

    // The volume knob at pixel x of the volume bar; with `show` the title
    // shows the volume for two seconds.
    void SetPlayerVolume(int x, bool show);
    void panVolLeftClick();
    void panVolRightClick();
    BarKnob volumeKnob() const { return volumeKnob_; }
    // The filled width of the volume bar, kept as the stored volume.
    int BuiltInVolumeWidth() const { return volumeKnob_.filledWidth; }
    void ShowTrackNotification(const std::string& file, bool force);

    // ---- The rating of the playing file.
    // Reads the file's rating when it differs from the one shown, or when forced.
    void ShowPlayingRating(const std::string& file, bool force);
    void ClearPlayingRating();
    // The current item's rating, or none when it carries no rating.
    void UpdatePlayingRating(bool force);
    // Rates the playing file: the player lets it go for the write and then
    // returns to the same second in the same state.
    void pPlRating5Click(int stars);
    // The current item's file; empty without one.
    std::string PlayingFile() const;
    std::string PlayingRatingFile;
    int PlayingRatingStars = 0;

    // The player options of the settings store.
    void LoadSettings(const SettingsStore& store);
    void StoreSettings(SettingsStore& store) const;

    // Timer handlers: the position tick, the deferred step and a fade-out step.
    void DSTrackBarTimer();
    void TimerPlayerPrevNextTimer();
    void TimerFadeOutPlaylistTimer();
    // Title restore after the volume text (2000 ms), or a deferred seek.
    void TimerPlayerTimer();
    // Returns to second `seconds` shortly after a file was started again.
    void SeekAfterRestart(int seconds);

    ShuffleHistory shuffleHistory;
    bool PrevRetried = false;
    bool ForceTrackNotification = false;
    bool PositionDragging = false;
    QTimer TimerPlayerTick;
    QTimer TimerPlayerPrevNext;
    QTimer TimerFadeOutPlaylist;
    QTimer TimerPlayer;
    int DeferredSeekPosition = 0;
    // What the title shows again after the volume text.
    QString SavedPlayerTitle;

  signals:
    void titleChanged(const QString& title);
    void positionChanged(const QString& text);
    // The position bar follows: `length` 0 empties it.
    void positionMoved(qint64 position, qint64 length);
    void volumeChanged(const sv::BarKnob& knob, const QString& hint);
    // `shown` false: no stars (nothing rateable plays).
    void ratingChanged(int stars, bool shown);
    // A rating could not be written.
    void ratingFailed(const QString& message);
    void stateChanged(PlayerState state);
    void optionsChanged();
    void fadeOutChanged(bool running);
    // The now-playing text in the alert's markup.
    void notify(const QString& markup);

  private:
    enum class Step { Next, Previous };
    PlaylistPosition Position() const;
    void SetPanelState(PlayerState state);
    void SetTitle(const QString& title);
    void StartDeferredStep(Step step);
    void StartFailed(Step step);
    // The playing item has ended: the next one, or stop.
    void TrackEnded();
    void PlaybackFailed();
    void StopEngine();

    std::unique_ptr<PlaybackEngine> engine_;
    PlayerState panelState_ = psStopped;
    QString title_;
    QString positionText_ = QStringLiteral("00:00/00:00");
    bool shuffle_ = false;
    bool repeat_ = false;
    bool stopAfterCurrent_ = false;
    int trackMax_ = 0;
    int trackPosition_ = 0;
    Step deferredStep_ = Step::Next;
    // How the playing item was reached, for a failure reported after it started.
    Step lastStart_ = Step::Next;
    int fadeStartVolume_ = 0;
    BarKnob volumeKnob_ = VolumeKnobAt(40 - 3);
};

// The player of the main window; set while it exists.
inline TPlayer* BuiltInPlayer = nullptr;

}  // namespace sv

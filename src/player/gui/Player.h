#pragma once
// The built-in player: starts playlist items through its playback engine,
// chooses the next one, runs the transport commands, the position tick, the
// deferred step over items that fail to start, the fade-out and the playlist
// options. The panel and the pane are its views; they listen to its signals.
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/StringGrid.h"
#include "player/PlayerBars.h"
#include "player/Playlist.h"
#include "player/PlaylistIndex.h"
#include "player/RemoteCommands.h"
#include "player/gui/PlaybackEngine.h"
#include "player/gui/RemotePlayerBridge.h"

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
    // Hands the volume's hint out again, in the language chosen now.
    void RetellVolume();
    void panVolLeftClick();
    void panVolRightClick();
    BarKnob volumeKnob() const { return volumeKnob_; }
    // The filled widths of the volume bar for the built-in player and for the
    // outside players, kept as the stored volumes.
    int BuiltInVolumeWidth = 51;
    int ExternalVolumeWidth = 51;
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
    // The active target's playing file; empty without one.
    std::string PlayingFile() const;
    // The file the built-in engine has open; empty when it is inactive.
    std::string BuiltInPlayingFile() const;
    // Writes a file's rating and its catalog row; a failure is reported
    // through ratingFailed and returns false.
    bool WriteRatingOfFile(const std::string& file, int stars);
    // The built-in player lets go of `file` for a write and then returns to
    // the same second in the same state (playing or paused).
    struct BuiltInHold {
        bool held = false;
        bool paused = false;
        int position = 0;
    };
    void ReleaseForRating(const std::string& file, BuiltInHold& hold);
    void ResumeAfterRating(const std::string& file, const BuiltInHold& hold);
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
    // What the title shows again after the volume text, per target.
    std::array<QString, 3> SavedPlayerTitle;

    // ---- The player the panel drives: the built-in one or an outside player
    // over the bridge (PlayerRemote.cpp).
    void setBridge(std::unique_ptr<RemotePlayerBridge> bridge);
    RemotePlayerBridge* bridge() const { return bridge_.get(); }
    PlayerTarget Target() const { return target_; }
    void pIntToItselfClick();
    void pIntToWinampClick();
    void pIntToAIMPClick();
    // A click on the target image: built-in, Winamp, AIMP, built-in.
    void imgTargetClick();
    // One poll of the outside player; its answer comes later.
    void TimerWinampTimer();
    void TimerAIMPTimer();
    // The file the player named at its last poll; empty when none.
    std::string GetWinampPlayingFile() const;
    std::string GetAIMPPlayingFile() const;
    // The active target's track length (seconds) and a seek on it.
    int64_t TargetLength() const;
    void SeekTarget(int64_t seconds);
    // The popup's options on the active target: the built-in player's own,
    // or the outside player's as its last poll told them.
    bool TargetShuffle() const;
    bool TargetRepeat() const;
    void pPlShuffleClick();
    void pPlRepeatClick();
    void pPlFadeOutClick();
    void pPlStopCurTrClick();
    PlayerState SavedBuiltInState = psStopped;
    bool BuiltInStateSaved = false;
    int64_t ExternalTrackLength = 0;
    QTimer TimerWinamp;
    QTimer TimerAIMP;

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
    void targetChanged(int target);

  private:
    static QString VolumeText(int percent);
    enum class Step { Next, Previous };
    RemotePlayer ActiveRemote() const {
        return target_ == ptAIMP ? RemotePlayer::AIMP : RemotePlayer::Winamp;
    }
    const RemoteStatus& LastStatus(RemotePlayer player) const;
    void PollTarget();
    void ShowPoll(PlayerTarget target, const RemoteStatus& status);
    void SwitchToRemote(PlayerTarget target);
    void ApplyTargetVolume();
    // Play, Pause, Stop and the steps on an outside player.
    void RemotePlay();
    void RemotePause();
    void RemoteStop();
    void RemoteStep(bool backward);
    void RemoteSeekStep(int seconds);
    void RatePlayingRemote(const std::string& file, int stars);
    PlaylistPosition Position() const;
    void SetPanelState(PlayerState state);
    void SetTitle(const QString& title);
    void StartDeferredStep(Step step);
    void StartFailed(Step step);
    // The playing item has ended: the next one, or stop.
    void TrackEnded();
    void PlaybackFailed();
    // Nothing can be heard: stopped, with the reason as the title.
    void PlaybackUnheard(const std::string& reason);
    // Stop of the built-in player: the position back to the start.
    void StopBuiltIn();
    void StopEngine();

    std::unique_ptr<PlaybackEngine> engine_;
    PlayerState panelState_ = psStopped;
    QString title_;
    bool titleShowsVolume_ = false;  // the title shows the volume the user just set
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
    std::unique_ptr<RemotePlayerBridge> bridge_;
    PlayerTarget target_ = ptBuiltIn;
    std::array<RemoteStatus, 2> lastStatus_{};
};

// The player of the main window; set while it exists.
inline TPlayer* BuiltInPlayer = nullptr;

}  // namespace sv

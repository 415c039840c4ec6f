/*
 * Runs the playlist and the panel of the built-in player, and passes the same buttons on to an
 * outside player when that is the target. Playing an item goes through PlayPlaylistItem, which
 * marks the row, resets the clock and starts the engine; the engine's listener then reports the
 * end or a failure, which leads to the next item or a deferred retry. One-second ticks carry the
 * engine's position to the panel. While another target is shown, the built-in player's state and
 * title are kept aside, so the panel is not disturbed. Ratings are written with the engine closed,
 * and playback is restored afterwards.
 */
#include "player/gui/Player.h"

#include <cmath>
#include <filesystem>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/FileDispatch.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/PlayerHandOff.h"
#include "platform/gui/QtText.h"
#include "player/PlayerTexts.h"
#include "player/Ratings.h"
#include "player/gui/PlayerSettingRows.h"
#include "player/gui/SendToPlayer.h"
#include "settings/SettingsSchema.h"

namespace sv {

namespace {

constexpr int PositionTickMs = 1000;
constexpr int DeferredStepMs = 100;
constexpr int FadeTickMs = 100;
// At one step per 100 ms tick a fade takes about three seconds.
constexpr int FadeSteps = 30;
// Also tells TimerPlayer's two jobs apart: with this interval it restores the title, with another
// it carries out a delayed seek.
constexpr int TitleRestoreMs = 2000;
// Long enough for a file started again to be seekable.
constexpr int RestartSeekMs = 51;
constexpr int RemotePollMs = 1000;

// The error code overload does not throw, so an unreachable path simply counts as missing.
bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Milliseconds to whole seconds, halves to the even second.
int64_t WholeSeconds(int64_t ms) {
    // In the default rounding mode 2500 ms gives 2 and 3500 ms gives 4.
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(ms) / 1000.0));
}

}  // namespace

TPlayer::TPlayer(std::unique_ptr<PlaybackEngine> engine, QObject* parent)
    : QObject(parent), engine_(std::move(engine)) {
    BuiltInPlayer = this;
    // The windows below the player hand their files over through this.
    InstallPlayerHandOff(RunGridPlayAction);
    ClearPlaylist(sgPlaylist, Headers());
    sgPlaylist.setColumnWidth(plcNumber, NumberColumnWidth);
    sgPlaylist.setColumnWidth(plcLength, LengthColumnWidth);
    // The file name stays in the grid as data for playing and is only hidden from the user.
    sgPlaylist.hideColumn(plcFileName);
    // The callbacks hold this object's address, which is why the destructor takes them away again.
    engine_->setListener({.ended = [this] { TrackEnded(); },
                          .failed = [this] { PlaybackFailed(); },
                          .unheard = [this](const std::string& reason) { PlaybackUnheard(reason); }});

    TimerPlayerTick.setInterval(PositionTickMs);
    connect(&TimerPlayerTick, &QTimer::timeout, this, &TPlayer::DSTrackBarTimer);
    // Single shot: each failed start asks for one retry, and that retry decides whether another
    // follows.
    TimerPlayerPrevNext.setSingleShot(true);
    TimerPlayerPrevNext.setInterval(DeferredStepMs);
    connect(&TimerPlayerPrevNext, &QTimer::timeout, this, &TPlayer::TimerPlayerPrevNextTimer);
    TimerFadeOutPlaylist.setInterval(FadeTickMs);
    connect(&TimerFadeOutPlaylist, &QTimer::timeout, this, &TPlayer::TimerFadeOutPlaylistTimer);
    TimerPlayer.setSingleShot(true);
    TimerPlayer.setInterval(TitleRestoreMs);
    connect(&TimerPlayer, &QTimer::timeout, this, &TPlayer::TimerPlayerTimer);
    TimerWinamp.setInterval(RemotePollMs);
    connect(&TimerWinamp, &QTimer::timeout, this, &TPlayer::TimerWinampTimer);
    TimerAIMP.setInterval(RemotePollMs);
    connect(&TimerAIMP, &QTimer::timeout, this, &TPlayer::TimerAIMPTimer);
    RegisterPlayerSettings(*this);
}

// The engine outlives this body, as members are destroyed after it, so its listener is emptied
// first. The global pointer and the hand-off are cleared only if they still belong to this player.
TPlayer::~TPlayer() {
    engine_->setListener({});
    if (BuiltInPlayer == this) {
        BuiltInPlayer = nullptr;
        InstallPlayerHandOff(nullptr);
    }
}

PlaylistHeaders TPlayer::Headers() {
    return {.title = Text(texts::ColumnArtist) + " - " + Text(texts::ColumnTitle),
            .length = Text(texts::HeaderLength)};
}

void TPlayer::RenumberPlaylist() {
    sv::RenumberPlaylist(sgPlaylist, Headers());
}

// Row 0 holds the headers, so a grid of 11 rows has 10 items, numbered from 1.
PlaylistPosition TPlayer::Position() const {
    return {.itemCount = sgPlaylist.rowCount() - 1,
            .current = CurrentPlaylistItem(sgPlaylist),
            .firstRowHasFile = sgPlaylist.rowCount() > 1 && !sgPlaylist.cellView(plcFileName, 1).empty()};
}

// Picks what follows when a track ends by itself, with the repeat option taken into account; -1
// means nothing follows.
int TPlayer::NextPlaylistIndex() {
    return sv::NextPlaylistIndex(Position(), {.shuffle = shuffle_, .repeat = repeat_}, shuffleHistory,
                                 pickRandom);
}

// Picks the item for the Next and Previous buttons. The repeat option is not passed on here,
// unlike at the end of a track.
int TPlayer::StepPlaylistIndex(bool backward) {
    return sv::StepPlaylistIndex(backward, Position(), shuffle_, shuffleHistory, pickRandom);
}

void TPlayer::SetPanelState(PlayerState state) {
    panelState_ = state;
    emit stateChanged(state);
}

// Clears the volume mark, so a caller that shows the volume as title must set the mark after this
// call.
void TPlayer::SetTitle(const QString& title) {
    title_ = title;
    titleShowsVolume_ = false;
    emit titleChanged(title);
}

void TPlayer::StopEngine() {
    TimerPlayerTick.stop();
    engine_->close();
}

// Makes row n current and starts its file, returning false if the file does not exist. The row is
// marked current even then, so that a following step moves on from the missing file instead of
// trying it again. Callers set lastStart_ beforehand, because a later decoding failure needs to
// know the direction.
bool TPlayer::PlayPlaylistItem(int n) {
    // A number left from a longer playlist names no row: it starts nothing.
    const bool inGrid = n >= 1 && n < sgPlaylist.rowCount();
    const std::string file = inGrid ? sgPlaylist.cell(plcFileName, n) : std::string();
    const int current = CurrentPlaylistItem(sgPlaylist);
    // The old current row may lie outside a list that has since become shorter.
    if (current >= 1 && current < sgPlaylist.rowCount())
        sgPlaylist.clearRowColor(current);
    SetCurrentPlaylistItem(sgPlaylist, n);
    if (inGrid)
        sgPlaylist.setRowColor(n, CurrentRowColor);
    StopEngine();
    const std::string length = inGrid ? sgPlaylist.cell(plcLength, n) : std::string();
    // The length written in the playlist sets the scale of the position bar; the stream's own
    // duration is not known before it is loaded.
    trackMax_ = static_cast<int>(std::clamp<int64_t>(PlaylistLengthSeconds(length), 0, INT32_MAX));
    trackPosition_ = 0;
    SavedPlayerTitle[ptBuiltIn] = inGrid ? platform::toQString(sgPlaylist.cellView(plcTitle, n)) : QString();
    if (target_ == ptBuiltIn) {
        SetTitle(SavedPlayerTitle[ptBuiltIn]);
        emit positionMoved(0, 0);
        positionText_ = platform::toQString(StartPositionText(length));
        emit positionChanged(positionText_);
        SetPanelState(psPlaying);
    } else {
        // The built-in player plays behind the other target's panel.
        SavedBuiltInState = psPlaying;
        BuiltInStateSaved = true;
    }
    if (!FileExists(file))
        return false;
    engine_->start(file);
    TimerPlayerTick.start();
    // Set only during the tray commands, which want the alert even when the main window is active.
    if (ForceTrackNotification)
        ShowTrackNotification(file, true);
    return true;
}

// The retry comes from the event loop after 100 ms rather than by a nested call, so a long run of
// missing files does not pile up calls, and Stop can still cancel it.
void TPlayer::StartDeferredStep(Step step) {
    deferredStep_ = step;
    TimerPlayerPrevNext.start();
}

// A failed step forward goes on forward. A failed step back tries one item further back, and if
// that fails too, turns forward: from item 6, if 5 and 4 both fail, the next try is 5 again and
// then onward.
void TPlayer::StartFailed(Step step) {
    if (step == Step::Next) {
        StartDeferredStep(Step::Next);
    } else if (PrevRetried) {
        StartDeferredStep(Step::Next);
    } else {
        PrevRetried = true;
        StartDeferredStep(Step::Previous);
    }
}

void TPlayer::PlaybackFailed() {
    // A file that cannot be decoded counts as a start that failed.
    TimerPlayerTick.stop();
    StartFailed(lastStart_);
}

// Stops playback and puts the reason in the title. With another target shown, only the saved state
// and title change, to appear when the panel returns to the built-in player.
void TPlayer::PlaybackUnheard(const std::string& reason) {
    // No other item would be heard either: the player stops and says why,
    // rather than running its clock in silence or stepping through the list.
    SavedPlayerTitle[ptBuiltIn] = platform::toQString(FormatText(texts::CannotBeHeard, {reason}));
    if (target_ != ptBuiltIn) {
        // Behind another target's panel, which stays as it is.
        StopEngine();
        SavedBuiltInState = psStopped;
        return;
    }
    // Also cancels a waiting step, which would otherwise start the next item.
    StopBuiltIn();
    SetTitle(SavedPlayerTitle[ptBuiltIn]);
}

// Tries four things in order: resume a loaded file, play the current item, fill the playlist from
// the catalog, and ask the user for files. Where an item's file is missing, it moves on to the
// next one.
void TPlayer::lblPlayClick() {
    if (target_ != ptBuiltIn) {
        RemotePlay();
        return;
    }
    // An active engine still has its file loaded, so this continues from the paused position
    // instead of starting over.
    if (engine_->active()) {
        engine_->play();
        TimerPlayerTick.start();
        SetPanelState(psPlaying);
        return;
    }
    if (!IsPlaylistEmpty(sgPlaylist, plcTitle)) {
        const int current = CurrentPlaylistItem(sgPlaylist);
        if (current < 1)
            return;
        lastStart_ = Step::Next;
        if (!PlayPlaylistItem(current))
            lblNextClick();
        return;
    }
    if (fillFromCatalog && fillFromCatalog()) {
        lastStart_ = Step::Next;
        if (!PlayPlaylistItem(1))
            lblNextClick();
        SetPanelState(psPlaying);
        return;
    }
    if (addFilesDialog)
        addFilesDialog();
    // The dialog may have been cancelled, so the list is checked again before the selected row is
    // played.
    if (!IsPlaylistEmpty(sgPlaylist, plcTitle))
        sgPlaylistDblClick();
}

// Works as a toggle: a second press resumes. The tick timer stops with the sound, so no positions
// are read while paused.
void TPlayer::lblPauseClick() {
    if (target_ != ptBuiltIn) {
        RemotePause();
        return;
    }
    if (!engine_->active())
        return;
    if (panelState_ == psPaused) {
        engine_->play();
        TimerPlayerTick.start();
        SetPanelState(psPlaying);
    } else {
        engine_->pause();
        TimerPlayerTick.stop();
        SetPanelState(psPaused);
    }
}

void TPlayer::lblStopClick() {
    if (target_ != ptBuiltIn) {
        RemoteStop();
        return;
    }
    StopBuiltIn();
}

void TPlayer::StopBuiltIn() {
    // A step still waiting from a failed start would otherwise begin playing after the stop.
    TimerPlayerPrevNext.stop();
    StopEngine();
    trackPosition_ = 0;
    ShowPlayerPosition(0, trackMax_);
    emit positionMoved(0, 0);
    SetPanelState(psStopped);
    ClearPlayingRating();
}

void TPlayer::lblNextClick() {
    if (target_ != ptBuiltIn) {
        RemoteStep(false);
        return;
    }
    const int item = StepPlaylistIndex(false);
    // -1 means there is no item to go to, and the player is left as it was.
    if (item == -1)
        return;
    if (scrollPlaylistTo)
        scrollPlaylistTo(item);
    lastStart_ = Step::Next;
    if (!PlayPlaylistItem(item))
        StartDeferredStep(Step::Next);
}

void TPlayer::lblPrevClick() {
    if (target_ != ptBuiltIn) {
        RemoteStep(true);
        return;
    }
    const int item = StepPlaylistIndex(true);
    if (item == -1)
        return;
    if (scrollPlaylistTo)
        scrollPlaylistTo(item);
    lastStart_ = Step::Previous;
    // Only a successful step back allows the next failure its extra try backwards again.
    if (PlayPlaylistItem(item))
        PrevRetried = false;
    else
        StartFailed(Step::Previous);
}

void TPlayer::pIntNextTrayClick() {
    // The flag covers just this call; a step deferred after a failed start runs without it.
    ForceTrackNotification = true;
    lblNextClick();
    ForceTrackNotification = false;
}

void TPlayer::pIntPrevTrayClick() {
    ForceTrackNotification = true;
    lblPrevClick();
    ForceTrackNotification = false;
}

// Plays the first selected row; if its file is missing, the following item is tried shortly after.
void TPlayer::sgPlaylistDblClick() {
    const std::vector<int> rows = sgPlaylist.selectedRows();
    if (rows.empty())
        return;
    lastStart_ = Step::Next;
    if (!PlayPlaylistItem(rows.front()))
        StartDeferredStep(Step::Next);
}

void TPlayer::TimerPlayerPrevNextTimer() {
    TimerPlayerPrevNext.stop();
    if (deferredStep_ == Step::Next)
        lblNextClick();
    else
        lblPrevClick();
}

void TPlayer::DSTrackBarTimer() {
    // While the user drags the bar its position must not be overwritten, and another target's
    // panel gets its position elsewhere.
    if (PositionDragging || !engine_->active() || target_ != ptBuiltIn)
        return;
    trackPosition_ = static_cast<int>(std::clamp<int64_t>(WholeSeconds(engine_->positionMs()), 0, INT32_MAX));
    ShowPlayerPosition(trackPosition_, WholeSeconds(engine_->durationMs()));
    UpdatePlayingRating(false);
}

// Reached when the engine reports that a file played to its end. Either the player stops and
// resets, or the next item starts and is announced.
void TPlayer::TrackEnded() {
    // A track of the built-in player that ends behind another target's panel
    // is left where it ended.
    if (target_ != ptBuiltIn)
        return;
    const int item = NextPlaylistIndex();
    if (stopAfterCurrent_ || item == -1) {
        StopEngine();
        trackPosition_ = 0;
        ShowPlayerPosition(0, trackMax_);
        // The option holds for one track only and switches itself off once it has worked.
        setStopAfterCurrent(false);
        RenumberPlaylist();
        SetPanelState(psStopped);
        ClearPlayingRating();
        return;
    }
    // The next item starts as a double click on it would start it, without
    // moving the user's selection.
    if (scrollPlaylistTo)
        scrollPlaylistTo(item);
    lastStart_ = Step::Next;
    if (!PlayPlaylistItem(item)) {
        StartDeferredStep(Step::Next);
        return;
    }
    // Not forced: a main window in use already shows the track, so no alert appears then.
    ShowTrackNotification(sgPlaylist.cell(plcFileName, item), false);
}

void TPlayer::SeekTrackBar(int seconds) {
    // The zero test also guards the division below.
    if (trackMax_ == 0 || !engine_->active())
        return;
    trackPosition_ = std::clamp(seconds, 0, trackMax_);
    // The bar's seconds map onto the stream's own duration once it is known.
    const int64_t duration = engine_->durationMs();
    // With 200 seconds in the playlist and a stream of 201,000 ms, second 100 lands at 100,500 ms.
    // While the duration is still 0, it is simply 100,000 ms.
    const int64_t target =
        duration > 0 ? duration * trackPosition_ / trackMax_ : int64_t{trackPosition_} * 1000;
    engine_->seekMs(target);
}

void TPlayer::ShowPlayerPosition(int64_t position, int64_t length) {
    // With an unknown length or during a drag the bar stays put, and only the text changes.
    if (!PositionDragging && length != 0)
        emit positionMoved(position, length);
    positionText_ =
        platform::toQString(PlayerPositionText(position, length, remainingTime, !minutesSecondsOnly));
    emit positionChanged(positionText_);
}

void TPlayer::panPosLeftClick() {
    if (target_ != ptBuiltIn) {
        RemoteSeekStep(-5);
        return;
    }
    // SeekTrackBar keeps the result between 0 and the track length, so stepping back from second 3
    // lands on 0.
    SeekTrackBar(trackPosition_ - 5);
    ShowPlayerPosition(trackPosition_, trackMax_);
}

void TPlayer::panPosRightClick() {
    if (target_ != ptBuiltIn) {
        RemoteSeekStep(5);
        return;
    }
    SeekTrackBar(trackPosition_ + 5);
    ShowPlayerPosition(trackPosition_, trackMax_);
}

void TPlayer::lblPosClick() {
    remainingTime = !remainingTime;
    const bool dragging = PositionDragging;
    // Borrowed to redraw the text alone: with the flag set, ShowPlayerPosition does not move the
    // bar. The earlier value is put back, since a real drag may be going on.
    PositionDragging = true;
    if (target_ == ptBuiltIn)
        ShowPlayerPosition(trackPosition_, trackMax_);
    else
        ShowPlayerPosition(LastStatus(ActiveRemote()).positionMs / 1000, ExternalTrackLength);
    PositionDragging = dragging;
    emit optionsChanged();
}

QString TPlayer::VolumeText(int percent) {
    return platform::toQString(FormatText(texts::PlayerVolume, {percent}));
}

// Sends the unchanged knob again with newly made text, without touching the volume itself.
void TPlayer::RetellVolume() {
    emit volumeChanged(volumeKnob_, VolumeText(VolumePercent(volumeKnob_)));
}

// Takes a pixel on the volume bar, derives knob and percentage from it, and sets the target's
// volume. With `show` the percentage stands in the title until TimerPlayer restores the saved one.
void TPlayer::SetPlayerVolume(int x, bool show) {
    // The fade lowers the volume itself and puts the old one back at its end, so changes are
    // refused meanwhile.
    if (fadingOut())
        return;
    volumeKnob_ = VolumeKnobAt(x);
    const int percent = VolumePercent(volumeKnob_);
    // Saved only while the title is a real one; during repeated volume steps the volume text would
    // otherwise be saved and restored as the title.
    if (!titleShowsVolume_)
        SavedPlayerTitle[target_] = title_;
    const QString text = VolumeText(percent);
    if (show) {
        SetTitle(text);
        // Must follow SetTitle, which clears the mark.
        titleShowsVolume_ = true;
    }
    if (target_ == ptBuiltIn) {
        // The engine's scale runs to 10000, so 50 percent is 5000.
        engine_->setVolume(percent * 100);
        BuiltInVolumeWidth = volumeKnob_.filledWidth;
    } else {
        if (bridge_) {
            // Winamp counts to 255, rounded up: 50 percent gives (12750 + 99) / 100 = 128.
            if (target_ == ptWinamp)
                bridge_->SetValue(RemotePlayer::Winamp, winamp::SetVolume, (255 * percent + 99) / 100);
            else
                bridge_->SetValue(RemotePlayer::AIMP, aimp::Volume, percent);
        }
        ExternalVolumeWidth = volumeKnob_.filledWidth;
    }
    emit volumeChanged(volumeKnob_, text);
    if (show) {
        TimerPlayer.stop();
        TimerPlayer.setInterval(TitleRestoreMs);
        TimerPlayer.start();
    }
}

void TPlayer::panVolLeftClick() {
    SetPlayerVolume(VolumeDownPixel(volumeKnob_.filledWidth), true);
}

void TPlayer::panVolRightClick() {
    SetPlayerVolume(VolumeUpPixel(volumeKnob_.filledWidth), true);
}

// Does one of two jobs, told apart by the interval: restores the title after a volume change, or
// carries out the seek that SeekAfterRestart put off. After the seek the interval goes back to the
// title's.
void TPlayer::TimerPlayerTimer() {
    TimerPlayer.stop();
    if (TimerPlayer.interval() == TitleRestoreMs) {
        SetTitle(SavedPlayerTitle[target_]);
        return;
    }
    SeekTrackBar(DeferredSeekPosition);
    TimerPlayer.setInterval(TitleRestoreMs);
    DeferredSeekPosition = 0;
}

// A file just started cannot be seeked yet, so the position is kept and the seek follows a moment
// later.
void TPlayer::SeekAfterRestart(int seconds) {
    DeferredSeekPosition = seconds;
    TimerPlayer.stop();
    TimerPlayer.setInterval(RestartSeekMs);
    TimerPlayer.start();
}

void TPlayer::pFadeOutClick() {
    if (!engine_->active() || TimerFadeOutPlaylist.isActive())
        return;
    // The starting volume sets the size of each step and is given back to the engine after the
    // fade.
    fadeStartVolume_ = engine_->volume();
    TimerFadeOutPlaylist.start();
    emit fadeOutChanged(true);
}

void TPlayer::TimerFadeOutPlaylistTimer() {
    // From 6000 each tick takes off 200, so silence comes after 30 ticks. From 10000 the step is
    // 333, and a 31st tick removes the remaining 10.
    const int volume = std::max(0, engine_->volume() - fadeStartVolume_ / FadeSteps);
    engine_->setVolume(volume);
    if (volume > 0)
        return;
    TimerFadeOutPlaylist.stop();
    StopEngine();
    trackPosition_ = 0;
    ShowPlayerPosition(0, trackMax_);
    // Restored only after the engine is closed, so the full volume is not heard at the end of the
    // fade.
    engine_->setVolume(fadeStartVolume_);
    // The player has stopped, so the panel says so.
    SetPanelState(psStopped);
    emit fadeOutChanged(false);
}

void TPlayer::setShuffle(bool on) {
    shuffle_ = on;
    emit optionsChanged();
}

void TPlayer::setRepeat(bool on) {
    repeat_ = on;
    emit optionsChanged();
}

void TPlayer::setStopAfterCurrent(bool on) {
    stopAfterCurrent_ = on;
    emit optionsChanged();
}

// Needs the option to be on; `force` overrides only the rule that an active main window suppresses
// the alert.
void TPlayer::ShowTrackNotification(const std::string& file, bool force) {
    if (!showNotification)
        return;
    if (!force && mainWindowActive && mainWindowActive())
        return;
    emit notify(platform::toQString(NowPlayingMarkup(ReadNowPlaying(file))));
}

// Names the file of whichever target the panel shows. For the built-in player it is the current
// row's file, even when nothing is playing.
std::string TPlayer::PlayingFile() const {
    if (target_ == ptWinamp)
        return GetWinampPlayingFile();
    if (target_ == ptAIMP)
        return GetAIMPPlayingFile();
    const int current = CurrentPlaylistItem(sgPlaylist);
    return current >= 1 && current < sgPlaylist.rowCount() ? sgPlaylist.cell(plcFileName, current)
                                                           : std::string();
}

void TPlayer::ShowPlayingRating(const std::string& file, bool force) {
    // The position tick asks every second, so the tags are read again only for another file or
    // when forced.
    if (file == PlayingRatingFile && !force)
        return;
    PlayingRatingFile = file;
    StructTags tags;
    StructHeaderInfo info;
    ReadFileInfo(file, tags, info);
    PlayingRatingStars = tags.RatingStars;
    emit ratingChanged(PlayingRatingStars, true);
}

void TPlayer::ClearPlayingRating() {
    PlayingRatingFile.clear();
    PlayingRatingStars = 0;
    emit ratingChanged(0, false);
}

// Files that are missing or cannot carry a rating clear the stars, so those of the previous track
// do not linger.
void TPlayer::UpdatePlayingRating(bool force) {
    const std::string file = PlayingFile();
    if (FileExists(file) && CarriesRating(file))
        ShowPlayingRating(file, force);
    else
        ClearPlayingRating();
}

// Writes the stars into the file and then into the first catalog row with the same folder and
// name. An exception becomes the ratingFailed signal and a false result, so callers can go on to
// resume playback.
bool TPlayer::WriteRatingOfFile(const std::string& file, int stars) {
    try {
        const uint8_t written = WriteFileRating(file, RatingByte(stars), stars);
        if (HasMainWindowServices()) {
            platform::StringGrid& catalog = MainWindow().CatalogView();
            const std::string folder = platform::extractFilePath(file);
            const std::string name = platform::extractFileName(file);
            for (int row = 1; row < catalog.rowCount(); ++row) {
                if (catalog.cellView(ccFilePath, row) == folder &&
                    catalog.cellView(ccFileName, row) == name) {
                    // Passes the byte that WriteFileRating returned, so the catalog shows what was
                    // written.
                    SetCatalogRating(catalog, MainWindow().CatalogMaster(), row, Filtered, written);
                    RefreshRatingColumn(catalog);
                    break;
                }
            }
            CatalogSaved = false;
        }
        return true;
    } catch (const std::exception& error) {
        emit ratingFailed(platform::toQString(error.what()));
        return false;
    }
}

void TPlayer::pPlRating5Click(int stars) {
    const std::string file = PlayingFile();
    if (!FileExists(file) || !CarriesRating(file))
        return;
    if (target_ != ptBuiltIn) {
        RatePlayingRemote(file, stars);
        return;
    }
    // The player comes back as it was: playing, paused or stopped.
    const bool wasActive = engine_->active();
    // State and position are read before StopEngine, because the file has to be let go while its
    // tags are written.
    const bool paused = panelState_ == psPaused;
    const int position = trackPosition_;
    StopEngine();
    WriteRatingOfFile(file, stars);
    // Forced because the file name is unchanged while its stars are new.
    ShowPlayingRating(file, true);
    if (!wasActive)
        return;
    engine_->start(file);
    if (paused)
        engine_->pause();
    else
        TimerPlayerTick.start();
    // The restarted file begins at 0, so the old position is restored by the delayed seek.
    SeekAfterRestart(position);
}

// Unlike PlayingFile, this looks only at the built-in engine, whatever the target is, and is empty
// when no file is loaded.
std::string TPlayer::BuiltInPlayingFile() const {
    if (!engine_->active())
        return {};
    const int current = CurrentPlaylistItem(sgPlaylist);
    return current >= 1 && current < sgPlaylist.rowCount() ? sgPlaylist.cell(plcFileName, current)
                                                           : std::string();
}

// First half of a pair with ResumeAfterRating: it closes the engine if it holds this very file and
// notes how to bring it back. For another file `hold` stays empty, and the resume then does
// nothing.
void TPlayer::ReleaseForRating(const std::string& file, BuiltInHold& hold) {
    hold = {};
    if (file.empty() || file != BuiltInPlayingFile())
        return;
    hold.held = true;
    // Paused means the panel's state, or the saved one behind another target.
    hold.paused = (target_ == ptBuiltIn ? panelState_ : SavedBuiltInState) == psPaused;
    hold.position = trackPosition_;
    StopEngine();
}

void TPlayer::ResumeAfterRating(const std::string& file, const BuiltInHold& hold) {
    if (!hold.held)
        return;
    engine_->start(file);
    if (hold.paused)
        engine_->pause();
    else
        TimerPlayerTick.start();
    SeekAfterRestart(hold.position);
}

// Reads the options, picks the target and then applies the volume. The target has to come first,
// because SetPlayerVolume sends the volume to whichever target is set.
void TPlayer::LoadSettings(const SettingsStore& store) {
    remainingTime = readSettingBool(store, Setting::PlayerRemainingTime);
    minutesSecondsOnly = readSettingBool(store, Setting::PlayerMSTimeFormat);
    showNotification = readSettingBool(store, Setting::PlayerNotifycation);
    shuffle_ = readSettingBool(store, Setting::PlayerShuffle);
    BuiltInVolumeWidth = readSettingInteger(store, Setting::PlayerVolume);
    ExternalVolumeWidth = readSettingInteger(store, Setting::PlayerWinampVolume);
    switch (readSettingInteger(store, Setting::PlayerAjustToPlayer)) {
        case ptWinamp:
            pIntToWinampClick();
            break;
        case ptAIMP:
            pIntToAIMPClick();
            break;
        default:
            break;
    }
    // Behind an outside player the built-in one keeps its own volume.
    if (target_ != ptBuiltIn)
        engine_->setVolume(static_cast<int>((BuiltInVolumeWidth - 3) * 83.3));
    // The stored volume comes back quietly: the title keeps its text.
    SetPlayerVolume((target_ == ptBuiltIn ? BuiltInVolumeWidth : ExternalVolumeWidth) - 3, true);
    // SetPlayerVolume has just put the volume in the title and started the timer; both are undone
    // here.
    TimerPlayer.stop();
    SetTitle(SavedPlayerTitle[target_]);
    repeat_ = readSettingBool(store, Setting::PlayerRepeat);
    // The options above were set directly rather than through their setters, so this signal
    // announces them together.
    emit optionsChanged();
}

void TPlayer::StoreSettings(SettingsStore& store) const {
    writeSettingBool(store, Setting::PlayerRemainingTime, remainingTime);
    writeSettingBool(store, Setting::PlayerShuffle, shuffle_);
    writeSettingBool(store, Setting::PlayerRepeat, repeat_);
    // The volumes are stored as the filled width of the bar, not as percentages, which is the form
    // LoadSettings expects.
    writeSettingInteger(store, Setting::PlayerVolume, BuiltInVolumeWidth);
    writeSettingInteger(store, Setting::PlayerWinampVolume, ExternalVolumeWidth);
    writeSettingInteger(store, Setting::PlayerAjustToPlayer, target_);
    writeSettingBool(store, Setting::PlayerNotifycation, showNotification);
}

}  // namespace sv

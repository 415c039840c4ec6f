// The player panel on an outside player: the target switch, the polls that
// show its title, position and state, and the transport, seeks and options
// sent to it through the bridge.
#include <QCoreApplication>
#include <QThread>

#include <filesystem>

#include "lang/TextKeys.h"
#include "platform/gui/QtText.h"
#include "player/Ratings.h"
#include "player/gui/Player.h"
#include "player/gui/SendToPlayer.h"

namespace sv {

namespace {

// The pause an outside player gets to start a file again before it seeks.
constexpr int RestartSettleMs = 300;

// Every state other than playing and paused counts as stopped.
PlayerState StateOf(const RemoteStatus& status) {
    switch (status.state) {
        case RemoteStatus::State::Playing:
            return psPlaying;
        case RemoteStatus::State::Paused:
            return psPaused;
        default:
            return psStopped;
    }
}

// Anything but ptAIMP becomes Winamp, including ptBuiltIn, so a caller has to rule out the
// built-in player first, as PollTarget does.
RemotePlayer RemoteOf(PlayerTarget target) {
    return target == ptAIMP ? RemotePlayer::AIMP : RemotePlayer::Winamp;
}

}  // namespace

// Takes ownership and destroys any earlier bridge. The bridge may be null: the methods here test
// it before sending, and the panel is then updated without a player behind it.
void TPlayer::setBridge(std::unique_ptr<RemotePlayerBridge> bridge) {
    bridge_ = std::move(bridge);
}

// Slot 0 is Winamp and slot 1 AIMP. The result is what the last poll stored, not a fresh query,
// and the reference shows new values once another poll is stored.
const RemoteStatus& TPlayer::LastStatus(RemotePlayer player) const {
    return lastStatus_[player == RemotePlayer::AIMP ? 1 : 0];
}

std::string TPlayer::GetWinampPlayingFile() const {
    return LastStatus(RemotePlayer::Winamp).file;
}

std::string TPlayer::GetAIMPPlayingFile() const {
    return LastStatus(RemotePlayer::AIMP).file;
}

// Both outside players share one stored width, and the built-in player has its own.
void TPlayer::ApplyTargetVolume() {
    // The knob goes back where this target had it; the title keeps its text.
    SetPlayerVolume((target_ == ptBuiltIn ? BuiltInVolumeWidth : ExternalVolumeWidth) - 3, false);
}

// The built-in state is saved first, because the poll below may overwrite panelState_. Going from
// one outside player to the other leaves that saved state alone.
void TPlayer::SwitchToRemote(PlayerTarget target) {
    if (target_ == target)
        return;
    if (target_ == ptBuiltIn) {
        SavedBuiltInState = panelState_;
        BuiltInStateSaved = true;
    }
    // Set before the poll, since PollTarget reads it and ShowPoll drops answers for any other
    // target. Of the two timers, only the new target's keeps running.
    target_ = target;
    (target == ptWinamp ? TimerAIMP : TimerWinamp).stop();
    (target == ptWinamp ? TimerWinamp : TimerAIMP).start();
    emit targetChanged(target_);
    // Asks at once, so the panel does not have to wait for the first timer tick.
    PollTarget();
    UpdatePlayingRating(true);
    ApplyTargetVolume();
}

void TPlayer::pIntToWinampClick() {
    SwitchToRemote(ptWinamp);
}

void TPlayer::pIntToAIMPClick() {
    SwitchToRemote(ptAIMP);
}

// Puts back what the polls replaced on the panel: title, rating, state, volume and position.
// Changing target_ first makes ShowPoll ignore an answer still on its way.
void TPlayer::pIntToItselfClick() {
    if (target_ == ptBuiltIn)
        return;
    target_ = ptBuiltIn;
    TimerWinamp.stop();
    TimerAIMP.stop();
    emit targetChanged(target_);
    SetTitle(SavedPlayerTitle[ptBuiltIn]);
    UpdatePlayingRating(true);
    // With no state saved by SwitchToRemote, the panel falls back to stopped.
    if (!BuiltInStateSaved)
        SavedBuiltInState = psStopped;
    SetPanelState(SavedBuiltInState);
    ApplyTargetVolume();
    // A length of 0 means there is no track to measure, so the knob is sent to the start instead
    // of staying where the outside player had it.
    if (trackMax_ != 0)
        emit positionMoved(trackPosition_, trackMax_);
    else
        emit positionMoved(0, 0);
    ShowPlayerPosition(trackPosition_, trackMax_);
}

void TPlayer::imgTargetClick() {
    switch (target_) {
        case ptBuiltIn:
            pIntToWinampClick();
            break;
        case ptWinamp:
            pIntToAIMPClick();
            break;
        case ptAIMP:
            pIntToItselfClick();
            break;
    }
}

void TPlayer::TimerWinampTimer() {
    PollTarget();
}

void TPlayer::TimerAIMPTimer() {
    PollTarget();
}

void TPlayer::PollTarget() {
    if (target_ == ptBuiltIn)
        return;
    // Captured by value: the answer may come after another switch and must be stored under the
    // player that was asked.
    const PlayerTarget target = target_;
    if (!bridge_) {
        ShowPoll(target, RemoteStatus{});
        return;
    }
    bridge_->Poll(RemoteOf(target), [this, target](const RemoteStatus& status) { ShowPoll(target, status); });
}

void TPlayer::ShowPoll(PlayerTarget target, const RemoteStatus& status) {
    // Stored before the check below, so the asked player's last status stays current even when it
    // is no longer shown.
    lastStatus_[target == ptAIMP ? 1 : 0] = status;
    // An answer that arrives after the target was switched shows nothing.
    if (target != target_)
        return;
    if (status.running) {
        // While TimerPlayer runs, the title on the panel is left alone; the next poll after it
        // ends sets the title.
        if (!TimerPlayer.isActive()) {
            QString title = platform::toQString(status.title);
            SavedPlayerTitle[target] = title;
            SetTitle(title);
        }
        if (target == ptAIMP && title_.contains(QStringLiteral("Winamp")))
            SetTitle(QString(title_).replace(QStringLiteral("Winamp"), QStringLiteral("AIMP")));
        // Milliseconds become whole seconds, cut off and not rounded: 185900 gives 185.
        ExternalTrackLength = status.lengthMs / 1000;
        // While the user drags the position knob, a poll must not overwrite the time shown for the
        // drag.
        if (!PositionDragging)
            ShowPlayerPosition(status.positionMs / 1000, ExternalTrackLength);
        // The state is set only when it differs, not again at every poll.
        if (panelState_ != StateOf(status))
            SetPanelState(StateOf(status));
        UpdatePlayingRating(false);
        return;
    }
    // From here on the player is not running: length, position and state are reset, so nothing of
    // its last track stays on the panel.
    ExternalTrackLength = 0;
    ShowPlayerPosition(0, 0);
    emit positionMoved(0, 0);
    if (panelState_ != psStopped)
        SetPanelState(psStopped);
    if (!PlayingRatingFile.empty() && PlayingRatingStars != 0)
        ClearPlayingRating();
    const QString notRunning =
        platform::toQString(Text(target == ptWinamp ? texts::WinampNotRunning : texts::AimpNotRunning));
    // The saved title is replaced at once, but the visible one waits for TimerPlayer and is not
    // set again while it already has this text.
    SavedPlayerTitle[target] = notRunning;
    if (!TimerPlayer.isActive() && title_ != notRunning)
        SetTitle(notRunning);
}

// The panel shows playing before the answer comes. A running player gets the command and a poll
// that shows its real state; otherwise the player is started.
void TPlayer::RemotePlay() {
    const RemotePlayer player = ActiveRemote();
    SetPanelState(psPlaying);
    if (!bridge_)
        return;
    bridge_->QueryRunning(player, [this, player](bool running) {
        if (running) {
            bridge_->SendCommand(player, player == RemotePlayer::AIMP ? aimp::Play : winamp::Play);
            PollTarget();
            return;
        }
        // Not running: the player is started, after the question when its
        // program is missing.
        if (EnsurePlayerProgram(player, nullptr))
            LaunchDetached(PlayerProgram(player), {});
    });
}

// A toggle decided by the state on the panel: when paused it sends Play to resume, otherwise
// Pause. The new state is shown at once and the poll corrects it if the player did something else.
void TPlayer::RemotePause() {
    const RemotePlayer player = ActiveRemote();
    const bool aimpTarget = player == RemotePlayer::AIMP;
    if (panelState_ == psPaused) {
        if (bridge_)
            bridge_->SendCommand(player, aimpTarget ? aimp::Play : winamp::Play);
        SetPanelState(psPlaying);
    } else {
        if (bridge_)
            bridge_->SendCommand(player, aimpTarget ? aimp::Pause : winamp::Pause);
        SetPanelState(psPaused);
    }
    PollTarget();
}

void TPlayer::RemoteStop() {
    const RemotePlayer player = ActiveRemote();
    if (bridge_)
        bridge_->SendCommand(player, player == RemotePlayer::AIMP ? aimp::Stop : winamp::Stop);
    // The poll is asked for before the panel is reset, so an answer given at once with the old
    // position does not stay visible. The track length is still shown beside position 0.
    PollTarget();
    ShowPlayerPosition(0, ExternalTrackLength);
    emit positionMoved(0, 0);
    SetPanelState(psStopped);
}

void TPlayer::RemoteStep(bool backward) {
    const RemotePlayer player = ActiveRemote();
    const bool aimpTarget = player == RemotePlayer::AIMP;
    if (bridge_)
        bridge_->SendCommand(player, backward ? (aimpTarget ? aimp::PrevTrack : winamp::PrevTrack)
                                              : (aimpTarget ? aimp::NextTrack : winamp::NextTrack));
    PollTarget();
}

// Winamp has fixed five-second commands, so only the sign of seconds counts there. AIMP gets an
// absolute position based on the last poll: at 12000 ms, -5 gives 7000, and at 3000 ms it is held
// at 0.
void TPlayer::RemoteSeekStep(int seconds) {
    const RemotePlayer player = ActiveRemote();
    const RemoteStatus& status = LastStatus(player);
    if (bridge_) {
        if (player == RemotePlayer::Winamp)
            bridge_->SendCommand(player, seconds < 0 ? winamp::Back5Seconds : winamp::Forward5Seconds);
        else
            bridge_->SetValue(player, aimp::Position,
                              std::max<int64_t>(0, status.positionMs + seconds * 1000));
    }
    // The position read before the seek; the next poll shows the new one.
    ShowPlayerPosition(status.positionMs / 1000, status.lengthMs / 1000);
}

// For an outside player this is whole seconds from the last poll, and 0 when that poll found it
// not running.
int64_t TPlayer::TargetLength() const {
    return target_ == ptBuiltIn ? trackMax_ : ExternalTrackLength;
}

// The built-in track bar takes an int, so larger values are limited to its range. Outside players
// take milliseconds and no negative position: 90 becomes 90000 and -3 becomes 0.
void TPlayer::SeekTarget(int64_t seconds) {
    if (target_ == ptBuiltIn) {
        SeekTrackBar(static_cast<int>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX)));
        return;
    }
    const RemotePlayer player = ActiveRemote();
    if (bridge_)
        bridge_->SetValue(player, player == RemotePlayer::AIMP ? aimp::Position : winamp::SeekTo,
                          std::max<int64_t>(0, seconds) * 1000);
    PollTarget();
}

bool TPlayer::TargetShuffle() const {
    return target_ == ptBuiltIn ? shuffle_ : LastStatus(ActiveRemote()).shuffle;
}

bool TPlayer::TargetRepeat() const {
    return target_ == ptBuiltIn ? repeat_ : LastStatus(ActiveRemote()).repeat;
}

void TPlayer::pPlShuffleClick() {
    if (target_ == ptBuiltIn) {
        setShuffle(!shuffle_);
        return;
    }
    // The player's own setting is toggled from what it last said.
    const RemotePlayer player = ActiveRemote();
    const bool on = !LastStatus(player).shuffle;
    // The new value is stored without waiting for a poll, so the menu shows it when optionsChanged
    // is emitted and a quick second click switches it back.
    lastStatus_[player == RemotePlayer::AIMP ? 1 : 0].shuffle = on;
    if (bridge_)
        bridge_->SetValue(player, player == RemotePlayer::AIMP ? aimp::Shuffle : winamp::SetShuffle,
                          on ? 1 : 0);
    emit optionsChanged();
}

void TPlayer::pPlRepeatClick() {
    if (target_ == ptBuiltIn) {
        setRepeat(!repeat_);
        return;
    }
    const RemotePlayer player = ActiveRemote();
    const bool on = !LastStatus(player).repeat;
    // As with shuffle, the stored status is changed first, because TargetRepeat reads it when the
    // menu is refreshed.
    lastStatus_[player == RemotePlayer::AIMP ? 1 : 0].repeat = on;
    if (bridge_)
        bridge_->SetValue(player, player == RemotePlayer::AIMP ? aimp::Repeat : winamp::SetRepeat,
                          on ? 1 : 0);
    emit optionsChanged();
}

// Does nothing for AIMP, whose menu item is disabled when the popup opens.
void TPlayer::pPlFadeOutClick() {
    if (target_ == ptBuiltIn)
        pFadeOutClick();
    else if (target_ == ptWinamp && bridge_)
        bridge_->SendCommand(RemotePlayer::Winamp, winamp::FadeOutAndStop);
}

void TPlayer::pPlStopCurTrClick() {
    if (target_ == ptBuiltIn)
        setStopAfterCurrent(!stopAfterCurrent_);
    else if (target_ == ptWinamp && bridge_)
        bridge_->SendCommand(RemotePlayer::Winamp, winamp::StopAfterCurrent);
}

// The rating is written with the player stopped, then the track is started again and returned to
// its old position. A track that was paused is paused again.
void TPlayer::RatePlayingRemote(const std::string& file, int stars) {
    const RemotePlayer player = ActiveRemote();
    const bool aimpTarget = player == RemotePlayer::AIMP;
    const bool resume = panelState_ != psPaused;
    // Copied before the stop, because a later poll would replace the stored position.
    const int64_t positionMs = LastStatus(player).positionMs;
    if (bridge_)
        bridge_->SendCommand(player, aimpTarget ? aimp::Stop : winamp::Stop);
    WriteRatingOfFile(file, stars);
    ShowPlayingRating(file, true);
    if (!bridge_)
        return;
    bridge_->SendCommand(player, aimpTarget ? aimp::Play : winamp::Play);
    if (!resume)
        bridge_->SendCommand(player, aimpTarget ? aimp::Pause : winamp::Pause);
    // The player gets a moment to open the file again before it seeks; the
    // seek itself waits for no answer.
    QTimer::singleShot(aimpTarget ? RestartSettleMs : 0, this, [this, player, aimpTarget, positionMs] {
        // This runs from the event loop after the method has returned, so the bridge is tested
        // again. AIMP gets 300 ms and Winamp only the return to the event loop; the timer is
        // dropped if the TPlayer is destroyed first.
        if (bridge_)
            bridge_->SetValue(player, aimpTarget ? aimp::Position : winamp::SeekTo, positionMs);
    });
}

}  // namespace sv

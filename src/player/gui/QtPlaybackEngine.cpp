#include "player/gui/QtPlaybackEngine.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include "platform/gui/QtText.h"

namespace sv {

QtPlaybackEngine::QtPlaybackEngine(QObject* parent) : QObject(parent) {}

// The media back end starts with the first file, not with the main window:
// starting it connects to the sound server, which the program need not wait
// for until something plays.
QMediaPlayer& QtPlaybackEngine::player() {
    if (player_)
        return *player_;
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    output_->setVolume(static_cast<float>(volume_) / 10000.0f);
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            finished(Outcome::Ended);
        else if (status == QMediaPlayer::InvalidMedia)
            finished(Outcome::Failed);
        else if (status == QMediaPlayer::LoadedMedia && silent_)
            finished(Outcome::Unheard, "no audio output device (is a sound server running?)");
    });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString&) {
        if (error != QMediaPlayer::NoError)
            finished(Outcome::Failed);
    });
    devices_ = new QMediaDevices(this);
    connect(devices_, &QMediaDevices::audioOutputsChanged, this, [this] {
        if (active_ && QMediaDevices::audioOutputs().isEmpty())
            finished(Outcome::Unheard, "the audio output device is gone");
    });
    return *player_;
}

bool QtPlaybackEngine::HasOutputDevice() {
    player();
    // An output made while no device was there stays on none: it takes the
    // default device that has come since, such as a sound server started later.
    if (output_->device().isNull() || !QMediaDevices::audioOutputs().contains(output_->device()))
        output_->setDevice(QMediaDevices::defaultAudioOutput());
    return !output_->device().isNull();
}

QtPlaybackEngine::~QtPlaybackEngine() {
    listener_ = {};
    if (player_)
        player_->stop();
}

bool QtPlaybackEngine::available() const {
    return const_cast<QtPlaybackEngine*>(this)->player().isAvailable();
}

void QtPlaybackEngine::finished(Outcome outcome, const std::string& reason) {
    if (!active_)
        return;
    const int generation = generation_;
    if (outcome != Outcome::Ended)
        active_ = false;
    // Qt may report from inside setSource(); the player hears of it from the event loop.
    QTimer::singleShot(0, this, [this, generation, outcome, reason] {
        if (generation != generation_)
            return;
        if (outcome == Outcome::Unheard) {
            if (listener_.unheard)
                listener_.unheard(reason);
            return;
        }
        const auto& call = outcome == Outcome::Failed ? listener_.failed : listener_.ended;
        if (call)
            call();
    });
}

void QtPlaybackEngine::start(const std::string& path) {
    ++generation_;
    active_ = true;
    // Without a device the file is still loaded, so that one that cannot be
    // decoded fails as it would elsewhere; one that loads is reported unheard
    // rather than played in silence.
    silent_ = !HasOutputDevice();
    player().setSource(QUrl::fromLocalFile(platform::toQString(path)));
    if (!silent_)
        player().play();
}

void QtPlaybackEngine::play() {
    if (active_ && !silent_)
        player().play();
}

void QtPlaybackEngine::pause() {
    if (active_)
        player().pause();
}

void QtPlaybackEngine::close() {
    ++generation_;
    active_ = false;
    if (!player_)
        return;
    player_->stop();
    player_->setSource(QUrl());
}

int64_t QtPlaybackEngine::positionMs() const {
    return active_ ? player_->position() : 0;
}

int64_t QtPlaybackEngine::durationMs() const {
    return active_ ? player_->duration() : 0;
}

void QtPlaybackEngine::seekMs(int64_t position) {
    if (active_)
        player().setPosition(position);
}

void QtPlaybackEngine::setVolume(int volume) {
    volume_ = std::clamp(volume, 0, 10000);
    if (output_)
        output_->setVolume(static_cast<float>(volume_) / 10000.0f);
}

}  // namespace sv

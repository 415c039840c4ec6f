#include "player/gui/QtPlaybackEngine.h"

#include <QAudioOutput>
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
            finished(false);
        else if (status == QMediaPlayer::InvalidMedia)
            finished(true);
    });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString&) {
        if (error != QMediaPlayer::NoError)
            finished(true);
    });
    return *player_;
}

QtPlaybackEngine::~QtPlaybackEngine() {
    listener_ = {};
    if (player_)
        player_->stop();
}

bool QtPlaybackEngine::available() const {
    return const_cast<QtPlaybackEngine*>(this)->player().isAvailable();
}

void QtPlaybackEngine::finished(bool failed) {
    if (!active_)
        return;
    const int generation = generation_;
    if (failed)
        active_ = false;
    // Qt may report from inside setSource(); the player hears of it from the event loop.
    QTimer::singleShot(0, this, [this, generation, failed] {
        if (generation != generation_)
            return;
        const auto& call = failed ? listener_.failed : listener_.ended;
        if (call)
            call();
    });
}

void QtPlaybackEngine::start(const std::string& path) {
    ++generation_;
    active_ = true;
    player().setSource(QUrl::fromLocalFile(platform::toQString(path)));
    player().play();
}

void QtPlaybackEngine::play() {
    if (active_)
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

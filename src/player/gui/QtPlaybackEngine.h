#pragma once
// The built-in player's audio back end: QMediaPlayer with an audio output
// (GStreamer on Debian). A file it cannot decode fails like a missing one;
// without an audio output device (no sound server) a start is reported as
// unheard instead of playing in silence, and so is the loss of the last device
// while a file plays.
#include <QObject>

#include <memory>

#include "player/gui/PlaybackEngine.h"

class QAudioOutput;
class QMediaDevices;
class QMediaPlayer;

namespace sv {

class QtPlaybackEngine : public QObject, public PlaybackEngine {
    Q_OBJECT

  public:
    explicit QtPlaybackEngine(QObject* parent = nullptr);
    ~QtPlaybackEngine() override;

    // False where Qt has no media back end at all.
    bool available() const;

    void setListener(Listener listener) override { listener_ = std::move(listener); }
    void start(const std::string& path) override;
    void play() override;
    void pause() override;
    void close() override;
    bool active() const override { return active_; }
    int64_t positionMs() const override;
    int64_t durationMs() const override;
    void seekMs(int64_t position) override;
    void setVolume(int volume) override;
    int volume() const override { return volume_; }

  private:
    enum class Outcome { Ended, Failed, Unheard };
    void finished(Outcome outcome, const std::string& reason = {});
    QMediaPlayer& player();
    // The output on the system's default device; false when there is none.
    bool HasOutputDevice();

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    QMediaDevices* devices_ = nullptr;
    Listener listener_;
    bool active_ = false;
    // The active file was loaded with no device to play it on.
    bool silent_ = false;
    int volume_ = 10000;
    // Counts the files started, so a late report of an earlier one is dropped.
    int generation_ = 0;
};

}  // namespace sv

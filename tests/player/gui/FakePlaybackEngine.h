/*
 * Stands in for the playback back end by keeping its state in plain fields. The player drives it
 * through the overridden methods, while a test calls end, fail or unheard to send the matching
 * report to the listener, and sets position or duration by hand, in milliseconds.
 */
#pragma once
// A playback engine that plays nothing: tests end or fail the started file
// themselves and read what the player asked for.
#include <string>
#include <vector>

#include "player/gui/PlaybackEngine.h"

namespace sv {

class FakePlaybackEngine : public PlaybackEngine {
  public:
    void setListener(Listener listener) override { listener_ = std::move(listener); }
    void start(const std::string& path) override {
        started.push_back(path);
        active_ = true;
        playing = true;
        position = 0;
    }
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void close() override {
        active_ = false;
        playing = false;
    }
    bool active() const override { return active_; }
    int64_t positionMs() const override { return position; }
    int64_t durationMs() const override { return duration; }
    void seekMs(int64_t to) override { position = to; }
    void setVolume(int v) override { volume_ = v; }
    int volume() const override { return volume_; }

    // active_ stays true here, unlike in fail and unheard, so a test can see whether the player
    // itself closes the engine after the last track.
    void end() {
        if (listener_.ended)
            listener_.ended();
    }
    void fail() {
        active_ = false;
        if (listener_.failed)
            listener_.failed();
    }
    // As with no audio output device.
    void unheard(const std::string& reason) {
        active_ = false;
        if (listener_.unheard)
            listener_.unheard(reason);
    }

    std::vector<std::string> started;
    bool playing = false;
    int64_t position = 0;
    int64_t duration = 0;

  private:
    Listener listener_;
    bool active_ = false;
    // Full volume: the scale runs from 0 to 10000, not to 100.
    int volume_ = 10000;
};

}  // namespace sv

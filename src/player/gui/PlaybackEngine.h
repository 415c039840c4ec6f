#pragma once
// What the built-in player needs of an audio back end: one file at a time,
// started, paused, stopped, seeked and turned up or down. The program plays
// through Qt Multimedia (QtPlaybackEngine); tests drive a fake.
#include <cstdint>
#include <functional>
#include <string>

namespace sv {

class PlaybackEngine {
  public:
    // Called from the event loop, never from inside a call of the player, and
    // only for the file started last.
    struct Listener {
        std::function<void()> ended;   // the file played to its end
        std::function<void()> failed;  // the file cannot be opened or decoded
        // Nothing can be heard (no audio output device): the engine is
        // inactive again, and `reason` says why in words for the user.
        std::function<void(const std::string& reason)> unheard;
    };

    virtual ~PlaybackEngine() = default;

    virtual void setListener(Listener listener) = 0;
    // Loads the file and plays it from the start; the engine is then active.
    virtual void start(const std::string& path) = 0;
    // Resume and pause the active file.
    virtual void play() = 0;
    virtual void pause() = 0;
    // Stops and lets the file go: the engine is inactive.
    virtual void close() = 0;
    virtual bool active() const = 0;

    virtual int64_t positionMs() const = 0;
    // 0 while not known yet.
    virtual int64_t durationMs() const = 0;
    virtual void seekMs(int64_t position) = 0;

    // 0 to 10000, linear.
    virtual void setVolume(int volume) = 0;
    virtual int volume() const = 0;
};

}  // namespace sv

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTest>

#include <cstdint>
#include <string>

#include "TempTree.h"
#include "WaitFor.h"
#include "player/gui/QtPlaybackEngine.h"

namespace sv {
namespace {

// A mono 16-bit PCM WAVE file of `ms` milliseconds of a quiet square wave.
std::string WaveBytes(int ms) {
    const uint32_t rate = 8000;
    const uint32_t samples = rate * static_cast<uint32_t>(ms) / 1000;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        const int16_t value = (i / 20) % 2 ? 2000 : -2000;
        data.push_back(static_cast<char>(value & 0xFF));
        data.push_back(static_cast<char>((value >> 8) & 0xFF));
    }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) +
           data;
}

// Plays `path` through the real back end and waits for its end, its failure
// or the report that it cannot be heard.
struct Outcome {
    bool ended = false;
    bool failed = false;
    std::string unheard;  // the reason
};
Outcome Play(QtPlaybackEngine& engine, const std::string& path) {
    Outcome outcome;
    engine.setListener({.ended = [&] { outcome.ended = true; },
                        .failed = [&] { outcome.failed = true; },
                        .unheard = [&](const std::string& reason) { outcome.unheard = reason; }});
    engine.setVolume(0);
    engine.start(path);
    if (!test::WaitFor([&] { return outcome.ended || outcome.failed || !outcome.unheard.empty(); }))
        ADD_FAILURE() << path << " neither ended, failed nor was reported unheard within 20 s";
    engine.setListener({});
    return outcome;
}

// Without an audio output device (no sound server, as under the tests' usual
// environment) a file that loads is reported as unheard, never played in silence.
void ExpectEndedOrUnheard(const Outcome& outcome, const std::string& what) {
    if (QMediaDevices::audioOutputs().isEmpty()) {
        EXPECT_NE(outcome.unheard.find("no audio output device"), std::string::npos) << what;
        EXPECT_FALSE(outcome.ended) << what;
    } else {
        EXPECT_TRUE(outcome.ended) << what;
    }
    EXPECT_FALSE(outcome.failed) << what;
}

class RealPlayback : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!engine.available())
            GTEST_SKIP() << "Qt Multimedia has no media back end on this machine (GStreamer missing?)";
    }
    QtPlaybackEngine engine;
    TempTree tree{"real-playback"};
};

TEST_F(RealPlayback, AGeneratedWaveAndAnMp3PlayToTheirEndOrAreReportedUnheard) {
    ExpectEndedOrUnheard(Play(engine, tree.file("tone.wav", WaveBytes(600))),
                         "a WAVE file: is gstreamer1.0-plugins-good installed?");
    ExpectEndedOrUnheard(Play(engine, std::string(SV_TEST_FIXTURES) + "/mp3/mpeg1-cbr128.mp3"),
                         "an MP3 file: is the MP3 decoder of GStreamer installed?");
}

TEST_F(RealPlayback, AFileThatCannotBeDecodedFailsToStart) {
    EXPECT_TRUE(Play(engine, tree.file("noise.mp3", std::string(4096, '\x55'))).failed);
    EXPECT_TRUE(Play(engine, tree.path("missing.wav")).failed);
    EXPECT_FALSE(engine.active());
}

}  // namespace
}  // namespace sv

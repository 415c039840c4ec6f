#pragma once
// Synthetic stream headers of the formats without an encoder on this system,
// and of the corner cases no encoder writes.
#include <cstdint>
#include <string>

#include "FormatFixtures.h"

namespace sv::test {

std::string le16(uint16_t v);

struct WaveFormat {
    uint16_t formatTag = 1;
    uint16_t channels = 2;
    uint32_t sampleRate = 44100;
    uint16_t bitsPerSample = 16;
    uint16_t blockAlign = 4;
    uint32_t bytesPerSecond = 176400;
};
// "fmt " chunk of 16 bytes.
std::string waveFormatChunk(const WaveFormat& format);
// "RIFF" + size + "WAVE" around the chunks; the RIFF size covers them.
std::string riffWave(const std::string& chunks);
std::string riffChunk(const std::string& id, const std::string& data);

// Monkey's Audio: old header (before 3.98) and descriptor layout.
struct MonkeyOld {
    uint16_t version = 3970;
    uint16_t compression = 2000;
    uint16_t flags = 0;
    uint16_t channels = 2;
    uint32_t sampleRate = 44100;
    uint32_t totalFrames = 10;
    uint32_t finalFrameBlocks = 1000;
};
std::string monkeyOldHeader(const MonkeyOld& h);
struct MonkeyNew {
    uint16_t version = 3990;
    uint32_t descriptorBytes = 52;
    uint32_t headerBytes = 24;
    uint16_t compression = 2000;
    uint32_t blocksPerFrame = 294912;
    uint32_t finalFrameBlocks = 1000;
    uint32_t totalFrames = 10;
    uint16_t bits = 16;
    uint16_t channels = 2;
    uint32_t sampleRate = 44100;
};
std::string monkeyNewHeader(const MonkeyNew& h);

// WavPack 4 block header with the given flags and sample counts.
std::string wavPackV4Header(uint32_t flags, uint32_t totalSamples, uint32_t blockSize = 0);
// A whole WavPack 4 block: its header, `subBlocks` and 100 bytes of bitstream.
std::string wavPackV4Block(uint32_t flags, uint32_t totalSamples, uint32_t index, uint32_t samples,
                           const std::string& subBlocks = {});

// Musepack stream version 7 header; `frames` and `encoder` byte 27.
std::string musepackV7Header(uint32_t frames, uint8_t byte10 = 0x00, uint8_t encoder = 0);

// True Audio header.
std::string ttaHeader(uint16_t channels, uint16_t bits, uint32_t sampleRate, uint32_t samples);

// TwinVQ: the header chunk (COMM of 20 bytes, then `texts`), "DATA" and `audioBytes` of audio.
std::string twinVQFile(uint32_t bitRate, uint32_t rateCode, const std::string& texts, size_t audioBytes,
                       uint32_t channelMode = 1);
// One text chunk of a TwinVQ header ("NAME", "AUTH", "COMT", ...).
std::string twinChunk(const std::string& id, const std::string& text);

// CD track file (.cda) of the given number, disc serial and length in sectors.
std::string cdTrackFile(uint16_t track, uint32_t serial, uint32_t sectors);

}  // namespace sv::test

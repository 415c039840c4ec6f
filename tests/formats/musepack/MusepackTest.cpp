#include <gtest/gtest.h>

#include <cmath>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "StreamHeaders.h"
#include "formats/musepack/Musepack.h"

using namespace sv;
using namespace sv::test;

namespace {

TEST(Musepack, Version7WithTags) {
    // 100 frames at 44.1 kHz: 2.61 s.
    const std::string audio = musepackV7Header(100, 0xB0, 116) + std::string(40000 - 32, 'm');
    const std::string file = audio + id3v1Tag("t");
    TMPEGplus mpc;
    ASSERT_TRUE(mpc.ReadFromStream(MemoryByteSource(file)));
    EXPECT_TRUE(mpc.Valid);
    EXPECT_EQ(mpc.FGetStreamStreamVersionString(), "7.0");
    EXPECT_EQ(mpc.FGetProfile(), "Xtreme");
    EXPECT_EQ(mpc.Encoder, "1.16 Beta");
    EXPECT_EQ(mpc.SampleRate, 44100u);
    const uint16_t rate = mpc.FGetBitRate();
    EXPECT_EQ(rate, std::lround(40000 * 8 * 44.1 / 100 / 1152));  // the tag's 128 bytes left out
    EXPECT_EQ(mpc.FGetBitRate(), rate);
    EXPECT_NEAR(mpc.FGetDuration(), 100 * 1152 / 44100.0, 1e-9);

    const struct {
        uint8_t byte;
        const char* text;
    } encoders[] = {{120, "1.2 Release"}, {115, "1.15 --Alpha--"}, {0, ""}};
    for (const auto& e : encoders) {
        ASSERT_TRUE(mpc.ReadFromStream(MemoryByteSource(musepackV7Header(1, 0, e.byte))));
        EXPECT_EQ(mpc.Encoder, e.text);
    }
}

TEST(Musepack, ForeignAndShortFiles) {
    TMPEGplus mpc;
    EXPECT_FALSE(mpc.ReadFromStream(MemoryByteSource(musepackV7Header(1).substr(0, 31))));
    ASSERT_TRUE(mpc.ReadFromStream(MemoryByteSource("MPCK" + std::string(40, '\0'))));
    EXPECT_FALSE(mpc.Valid);
    ASSERT_TRUE(mpc.ReadFromStream(MemoryByteSource(musepackV7Header(0))));
    EXPECT_EQ(mpc.FGetBitRate(), 0);
    EXPECT_EQ(mpc.FGetDuration(), 0.0);
}

// Musepack stream version 8 built by hand, as no encoder is installed here: the
// size fields count the key and themselves, seven bits a byte.
std::string varSize(uint64_t value) {
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    return bytes;
}

std::string sv8Packet(const std::string& key, const std::string& body) {
    size_t fieldBytes = 1;
    while (varSize(2 + fieldBytes + body.size()).size() != fieldBytes) ++fieldBytes;
    return key + varSize(2 + fieldBytes + body.size()) + body;
}

struct Sv8Stream {
    uint64_t samples = 441576;
    uint64_t beginningSilence = 576;
    uint8_t rateIndex = 0;
    uint8_t channels = 2;
    bool midSide = true;
    size_t totalBytes = 160000;  // magic to stream end
};

std::string sv8File(const Sv8Stream& s) {
    const std::string header = std::string(4, '\0') + '\x08' + varSize(s.samples) +
                               varSize(s.beginningSilence) + static_cast<char>(s.rateIndex << 5 | 26) +
                               static_cast<char>((s.channels - 1) << 4 | (s.midSide ? 0x08 : 0) | 1);
    const std::string front = "MPCK" + sv8Packet("RG", std::string(9, '\x01')) + sv8Packet("SH", header) +
                              sv8Packet("EI", "\xA0\x01\x13\x00") + sv8Packet("SO", varSize(40));
    const std::string end = sv8Packet("SE", "");
    const size_t audioBody = s.totalBytes - front.size() - end.size() - 5;
    std::string audio = sv8Packet("AP", std::string(audioBody, 'a'));
    if (front.size() + audio.size() + end.size() != s.totalBytes)
        audio = sv8Packet(
            "AP", std::string(audioBody + s.totalBytes - front.size() - audio.size() - end.size(), 'a'));
    return front + audio + end;
}

TEST(Musepack, Version8StreamHeader) {
    const struct {
        Sv8Stream stream;
        uint32_t sampleRate;
        double seconds;
        uint16_t kbits;
        const char* mode;
    } cases[] = {
        {{}, 44100, 10.0, 128, "Joint Stereo"},
        {{4800000, 0, 1, 2, false, 2400000}, 48000, 100.0, 192, "Stereo"},
        {{1411200, 0, 3, 1, false, 20000}, 32000, 44.1, 4, "Unknown"},
    };
    for (const auto& c : cases) {
        const std::string file = sv8File(c.stream);
        ASSERT_EQ(file.size(), c.stream.totalBytes);
        TMPEGplus mpc;
        ASSERT_TRUE(mpc.ReadFromStream(MemoryByteSource(file + id3v1Tag("t"))));
        EXPECT_TRUE(mpc.Valid);
        EXPECT_EQ(mpc.FGetStreamStreamVersionString(), "8.0");
        EXPECT_EQ(mpc.SampleRate, c.sampleRate);
        EXPECT_NEAR(mpc.FGetDuration(), c.seconds, 1e-9);
        EXPECT_EQ(mpc.FGetBitRate(), c.kbits) << "the tag's bytes left out";
        EXPECT_EQ(mpc.FGetChannelMode(), c.mode);
    }
}

TEST(Musepack, Version8ThroughTheRecordsBehindAnID3v2Tag) {
    const TempDir dir;
    const std::string tag = id3v2Tag(3, {{"TIT2", std::string("\0Eight", 6)}}, 2048);
    const std::string path = dir.write("sv8.MPC", tag + sv8File({}) + apeTag({{"Title", "ape"}}));
    const auto [tags, info] = test::ReadShownFile(path);
    EXPECT_EQ(tags.Title, "Eight");
    EXPECT_EQ(info.SampleRate, "44100");
    EXPECT_EQ(info.BitRate, "128");
    EXPECT_EQ(info.Duration, "0:10");
}

TEST(Musepack, Version8DamagedPackets) {
    const std::string good = sv8File({});
    const size_t sh = good.find("SH");
    std::string sizePastEnd = good.substr(0, sh + 2) + "\xFF\xFF\x7F";
    std::string audioFirst = "MPCK" + sv8Packet("AP", std::string(100, 'a')) + good.substr(4);
    std::string noKey = "MPCK" +
                        std::string(
                            "r\x05"
                            "abc") +
                        good.substr(4);
    std::string oldVersion = good;
    oldVersion[sh + 3 + 4] = 7;
    std::string sizeBelowItsKey = good.substr(0, sh + 2) + "\x01" + good.substr(sh + 3);
    std::string endlessSize = good.substr(0, sh + 2) + std::string(20, '\xFF');
    for (const std::string& bytes :
         {sizePastEnd, audioFirst, noKey, oldVersion, sizeBelowItsKey, endlessSize}) {
        TMPEGplus mpc;
        ASSERT_TRUE(mpc.ReadFromStream(MemoryByteSource(bytes + std::string(40, '\0'))));
        EXPECT_FALSE(mpc.Valid);
        EXPECT_EQ(mpc.FGetDuration(), 0.0);
        EXPECT_EQ(mpc.FGetBitRate(), 0);
    }
}

// Files of the stream-version-8 encoder, against what ffprobe reports for them.
// ffprobe times such a file by the start of its last audio packet (4^n frames of
// 1152 samples), so its duration falls short of the sample count in the stream
// header by less than one packet, and its bit rate is the whole file (tags
// included) over that shorter time. The program divides the audio bytes (the
// file less its tags) by its own duration: both count the same bits, except the
// 32-byte header of the APE tag, which the tag's size leaves out.
TEST(Musepack, Version8EncoderFiles) {
    const struct {
        const char* file;
        double ffprobeSeconds;
        double ffprobeKbits;
        uint32_t sampleRate;
        const char* mode;  // ffprobe: 2 channels (mid-side), 1 channel (no mode text for mono)
        uint32_t framesPerPacket;
        uint32_t tagBytes;  // the APE tag mpcenc appends: items and footer, 32-byte header not counted
        const char* title;
        const char* shown;
    } cases[] = {
        {"sv8-44k-stereo-ape.mpc", 1.175510, 39.860, 44100, "Joint Stereo", 1, 73, "Eight", "0:01"},
        {"sv8-48k-mono.mpc", 1.536000, 36.067, 48000, "Unknown", 64, 0, "", "0:02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(SV_TEST_FIXTURES "/ffmpeg-mpcenc/") + c.file;
        TMPEGplus mpc;
        ASSERT_TRUE(mpc.ReadFromFile(path));
        EXPECT_TRUE(mpc.Valid);
        EXPECT_FALSE(mpc.FIsCorrupted());
        EXPECT_EQ(mpc.FGetStreamStreamVersionString(), "8.0");
        EXPECT_EQ(mpc.SampleRate, c.sampleRate);
        EXPECT_EQ(mpc.FGetChannelMode(), c.mode);

        const double seconds = mpc.FGetDuration();
        const double packetSeconds = c.framesPerPacket * 1152.0 / c.sampleRate;
        EXPECT_GE(seconds, c.ffprobeSeconds);
        EXPECT_LT(seconds - c.ffprobeSeconds, packetSeconds);
        const double audioKbits = c.ffprobeKbits * c.ffprobeSeconds - c.tagBytes * 8 / 1000.0;
        EXPECT_NEAR(mpc.FGetBitRate() * seconds, audioKbits, 0.5 * seconds + 0.01)
            << "the whole kbit/s the program shows";

        const auto [tags, info] = test::ReadShownFile(path);
        EXPECT_EQ(info.SampleRate, std::to_string(c.sampleRate));
        EXPECT_EQ(info.BitRate, std::to_string(mpc.FGetBitRate()));
        EXPECT_EQ(info.Duration, c.shown);
        EXPECT_EQ(info.Duration, DurationText(c.ffprobeSeconds));
        EXPECT_EQ(tags.Title, c.title);
    }
}

}  // namespace

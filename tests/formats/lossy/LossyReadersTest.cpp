#include <gtest/gtest.h>

#include <cmath>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "StreamHeaders.h"
#include "formats/lossy/Aacfile.h"
#include "formats/lossy/Ac3.h"
#include "formats/lossy/Musepack.h"
#include "formats/lossy/Twinvq.h"
#include "platform/SafeFile.h"

using namespace sv;
using namespace sv::test;

namespace {

TEST(TwinVQ, PropertiesAndTextChunks) {
    const std::string longComment(300, 'c');
    const std::string file =
        twinVQFile(20, 22,
                   twinChunk("COMT", longComment) + twinChunk("NAME", std::string("  Title\0", 8)) +
                       twinChunk("AUTH", "Author"),
                   25000);
    TTwinVQ vqf;
    ASSERT_TRUE(vqf.ReadFromStream(MemoryByteSource(file)));
    EXPECT_TRUE(vqf.Valid);
    EXPECT_EQ(vqf.FGetChannelMode(), "Stereo");
    EXPECT_EQ(vqf.SampleRate, 22050);
    EXPECT_EQ(vqf.BitRate, 20);
    EXPECT_EQ(vqf.Comment, longComment.substr(0, 250));
    EXPECT_EQ(vqf.Title, "Title");
    EXPECT_EQ(vqf.Author, "Author");
    // (size - header size - 20) / 125 / kbit/s: the audio and the "DATA" id, about 10 s.
    EXPECT_NEAR(vqf.Duration, 10.0, 0.01);
    EXPECT_FALSE(vqf.FIsCorrupted());

    const struct { uint32_t code, rate; } rates[] = {{11, 11025}, {16, 16000}, {44, 44100}, {8, 8000}};
    for (const auto& r : rates) {
        ASSERT_TRUE(vqf.ReadFromStream(MemoryByteSource(twinVQFile(20, r.code, "", 100))));
        EXPECT_EQ(vqf.SampleRate, r.rate);
    }
}

TEST(TwinVQ, UnusableAndHostileFiles) {
    TTwinVQ vqf;
    EXPECT_FALSE(vqf.ReadFromStream(MemoryByteSource(twinVQFile(0, 44, "", 100))));
    EXPECT_FALSE(vqf.Valid);
    EXPECT_FALSE(vqf.ReadFromStream(MemoryByteSource(twinVQFile(20, 44, "", 0).substr(0, 39))));
    ASSERT_TRUE(vqf.ReadFromStream(MemoryByteSource("RIFF" + std::string(60, '\0'))));
    EXPECT_FALSE(vqf.Valid);

    // A chunk claiming 4 GB ends the walk at the file's end; empty chunks stop at a bound.
    std::string endless;
    for (int i = 0; i < 5000; ++i) endless += twinChunk("NAME", "");
    ASSERT_TRUE(
        vqf.ReadFromStream(MemoryByteSource(twinVQFile(20, 44, twinChunk("COMT", "x") + endless, 0))));
    EXPECT_EQ(vqf.Comment, "x");
    std::string huge = twinVQFile(20, 44, "NAME" + be32(0xFFFFFFFF) + "Title", 0);
    ASSERT_TRUE(vqf.ReadFromStream(MemoryByteSource(huge)));
    EXPECT_EQ(vqf.Title.rfind("Title", 0), 0u);
}

// Bit fields, high bit first, packed into bytes.
class BitPacker {
  public:
    BitPacker& put(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) bits_ += ((value >> i) & 1) ? '1' : '0';
        return *this;
    }
    std::string bytes() const {
        std::string out((bits_.size() + 7) / 8, '\0');
        for (size_t i = 0; i < bits_.size(); ++i)
            if (bits_[i] == '1')
                out[i / 8] = static_cast<char>(out[i / 8] | (0x80 >> (i % 8)));
        return out;
    }

  private:
    std::string bits_;
};

// One ADTS frame of `length` bytes: LC, 44.1 kHz, stereo; MPEG-4 unless `mpeg2`.
// `emphasis` writes the two bits that early MPEG-4 headers had before the length.
std::string adtsFrame(uint32_t length, bool vbr, bool mpeg2 = false, bool emphasis = false) {
    BitPacker header;
    header.put(0xFFF, 12).put(mpeg2, 1).put(0, 2).put(1, 1).put(1, 2).put(4, 4).put(0, 1).put(2, 3);
    header.put(0, 2);
    if (emphasis)
        header.put(0, 2);
    header.put(0, 2).put(length, 13).put(vbr ? 0x7FF : 0x100, 11).put(0, 2);
    const std::string bytes = header.bytes();
    return bytes + std::string(length > bytes.size() ? length - bytes.size() : 0, '\0');
}

TEST(AACFile, EncoderFile) {
    TAACfile aac;
    ASSERT_TRUE(aac.ReadFromFile(SV_TEST_FIXTURES "/formats2/adts-lc.aac"));
    EXPECT_TRUE(aac.FIsValid());
    EXPECT_EQ(aac.FGetHeaderType(), "ADTS");
    EXPECT_EQ(aac.FGetMPEGVersion(), "MPEG-4");
    EXPECT_EQ(aac.FGetProfile(), "AAC LC");
    EXPECT_EQ(aac.FGetBitRateType(), "VBR");
    EXPECT_EQ(aac.SampleRate, 22050u);
    EXPECT_EQ(aac.Channels, 1);
    EXPECT_NEAR(aac.BitRate / 1000.0, 33.4, 1.0);
    EXPECT_NEAR(aac.FGetDuration(), 2.09, 0.1);
}

TEST(AACFile, FrameWalk) {
    TAACfile aac;
    // CBR: the first frame decides.
    std::string cbr;
    for (int i = 0; i < 10; ++i) cbr += adtsFrame(400, false);
    ASSERT_TRUE(aac.ReadFromStream(MemoryByteSource(cbr)));
    EXPECT_EQ(aac.TotalFrames, 1u);
    EXPECT_EQ(aac.BitRate, static_cast<uint32_t>(std::lround(44100 * (400 * 8.0 / 1024))));

    // VBR with a trailing ID3v1 tag: the tag's place counts as one more frame.
    std::string vbr;
    for (int i = 0; i < 10; ++i) vbr += adtsFrame(300 + i, true);
    ASSERT_TRUE(aac.ReadFromStream(MemoryByteSource(vbr + id3v1Tag("t"))));
    EXPECT_EQ(aac.TotalFrames, 11u);
    EXPECT_EQ(aac.FGetBitRateType(), "VBR");

    // MPEG-2 frames, and early MPEG-4 frames with two emphasis bits before the length.
    ASSERT_TRUE(
        aac.ReadFromStream(MemoryByteSource(adtsFrame(400, false, true) + adtsFrame(400, false, true))));
    EXPECT_EQ(aac.FGetMPEGVersion(), "MPEG-2");
    EXPECT_EQ(aac.TotalFrames, 1u);
    const std::string early = adtsFrame(400, true, false, true);
    ASSERT_TRUE(aac.ReadFromStream(MemoryByteSource(early + adtsFrame(400, false, false, true))));
    EXPECT_EQ(aac.TotalFrames, 2u);
    EXPECT_EQ(aac.BitRate, static_cast<uint32_t>(std::lround(44100 * (800 * 8.0 / 1024 / 2))));
}

TEST(AACFile, ZeroLengthFramesAndUnknownStarts) {
    TAACfile aac;
    ASSERT_TRUE(aac.ReadFromStream(MemoryByteSource(adtsFrame(0, true) + std::string(5000, '\0'))));
    EXPECT_EQ(aac.BitRate, 0u);
    EXPECT_FALSE(aac.FIsValid());
    EXPECT_EQ(aac.FGetDuration(), 0.0);

    ASSERT_TRUE(aac.ReadFromStream(MemoryByteSource(std::string("\xFF\x00", 2) + std::string(100, '\0'))));
    EXPECT_EQ(aac.FGetHeaderType(), "Unknown");
    EXPECT_FALSE(aac.ReadFromStream(MemoryByteSource("ADIF")));  // too short for its tags
}

TEST(AACFile, AdifHeader) {
    // No copyright id, CBR 128000 bit/s, one program config element: LC, 48 kHz
    // (index 3), two front elements.
    BitPacker adif;
    adif.put(0, 3);                            // copyright id present, original, home
    adif.put(0, 1).put(128000, 23).put(0, 4);  // CBR, bit rate, one program config element
    adif.put(0, 20);                           // buffer fullness
    adif.put(0, 4).put(1, 2).put(3, 4).put(2, 4).put(0, 4).put(0, 4).put(0, 2);
    const std::string bytes = "ADIF" + adif.bytes() + std::string(200, '\0');
    TAACfile aac;
    ASSERT_TRUE(aac.ReadFromStream(MemoryByteSource(bytes)));
    EXPECT_EQ(aac.FGetHeaderType(), "ADIF");
    EXPECT_EQ(aac.BitRate, 128000u);
    EXPECT_EQ(aac.SampleRate, 48000u);
    EXPECT_EQ(aac.FGetProfile(), "AAC LC");
    EXPECT_EQ(aac.Channels, 2);
}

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
        const std::string path = std::string(SV_TEST_FIXTURES "/formats2/") + c.file;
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

TEST(AC3, EncoderFile) {
    TAC3 ac3;
    ASSERT_TRUE(ac3.ReadFromFile(SV_TEST_FIXTURES "/formats2/stereo-64k.ac3"));
    EXPECT_EQ(ac3.SampleRate, 48000u);
    EXPECT_EQ(ac3.BitRate, 64);
    EXPECT_EQ(ac3.Channels, 2);
    EXPECT_NEAR(ac3.Duration, 2.016, 0.001);
}

// Tags appended by other programs (an APE tag with its header, an ID3v1 tag
// after it) lengthen the file but not the stream; a damaged tag counts as stream.
TEST(AC3, TagsAtTheEndAreNotPlayed) {
    const std::string stream = platform::readWholeFile(SV_TEST_FIXTURES "/formats2/stereo-64k.ac3");
    const std::string cover(300000, 'c');
    const std::string damaged = apeTag({{"Title", "T"}}).substr(32);  // footer claims a header that is gone
    const struct {
        const char* name;
        std::string tail;
        bool counted;
    } cases[] = {
        {"APE tag", apeTag({{"Title", "T"}, {"Cover Art (Front)", cover}}), false},
        {"APE and ID3v1", apeTag({{"Title", "T"}}) + id3v1Tag("T"), false},
        {"ID3v1", id3v1Tag("T"), false},
        {"damaged APE tag", damaged, true},
    };
    for (const auto& c : cases) {
        TAC3 ac3;
        ASSERT_TRUE(ac3.ReadFromStream(MemoryByteSource(stream + c.tail))) << c.name;
        const double expected = (stream.size() + (c.counted ? c.tail.size() : 0)) * 8.0 / 1000 / 64;
        EXPECT_DOUBLE_EQ(ac3.Duration, expected) << c.name;
    }
}

TEST(AC3, RatesFromTheFirstHeader) {
    std::string bytes = std::string("\x0B\x77\x00\x00\x1E\x00\x40", 7);
    bytes.resize(2800000, '\0');
    TAC3 ac3;
    ASSERT_TRUE(ac3.ReadFromStream(MemoryByteSource(bytes)));
    EXPECT_EQ(ac3.SampleRate, 48000u);
    EXPECT_EQ(ac3.BitRate, 448);
    EXPECT_DOUBLE_EQ(ac3.Duration, 50.0);

    // Frame-size codes 38 to 63 are reserved: no rate, no duration.
    for (uint8_t code : {38, 50, 63}) {
        bytes[4] = static_cast<char>(code);
        EXPECT_FALSE(ac3.ReadFromStream(MemoryByteSource(bytes.substr(0, 100)))) << int(code);
        EXPECT_FALSE(ac3.Valid);
        EXPECT_EQ(ac3.Duration, 0.0);
    }
    EXPECT_FALSE(ac3.ReadFromStream(MemoryByteSource(std::string("\x0B\x77\x00", 3))));
    EXPECT_FALSE(ac3.ReadFromStream(MemoryByteSource(std::string("\x0B\x78\x00\x00\x1E\x00\x40", 7))));
}

}  // namespace

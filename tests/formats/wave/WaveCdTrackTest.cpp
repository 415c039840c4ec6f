/*
 * Checks two readers: TWAVfile on WAVE headers, and TCDAtrack on CD track files with their titles
 * from cdplayer.ini. WAVE files are mostly built in memory chunk by chunk, then damaged or given
 * odd values to see which of them still yield a duration. CD tracks need real files, so their
 * tests share a fixture with a temporary folder. In both readers a read that returns true may
 * still leave Valid false: the bytes were there, but they do not describe a usable file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "ReadTags.h"
#include "ScopedEnv.h"
#include "StreamHeaders.h"
#include "formats/wave/CdaTrack.h"
#include "formats/wave/WavFile.h"

using namespace sv;
using namespace sv::test;

namespace {

// Expects the read itself to succeed and leaves Valid to the caller, since several cases below are
// read in full and still not valid.
TWAVfile readWave(const std::string& bytes) {
    TWAVfile wav;
    EXPECT_TRUE(wav.ReadFromStream(MemoryByteSource(bytes)));
    return wav;
}

TEST(WaveFile, EncoderFileWithListChunkBeforeData) {
    TWAVfile wav;
    ASSERT_TRUE(wav.ReadFromFile(SV_TEST_FIXTURES "/ffmpeg-mpcenc/list-chunk.wav"));
    EXPECT_TRUE(wav.Valid);
    EXPECT_EQ(wav.FGetFormat(), "Windows PCM");
    EXPECT_EQ(wav.FGetChannelMode(), "Mono");
    EXPECT_EQ(wav.SampleRate, 8000u);
    EXPECT_EQ(wav.SampleNumber, 16000u);  // from the data chunk, not from the LIST chunk
    EXPECT_DOUBLE_EQ(wav.FGetDuration(), 2.0);
    EXPECT_DOUBLE_EQ(wav.BitRate, 64.0);
}

TEST(WaveFile, CanonicalHeaderAndChunksBetweenFormatAndData) {
    const std::string format = waveFormatChunk({});
    // One second of 16-bit stereo at 44100 Hz: 4 bytes a sample frame make 176400 bytes, and
    // 176400 * 8 / 1000 is the 1411.2 kbit/s expected below.
    const std::string samples(44100 * 4, '\x01');

    const TWAVfile plain = readWave(riffWave(format + riffChunk("data", samples)));
    EXPECT_EQ(plain.HeaderSize, 44u);
    EXPECT_EQ(plain.SampleNumber, 44100u);
    EXPECT_DOUBLE_EQ(plain.BitRate, 1411.2);
    EXPECT_DOUBLE_EQ(plain.FGetDuration(), 1.0);

    // A fact chunk and an odd-sized LIST chunk (with its pad byte) before the data.
    const TWAVfile walked = readWave(riffWave(format + riffChunk("fact", le32(44100)) +
                                              riffChunk("LIST", "INFOx") + riffChunk("data", samples)));
    EXPECT_EQ(walked.SampleNumber, 44100u);
    // The fact chunk adds 8 + 4 = 12 bytes. The LIST chunk adds 8 + 5 and a pad byte, 14; without
    // the pad byte the walk would miss the data chunk.
    EXPECT_EQ(walked.HeaderSize, 44u + 12 + 14);
    EXPECT_DOUBLE_EQ(walked.FGetDuration(), 1.0);
}

// Compressed data (IMA ADPCM: 505 samples in a block of 256 bytes) counts its
// samples in the "fact" chunk; without one, its bytes at the bytes a second.
TEST(WaveFile, CompressedDataIsTimedByItsFactChunk) {
    WaveFormat adpcm;
    adpcm.formatTag = 0x11;
    adpcm.channels = 1;
    adpcm.sampleRate = 8000;
    adpcm.bitsPerSample = 4;
    adpcm.blockAlign = 256;
    adpcm.bytesPerSecond = 4055;
    // Sixteen blocks of 505 samples are the 8080 that the fact chunk states, and 8080 / 8000 Hz is
    // 1.01 s. Without that chunk the estimate is 4096 / 4055, about 1.0101 s.
    const std::string data = riffChunk("data", std::string(16 * 256, 'a'));
    const TWAVfile withFact =
        readWave(riffWave(waveFormatChunk(adpcm) + riffChunk("fact", le32(8080)) + data));
    EXPECT_EQ(withFact.SampleNumber, 8080u);
    EXPECT_DOUBLE_EQ(withFact.FGetDuration(), 1.01);
    const TWAVfile withoutFact = readWave(riffWave(waveFormatChunk(adpcm) + data));
    EXPECT_NEAR(withoutFact.FGetDuration(), 16 * 256 / 4055.0, 1e-9);
}

TEST(WaveFile, SizesClaimingMoreThanTheFileCountOnlyTheBytesPresent) {
    // A streamed file leaves both sizes at their maximum.
    std::string bytes = riffWave(waveFormatChunk({}) + riffChunk("data", std::string(88200, '\x01')));
    // Offset 4 holds the size of the RIFF form. Offset 40 holds the size of the data chunk: 12
    // bytes of RIFF header, 24 of format chunk and 4 of chunk id come before it. The 88200 bytes
    // really present are half a second at 176400 bytes a second.
    bytes.replace(4, 4, le32(0xFFFFFFFF));
    bytes.replace(40, 4, le32(0xFFFFFFFF));
    const TWAVfile wav = readWave(bytes);
    EXPECT_EQ(wav.FileSize, bytes.size());
    EXPECT_DOUBLE_EQ(wav.FGetDuration(), 0.5);
}

TEST(WaveFile, FormatNamesAndMpegPayload) {
    WaveFormat mpeg;
    mpeg.formatTag = WaveFormatMPEGLayer3;
    mpeg.blockAlign = 1;
    EXPECT_EQ(readWave(riffWave(waveFormatChunk(mpeg))).FGetFormat(), "MPEG Layer III");
    // A format tag without a known name gives an empty text, not a failed read.
    mpeg.formatTag = 3;
    EXPECT_EQ(readWave(riffWave(waveFormatChunk(mpeg))).FGetFormat(), "");
}

TEST(WaveFile, UnusableAndForeignHeaders) {
    WaveFormat zeroAlign;
    zeroAlign.blockAlign = 0;
    TWAVfile wav;
    // A block size of 0 makes the read itself fail, unlike the missing channels further down,
    // which only leave Valid false.
    EXPECT_FALSE(wav.ReadFromStream(MemoryByteSource(riffWave(waveFormatChunk(zeroAlign)))));
    EXPECT_FALSE(wav.Valid);

    // Rates of 0 give no duration, never a NaN or an infinity.
    WaveFormat zeroRates;
    zeroRates.sampleRate = 0;
    zeroRates.bytesPerSecond = 0;
    const TWAVfile silent = readWave(riffWave(waveFormatChunk(zeroRates) + riffChunk("data", "abcd")));
    EXPECT_TRUE(silent.Valid);
    EXPECT_EQ(silent.FGetDuration(), 0.0);
    EXPECT_TRUE(std::isfinite(silent.FGetRatio()));

    WaveFormat noChannels;
    noChannels.channels = 0;
    EXPECT_FALSE(readWave(riffWave(waveFormatChunk(noChannels))).Valid);
    // The length 16 keeps the zero bytes inside the literal. The padding makes the file long
    // enough to read, so it is the AVI form type that is refused.
    EXPECT_FALSE(readWave(std::string("RIFF\0\0\0\0AVI LIST", 16) + std::string(30, '\0')).Valid);

    const std::string whole = riffWave(waveFormatChunk({}) + riffChunk("data", "abcd"));
    // Eleven bytes are one short of the RIFF header, so the read fails; with 30 bytes the header
    // is whole and the result is merely not valid.
    EXPECT_FALSE(wav.ReadFromStream(MemoryByteSource(whole.substr(0, 11))));
    EXPECT_FALSE(readWave(whole.substr(0, 30)).Valid);  // the format chunk is cut short
}

class CdTrack : public ::testing::Test {
  protected:
    // Declared before ini, whose initializer needs the folder's path; members are initialized in
    // the order they are declared.
    TempDir dir;
    std::string ini = (dir.path() / "cdplayer.ini").string();
};

// The disc's serial number in hexadecimal names the section, and the track number is the key of
// its title. The [0] section comes first to show that the reader does not just take the first
// artist it meets.
TEST_F(CdTrack, TitlesComeFromTheDiscSection) {
    dir.write("cdplayer.ini",
              "[0]\r\nartist=Nobody\r\n[A1B2C3D4]\r\nartist=The Band\r\ntitle=First Album\r\n"
              "3=Third Song\r\n");
    TCDAtrack track(ini);
    ASSERT_TRUE(track.ReadFromFile(dir.write("Track03.cda", cdTrackFile(3, 0xA1B2C3D4, 16500))));
    EXPECT_TRUE(track.Valid);
    EXPECT_EQ(track.Artist, "The Band");
    EXPECT_EQ(track.Album, "First Album");
    EXPECT_EQ(track.Title, "Third Song");
    EXPECT_EQ(track.Track, 3);
    // A CD has 75 frames a second, so 16500 frames last 220 s.
    EXPECT_DOUBLE_EQ(track.Duration, 220.0);
    EXPECT_DOUBLE_EQ(track.Position, 10.0);

    // The section name has at least two digits.
    dir.write("cdplayer.ini", "[0A]\r\nartist=Short Serial\r\n");
    // The same track object must see the rewritten settings, so they cannot be kept from the first
    // read. Serial 0x0A is looked up as "0A", not "A".
    ASSERT_TRUE(track.ReadFromFile(dir.write("Track01.cda", cdTrackFile(1, 0x0A, 75))));
    EXPECT_EQ(track.Artist, "Short Serial");
}

TEST_F(CdTrack, UnknownDiscMissingSettingsAndForeignFiles) {
    dir.write("cdplayer.ini", "[FFFF]\r\nartist=Other\r\n");
    const std::string file = dir.write("Track02.cda", cdTrackFile(2, 0x1234, 7500));
    TCDAtrack track(ini);
    ASSERT_TRUE(track.ReadFromFile(file));
    EXPECT_TRUE(track.Valid);
    // Joined so that one comparison shows all three texts are empty.
    EXPECT_EQ(track.Artist + track.Album + track.Title, "");

    TCDAtrack noSettings((dir.path() / "missing.ini").string());
    ASSERT_TRUE(noSettings.ReadFromFile(file));
    EXPECT_TRUE(noSettings.Valid);
    EXPECT_DOUBLE_EQ(noSettings.Duration, 100.0);

    EXPECT_FALSE(track.ReadFromFile(dir.write("short.cda", cdTrackFile(2, 1, 1).substr(0, 40))));
    // The eight zero bytes bring the 36 bytes of RIFF and format headers to 44. That is enough for
    // the read to succeed, so the foreign form shows in Valid alone.
    ASSERT_TRUE(
        track.ReadFromFile(dir.write("wave.cda", riffWave(waveFormatChunk({})) + std::string(8, '\0'))));
    EXPECT_FALSE(track.Valid);
}

TEST_F(CdTrack, RowOfATrackComesFromTheDataFolder) {
    TempDir data;
    // Has to be set before the file is read, because this path gives no settings file and the
    // lookup goes through the data folder.
    const ScopedEnv dataHome("XDG_DATA_HOME", data.path().string());
    std::filesystem::create_directories(data.path() / "Sonvela");
    data.write("Sonvela/cdplayer.ini", "[BEEF]\r\nartist=Row Artist\r\ntitle=Row Album\r\n5=Row Title\r\n");
    const auto [tags, info] = test::ReadShownFile(dir.write("Track05.cda", cdTrackFile(5, 0xBEEF, 16500)));
    EXPECT_EQ(tags.Artist, "Row Artist");
    EXPECT_EQ(tags.Album, "Row Album");
    EXPECT_EQ(tags.Title, "Row Title");
    EXPECT_EQ(tags.Track, "5");
    EXPECT_EQ(TagKindText(tags.TagKind), "CDA");
    EXPECT_EQ(info.BitRate, "1411");
    EXPECT_EQ(info.SampleRate, "44100");
    // 16500 / 75 = 220 s, shown as 3:40.
    EXPECT_EQ(info.Duration, "3:40");
    EXPECT_EQ(info.SizeMB, 0.0f);
}

}  // namespace

/*
 * Reads a Musepack header of stream versions 4 to 7.1 and derives rate, duration and names from it
 * on request. ReadFromStream reads the ID3v2 tag first to find where the header starts, takes the
 * version from its first bytes, and lets that version decide how other fields are unpacked. The
 * tags at the end are read last, and FGetBitRate needs their sizes. The return value tells only
 * that a whole header was there; Valid tells that its version was recognised.
 */
#include "formats/lossy/Musepack.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "formats/io/BinaryText.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

constexpr size_t HeaderSize = 32;
constexpr uint32_t SamplesPerFrame = 1152;
constexpr uint32_t SignatureV7 = 0x072B504D;   // "MP+" and 0x07
constexpr uint32_t SignatureV71 = 0x172B504D;  // "MP+" and 0x17
constexpr uint32_t ID3v1Size = 128;

constexpr std::array<uint32_t, 4> SampleRates{44100, 48000, 37800, 32000};
constexpr std::array<const char*, 3> MPP_MODE{"Unknown", "Stereo", "Joint Stereo"};
constexpr std::array<const char*, 13> MPP_PROFILE{
    "Unknown",     "Thumb",        "Radio",       "Standard",    "Xtreme",    "Insane",      "BrainDead",
    "--quality 9", "--quality 10", "--quality 0", "--quality 1", "Telephone", "Experimental"};
// ProfileID by the high nibble of byte 10 of a stream version 7 header.
constexpr std::array<uint8_t, 16> ProfileByNibble{0, 12, 0, 0, 0, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8};

// Needs at least four bytes, which ReadFromStream makes sure of. Without a version 7 signature,
// bits 1 to 4 of the second byte decide: 0x0E gives 7, which stands for version 5.
uint8_t streamVersionOf(std::string_view header) {
    const uint32_t first = readLE32(header, 0);
    if (first == SignatureV7)
        return 7;
    if (first == SignatureV71)
        return 71;
    switch ((static_cast<uint8_t>(header[1]) & 31) >> 1) {
        case 3:
            return 4;
        case 7:
            return 5;
        case 11:
            return 6;
        default:
            return 0;
    }
}

std::string encoderOf(uint8_t v) {
    if (v == 0)
        return {};
    char text[32];
    if (v % 10 == 0)
        std::snprintf(text, sizeof text, "%u.%u Release", v / 100u, (v / 10u) % 10u);
    else if (v % 2 == 0)
        std::snprintf(text, sizeof text, "%u.%.2u Beta", v / 100u, v % 100u);
    else
        std::snprintf(text, sizeof text, "%u.%.2u --Alpha--", v / 100u, v % 100u);
    return text;
}

}  // namespace

void TMPEGplus::FResetData() {
    Valid = false;
    ChannelModeID = 0;
    FileSize = 0;
    FrameCount = SampleRate = 0;
    BitRate = 0;
    StreamVersion = ProfileID = 0;
    Encoder.clear();
    ID3v1.ResetData();
    ID3v2.ResetData();
    APEtag.ResetData();
}

bool TMPEGplus::ReadFromFile(const std::string& fileName) {
    // Cleared here too, so that no values of an earlier file remain if ReadRegularFile does not
    // get as far as ReadFromStream.
    FResetData();
    return ReadRegularFile(*this, fileName);
}

bool TMPEGplus::ReadFromStream(const ByteSource& source) {
    FResetData();
    ID3v2.ReadFromStream(source);
    const std::string header = source.read(ID3v2.Size, HeaderSize);
    if (header.size() < HeaderSize)
        return false;
    FileSize = source.size();
    StreamVersion = streamVersionOf(header);
    if (FileSize > 0 && StreamVersion != 0) {
        const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(header[i]); };
        const bool version7 = StreamVersion == 7 || StreamVersion == 71;
        Valid = true;
        SampleRate = SampleRates[byteAt(10) & 3];
        if (version7)
            ChannelModeID = (byteAt(11) & 0x7F) >= 0x40 ? 2 : 1;
        else
            ChannelModeID = (byteAt(2) & 0x7F) != 0 ? 2 : 1;
        const uint32_t second = readLE32(header, 4);
        FrameCount = StreamVersion == 4 ? second >> 16 : second;
        // The rate is the top nine bits, at most 511. For other versions it stays 0, which makes
        // FGetBitRate compute one.
        if (StreamVersion == 4 || StreamVersion == 5)
            BitRate = static_cast<uint16_t>(readLE32(header, 0) >> 23);
        // A high nibble of 10 picks ProfileID 3, "Standard".
        if (version7)
            ProfileID = ProfileByNibble[byteAt(10) >> 4];
        Encoder = encoderOf(byteAt(27));
    }
    ID3v1.ReadFromStream(source);
    APEtag.ReadFromStream(source);
    return true;
}

uint16_t TMPEGplus::FGetBitRate() const {
    if (BitRate != 0)
        return BitRate;
    if (FrameCount == 0)
        return 0;
    const uint64_t tagBytes =
        uint64_t{ID3v2.Size} + (APEtag.Exists ? APEtag.Size : 0) + (ID3v1.Exists ? ID3v1Size : 0);
    const uint64_t audioBytes = FileSize > tagBytes ? FileSize - tagBytes : 0;
    // Bits divided by playing time, in kbit/s: 3,600,000 audio bytes in 10,000 frames at 44100 Hz
    // give 110.25, returned as 110. The cap below keeps the cast within 16 bits.
    const double rate = audioBytes * 8.0 * (SampleRate / 1000.0) / FrameCount / SamplesPerFrame;
    return static_cast<uint16_t>(std::fmin(std::round(rate), 65535));
}

double TMPEGplus::FGetDuration() const {
    if (SampleRate == 0)
        return 0;
    return static_cast<double>(FrameCount) * SamplesPerFrame / SampleRate;
}

// A valid header with no frames and no stated rate has a rate of 0, so it counts as corrupted too.
bool TMPEGplus::FIsCorrupted() const {
    const uint16_t rate = FGetBitRate();
    return Valid && (rate < 3 || rate > 480);
}

double TMPEGplus::FGetRatio() const {
    if (!Valid || (ChannelModeID != 1 && ChannelModeID != 2))
        return 0;
    // Each frame counts as 1152 samples of 4 bytes, 4608 in all; the 44 keeps the divisor above
    // zero when there are no frames.
    return FileSize / (static_cast<double>(FrameCount) * SamplesPerFrame * 4 + 44) * 100;
}

std::string TMPEGplus::FGetStreamStreamVersionString() const {
    switch (StreamVersion) {
        case 4:
            return "4.0";
        case 5:
            return "5.0";
        case 6:
            return "6.0";
        case 7:
            return "7.0";
        case 71:
            return "7.1";
        default:
            return std::to_string(StreamVersion);
    }
}

std::string TMPEGplus::FGetChannelMode() const {
    return ChannelModeID < MPP_MODE.size() ? MPP_MODE[ChannelModeID] : MPP_MODE[0];
}

std::string TMPEGplus::FGetProfile() const {
    return ProfileID < MPP_PROFILE.size() ? MPP_PROFILE[ProfileID] : MPP_PROFILE[0];
}

}  // namespace sv

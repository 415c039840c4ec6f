/*
 * Recognises an Ogg stream by its first packet, then fills the public fields: rate and channels
 * from fixed offsets in that packet, comments from the second packet, the sample total from
 * LastOggGranule. The remaining methods store nothing and compute from those fields, BitRate
 * building on Duration and FIsValid on both, so a read has to come first. Each read begins with a
 * reset, so one object can serve several files in turn.
 */
#include "formats/ogg/Speex.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "formats/io/BinaryText.h"
#include "formats/io/FileRewrite.h"
#include "formats/ogg/OggPages.h"

namespace sv {
namespace {

constexpr std::string_view VorbisIdentification("\x01vorbis", 7);
constexpr std::string_view VorbisCommentMark("\x03vorbis", 7);
constexpr std::string_view SpeexMark("Speex   ", 8);
constexpr size_t VorbisHeaderSize = 30;
constexpr size_t SpeexHeaderSize = 80;
constexpr size_t SpeexVersionOffset = 8;
constexpr size_t SpeexVersionLength = 20;
constexpr size_t SpeexRateOffset = 36;
constexpr size_t SpeexChannelsOffset = 48;

}  // namespace

void TSpeex::FResetData() {
    FileSize = 0;
    ChannelModeID = 0;
    SampleRate = 0;
    BitRateNominal = 0;
    Samples = 0;
    Version.clear();
    IsSpeex = false;
    Comments.Clear();
}

bool TSpeex::ReadFromFile(const std::string& fileName) {
    FResetData();
    const FileByteSource file(fileName);
    RequireOpen(file, fileName);
    return ReadFromStream(file);
}

bool TSpeex::ReadFromStream(const ByteSource& source) {
    FResetData();
    OggPacketReader reader(source, 0);
    OggPacket first;
    if (!reader.Next(first))
        return false;
    const OggPacketSource firstPacket(source, first);
    const std::string header = firstPacket.read(0, SpeexHeaderSize);
    // The length tests also guard the fixed offsets used further down: the Vorbis branch reads up
    // to byte 23 and the Speex branch up to byte 51.
    const bool isVorbis = header.size() >= VorbisHeaderSize && header.starts_with(VorbisIdentification);
    const bool isSpeex = header.size() >= SpeexHeaderSize && header.starts_with(SpeexMark);
    if (!isVorbis && !isSpeex)
        return false;

    // Fields are filled only from here on, so a rejected stream leaves the object as the reset
    // made it.
    FileSize = source.size();
    OggPacket commentPacket;
    if (reader.Next(commentPacket)) {
        // A packet cut off by the end of the pages is read as far as it goes.
        const OggPacketSource comments(source, commentPacket);
        // A Speex comment packet starts directly with the list, while a Vorbis one has a
        // seven-byte mark to skip. If the mark or the whole packet is absent, the comments stay
        // empty and the read still succeeds.
        if (isSpeex)
            Comments.LoadFromSource(comments, 0);
        else if (comments.read(0, VorbisCommentMark.size()) == VorbisCommentMark)
            Comments.LoadFromSource(comments, VorbisCommentMark.size());
    }
    Samples = LastOggGranule(source);
    if (isVorbis) {
        ChannelModeID = static_cast<uint8_t>(header[11]);
        SampleRate = static_cast<uint16_t>(readLE32(header, 12));
        // Read as signed so that a negative rate, like zero, gives 0; 128000 gives 128.
        const auto nominal = static_cast<int32_t>(readLE32(header, 20));
        BitRateNominal = nominal > 0 ? static_cast<uint16_t>(std::lround(nominal / 1000.0)) : 0;
    } else {
        ChannelModeID = static_cast<uint8_t>(readLE32(header, SpeexChannelsOffset));
        SampleRate = static_cast<uint16_t>(readLE32(header, SpeexRateOffset));
        Version = trimControlAndBlanks(untilNul(header.substr(SpeexVersionOffset, SpeexVersionLength)));
        IsSpeex = true;
    }
    return true;
}

double TSpeex::Duration() const {
    // A known sample count decides alone: 441000 samples at 44100 Hz give 10 seconds, and a zero
    // rate gives 0 without trying the nominal bit rate.
    if (Samples > 0)
        return SampleRate > 0 ? static_cast<double>(Samples) / SampleRate : 0;
    if (BitRateNominal > 0 && ChannelModeID > 0)
        return static_cast<double>(FileSize) / BitRateNominal / ChannelModeID / 125 * 2;
    return 0;
}

uint16_t TSpeex::BitRate() const {
    const double duration = Duration();
    // An average over the whole file, headers included: 160000 bytes in 10 seconds give 128. The
    // cap keeps the cast within 16 bits.
    return duration > 0 ? static_cast<uint16_t>(std::min(std::round(FileSize / duration / 125), 65535.0)) : 0;
}

bool TSpeex::FIsValid() const {
    return (ChannelModeID == 1 || ChannelModeID == 2) && SampleRate > 0 && Duration() > 0.1 && BitRate() != 0;
}

double TSpeex::FGetRatio() const {
    if (!FIsValid())
        return 0;
    return FileSize / (static_cast<double>(Samples) * ChannelModeID * 2 + 44) * 100;
}

std::string TSpeex::ChannelMode() const {
    return ChannelModeID < VORBIS_MODE.size() ? VORBIS_MODE[ChannelModeID] : VORBIS_MODE[0];
}

}  // namespace sv

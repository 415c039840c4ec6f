// WAVE and CD track files to and from the shared records.
#include "formats/id3/Id3Routines.h"
#include "formats/mpeg/MpegAudio.h"
#include "formats/records/StreamInfoHelpers.h"
#include "formats/wave/CdaTrack.h"
#include "formats/wave/WavFile.h"
#include "formats/wave/WaveRoutines.h"

namespace sv {
namespace {

// A CD track is always 16-bit stereo at 44,100 Hz.
constexpr int64_t CDBitRate = 1411;
// 44,100 samples of 2 * 16 bits make 1,411,200 bits a second, hence the 1411 kbit/s above.
constexpr uint32_t CDSampleRate = 44100;

}  // namespace

void ReadWAVInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    if (!read.withProperties) {
        ReadID3Tags(fileName, irmID3v1, tags, read.pictureSizeWord);
        return;
    }
    TWAVfile wav;
    // The result can be ignored: a failed read leaves the fields at their defaults, so zeros reach
    // the record.
    wav.ReadFromFile(fileName);
    ResetTags(tags);
    if (wav.Valid && wav.FormatID == WaveFormatMPEGLayer3) {
        // The tag must be read after ResetTags, which would otherwise wipe it. Rate and duration
        // then come from the MPEG stream itself, while the size stays the one from the WAVE
        // header.
        ReadID3Tags(fileName, irmID3v1, tags, {});
        TMPEGaudio mpeg;
        mpeg.ReadFromFile(fileName);
        FillHeaderInfo(info, mpeg.FGetBitRate(), mpeg.FGetSampleRate(), wav.FileSize, mpeg.FGetDuration());
    } else {
        FillHeaderInfo(info, TruncatedRate(wav.BitRate), wav.SampleRate, wav.FileSize, wav.FGetDuration());
    }
}

// Also gives 0 for a file that cannot be read or whose header is unusable, such as one with no
// channels.
int ReadWAVFormatTag(const std::string& fileName) {
    TWAVfile wav;
    wav.ReadFromFile(fileName);
    return wav.Valid ? wav.FormatID : 0;
}

void ReadCDAInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    if (!read.withProperties)
        return;
    TCDAtrack track;
    track.ReadFromFile(fileName);
    // ResetTags clears the whole record, so the flag is saved before it and put back after.
    const bool hasTag = tags.HasTag;  // a CD track says nothing about it
    ResetTags(tags);
    tags.HasTag = hasTag;
    tags.Artist = track.Artist;
    tags.Title = track.Title;
    tags.Album = track.Album;
    tags.Track = std::to_string(track.Track);
    tags.TagKind = TagKind::CDA;
    FillHeaderInfo(info, CDBitRate, CDSampleRate, 0, track.Duration);
}

}  // namespace sv

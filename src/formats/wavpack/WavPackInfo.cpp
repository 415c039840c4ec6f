// WavPack files to the shared records; their tags come from the ID3 or APE tag
// they carry.
#include "formats/id3/Id3Routines.h"
#include "formats/id3/Id3v2.h"
#include "formats/id3v1/Id3v1.h"
#include "formats/id3v2/Id3v2Component.h"
#include "formats/records/StreamInfoHelpers.h"
#include "formats/wavpack/WavPackFile.h"
#include "formats/wavpack/WavPackRoutines.h"

namespace sv {
namespace {

// A WavPack file's ID3v2 tag counts when the ID3 engine finds frames in it: one
// holding only padding, or one it cannot read, hides no APE tag.
bool holdsID3v2Frames(const std::string& fileName) {
    try {
        return ID3v2FrameCount(fileName) > 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

void ReadWavPackInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                     StructHeaderInfo& info) {
    TWAVPackfile wavPack;
    wavPack.ReadFromFile(fileName);
    TID3v1 id3v1;
    TID3v2 id3v2;
    id3v1.ReadFromFile(fileName);
    id3v2.ReadFromFile(fileName);
    FillTaggedStreamInfo(fileName, read,
                         {{id3v2.Exists && holdsID3v2Frames(fileName), id3v1.Exists, wavPack.APEtag.Exists},
                          TruncatedRate(wavPack.BitRate),
                          wavPack.SampleRate,
                          wavPack.FileSize,
                          wavPack.Duration},
                         tags, info);
    // A length neither the writer nor the blocks tell is shown as "0".
    if (read.withProperties && !wavPack.SamplesKnown)
        info.Duration = "0";
}

}  // namespace sv

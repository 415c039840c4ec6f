// Musepack files to the shared records.
#include "formats/id3/Id3Routines.h"
#include "formats/musepack/Musepack.h"
#include "formats/musepack/MusepackRoutines.h"

namespace sv {

void ReadMPCInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    TMPEGplus mpc;
    mpc.ReadFromFile(fileName);
    // Bit rate and duration come from methods, not fields: only old stream versions store a rate,
    // and version 8 carries a sample count in place of a frame count.
    FillTaggedStreamInfo(fileName, read,
                         {{mpc.ID3v2.Exists, mpc.ID3v1.Exists, mpc.APEtag.Exists},
                          mpc.FGetBitRate(),
                          mpc.SampleRate,
                          mpc.FileSize,
                          mpc.FGetDuration()},
                         tags, info);
}

}  // namespace sv

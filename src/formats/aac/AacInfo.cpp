// AAC files to the shared records.
#include "formats/aac/AacFile.h"
#include "formats/aac/AacRoutines.h"
#include "formats/id3/Id3Routines.h"

namespace sv {

void ReadAACInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    TAACfile aac;
    aac.ReadFromFile(fileName);
    // BitRate is held in bit/s while the record takes kbit/s; the integer division drops the
    // remainder, so 128500 becomes 128. The tag flags go in the order ID3v2, ID3v1, APE.
    FillTaggedStreamInfo(fileName, read,
                         {{aac.ID3v2.Exists, aac.ID3v1.Exists, aac.APEtag.Exists},
                          aac.BitRate / 1000,
                          aac.SampleRate,
                          aac.FileSize,
                          aac.FGetDuration()},
                         tags, info);
}

}  // namespace sv

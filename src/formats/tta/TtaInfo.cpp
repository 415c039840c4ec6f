// True Audio files to the shared records; their tags come from the ID3 or APE
// tag they carry.
#include "formats/id3/Id3Routines.h"
#include "formats/records/StreamInfoHelpers.h"
#include "formats/tta/Tta.h"
#include "formats/tta/TtaRoutines.h"

namespace sv {

void ReadTTAInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    TTTA tta;
    tta.ReadFromFile(fileName);
    FillTaggedStreamInfo(fileName, read,
                         {{tta.ID3v2.Exists, tta.ID3v1.Exists, tta.APEtag.Exists},
                          TruncatedRate(tta.BitRate),
                          tta.SampleRate,
                          tta.FileSize,
                          tta.Duration},
                         tags, info);
}

}  // namespace sv

// AC-3 files to the shared records.
#include "formats/ac3/Ac3.h"
#include "formats/ac3/Ac3Routines.h"
#include "formats/apetag/ApeTagFields.h"
#include "formats/records/StreamInfoHelpers.h"

namespace sv {

void ReadAC3Info(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    // Without properties only the APE tag is read: the stream header is not parsed and info stays
    // as passed in.
    if (!read.withProperties) {
        ReadAPETags(fileName, tags);
        return;
    }
    TAC3 ac3;
    ac3.ReadFromFile(fileName);
    ResetTags(tags);
    ReadAPETags(fileName, tags);
    // BitRate is already in kbit/s, so it goes in undivided.
    FillHeaderInfo(info, ac3.BitRate, ac3.SampleRate, ac3.FileSize, ac3.Duration);
}

}  // namespace sv

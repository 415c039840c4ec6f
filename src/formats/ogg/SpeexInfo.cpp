// Speex files into the shared records: the properties from the Speex stream; the
// tags through the Ogg Vorbis reader, which finds none in a Speex stream.
#include "formats/records/FormatRoutines.h"
#include "formats/records/StreamInfoHelpers.h"
#include "formats/ogg/Speex.h"

namespace sv {

void ReadSpeexInfo(const std::string& fileName, bool withProperties, StructTags& tags,
                   StructHeaderInfo& info) {
    TSpeex speex;
    speex.ReadFromFile(fileName);
    ResetTags(tags);
    ReadOggInfo(fileName, false, tags, info);
    if (withProperties) {
        FillHeaderInfo(info, speex.BitRate(), speex.SampleRate, speex.FileSize, speex.Duration());
    }
}

}  // namespace sv

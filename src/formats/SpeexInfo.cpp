// Speex files into the shared records: the properties from the Speex stream; the
// tags through the Ogg Vorbis reader, which finds none in a Speex stream.
#include "formats/FormatRoutines.h"
#include "formats/Speex.h"

namespace sv {

void ReadSpeexInfo(const std::string& fileName, bool withProperties, StructTags& tags,
                   StructHeaderInfo& info) {
    TSpeex speex;
    speex.ReadFromFile(fileName);
    ResetTags(tags);
    ReadOggInfo(fileName, false, tags, info);
    if (withProperties) {
        info.BitRate = std::to_string(speex.BitRate());
        info.SampleRate = std::to_string(speex.SampleRate);
        info.SizeMB = SizeInMB(speex.FileSize);
        info.Duration = DurationText(speex.Duration());
    }
}

}  // namespace sv

// Speex files into the shared records: the properties from the Speex stream; the
// tags through the Ogg Vorbis reader, which finds none in a Speex stream.
#include "formats/ogg/OggRoutines.h"
#include "formats/ogg/Speex.h"
#include "formats/records/StreamInfoHelpers.h"

namespace sv {

void ReadSpeexInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                   StructHeaderInfo& info) {
    if (!read.withProperties) {
        ReadOggInfo(fileName, read, tags, info);
        return;
    }
    TSpeex speex;
    speex.ReadFromFile(fileName);
    ResetTags(tags);
    FileRead tagsOnly = read;
    tagsOnly.withProperties = false;
    ReadOggInfo(fileName, tagsOnly, tags, info);
    FillHeaderInfo(info, speex.BitRate(), speex.SampleRate, speex.FileSize, speex.Duration());
}

}  // namespace sv

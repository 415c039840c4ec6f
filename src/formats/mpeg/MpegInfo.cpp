// MPEG audio files into the shared records: the ID3 tags and the stream's properties.
#include "formats/id3/Id3Routines.h"
#include "formats/mpeg/MpegAudio.h"
#include "formats/mpeg/MpegRoutines.h"
#include "formats/records/StreamInfoHelpers.h"

namespace sv {

void ReadMPEGInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                  StructHeaderInfo& info) {
    if (!read.withProperties) {
        ReadID3Tags(fileName, read.id3Mode, tags, read.pictureSizeWord);
        return;
    }
    try {
        ReadID3Tags(fileName, read.id3Mode, tags, read.pictureSizeWord);
    } catch (...) {
        // A damaged ID3 tag must not hide the stream's properties.
    }
    info = StructHeaderInfo{};
    TMPEGaudio mpeg;
    mpeg.ReadStreamFromFile(fileName);
    FillHeaderInfo(info, mpeg.FGetBitRate(), mpeg.FGetSampleRate(), mpeg.FileLength, mpeg.FGetDuration());
}

}  // namespace sv

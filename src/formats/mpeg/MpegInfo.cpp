// Stream properties of MPEG audio files into the shared header record.
#include "formats/records/FormatRoutines.h"
#include "formats/records/StreamInfoHelpers.h"
#include "formats/mpeg/Mpegaudio.h"

namespace sv {

void ReadMPEGInfo(const std::string& fileName, StructHeaderInfo& info) {
    info = StructHeaderInfo{};
    TMPEGaudio mpeg;
    mpeg.ReadStreamFromFile(fileName);
    FillHeaderInfo(info, mpeg.FGetBitRate(), mpeg.FGetSampleRate(), mpeg.FileLength, mpeg.FGetDuration());
}

}  // namespace sv

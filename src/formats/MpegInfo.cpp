// Stream properties of MPEG audio files into the shared header record.
#include "formats/FormatRoutines.h"
#include "formats/Mpegaudio.h"

namespace sv {

void ReadMPEGInfo(const std::string& fileName, StructHeaderInfo& info) {
    info = StructHeaderInfo{};
    TMPEGaudio mpeg;
    mpeg.ReadFromFile(fileName);
    info.BitRate = std::to_string(mpeg.FGetBitRate());
    info.SampleRate = std::to_string(mpeg.FGetSampleRate());
    info.SizeMB = SizeInMB(mpeg.FileLength);
    info.Duration = DurationText(mpeg.FGetDuration());
}

}  // namespace sv

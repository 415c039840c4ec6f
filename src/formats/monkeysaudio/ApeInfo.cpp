// Monkey's Audio files to the shared records, and the APE tag write that folds
// in an ID3v2 tag in front of the stream.
#include "formats/apetag/ApeTagFields.h"
#include "formats/apetag/ApeTagWrite.h"
#include "formats/monkeysaudio/LeadingID3v2.h"
#include "formats/monkeysaudio/Monkey.h"
#include "formats/monkeysaudio/MonkeysAudioRoutines.h"
#include "formats/records/StreamInfoHelpers.h"
#include "platform/SafeFile.h"

namespace sv {

void ReadAPEInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    ReadAPETags(fileName, tags);
    if (read.withProperties) {
        TMonkey monkey;
        monkey.ReadFromFile(fileName);
        // Monkey's bit rate is a thousand times bit/s; the row shows kbit/s.
        FillHeaderInfo(info, TruncatedRate(monkey.BitRate * 0.000001), monkey.SampleRate, monkey.FileSize,
                       monkey.Duration);
    }
}

void WriteAPETags(const std::string& fileName, bool clear, StructTags& tags, bool foldLeadingID3v2) {
    if (clear || !foldLeadingID3v2) {
        WriteAPETags(fileName, clear, tags);
        return;
    }
    // The file's own refusal (one this user may not write) comes before the tag's.
    const platform::WritableGuard writable(fileName);
    WriteAPETags(fileName, tags, FoldableLeadingID3v2(fileName));
}

}  // namespace sv

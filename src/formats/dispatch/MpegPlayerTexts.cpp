/*
 * One TMPEGaudio read supplies both tags' texts and the duration, copied out even when it fails.
 */
#include "formats/dispatch/MpegPlayerTexts.h"

#include "formats/mpeg/MpegAudio.h"

namespace sv {

MpegPlayerTexts ReadMpegPlayerTexts(const std::string& fileName) {
    TMPEGaudio mpeg;
    MpegPlayerTexts texts;
    // Must come first: the lines below copy what this call leaves in mpeg.
    texts.read = mpeg.ReadFromFile(fileName);
    texts.id3v1 = {mpeg.TagV1.Exists, mpeg.TagV1.Artist(), mpeg.TagV1.Title(), mpeg.TagV1.Album(),
                   mpeg.TagV1.Year()};
    texts.id3v2 = {mpeg.TagV2.Exists, mpeg.TagV2.Artist, mpeg.TagV2.Title, mpeg.TagV2.Album, mpeg.TagV2.Year};
    texts.duration = mpeg.FGetDuration();
    return texts;
}

}  // namespace sv

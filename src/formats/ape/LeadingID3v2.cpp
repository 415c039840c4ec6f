#include "formats/ape/LeadingID3v2.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "formats/id3v2/Id3v2Component.h"
#include "formats/io/ByteSource.h"
#include "formats/io/FileRewrite.h"
#include "formats/mpeg/Id3v2.h"

namespace sv {
namespace {

// The frames whose texts the tag record carries, one of each.
constexpr std::array<TJvID3FrameID, 14> CarriedFrames{
    fiLeadArtist, fiTitle,    fiAlbum,      fiYear,      fiRecordingTime, fiTrackNum,  fiContentType,
    fiComment,    fiComposer, fiOrigArtist, fiCopyright, fiWWWUser,       fiEncodedBy, fiUnsyncedLyrics};

// The streams of the types that take their tags at the end.
constexpr std::array<std::string_view, 4> StreamMagics{"MPCK", "MP+", "wvpk", "RIFF"};

bool allCarried(const TJvID3Frames& frames) {
    std::vector<TJvID3FrameID> seen;
    for (int i = 0; i < frames.GetCount(); ++i) {
        const TJvID3FrameID id = frames.GetFrame(i)->FrameID();
        if (id == fiPaddingFrame)
            continue;
        if (std::find(CarriedFrames.begin(), CarriedFrames.end(), id) == CarriedFrames.end() ||
            std::find(seen.begin(), seen.end(), id) != seen.end())
            return false;
        seen.push_back(id);
    }
    return true;
}

}  // namespace

uint64_t FoldableLeadingID3v2(const std::string& fileName) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    TID3v2 light;
    light.ReadFromStream(source);
    if (!light.Exists)
        return 0;
    if (light.Size == 0)
        RefuseRewrite(fileName, "the ID3v2 tag in front of the stream claims more bytes than the file holds");
    const std::string next = source.read(light.Size, 4);
    if (std::none_of(StreamMagics.begin(), StreamMagics.end(),
                     [&](std::string_view magic) { return next.starts_with(magic); }))
        RefuseRewrite(fileName, "no audio stream follows the ID3v2 tag in front of the file");
    TJvID3v2 id3v2;
    bool carried = false;
    try {
        id3v2.SetFileName(fileName);
        id3v2.Open();
        carried = allCarried(id3v2.Frames());
    } catch (const std::exception& error) {
        RefuseRewrite(fileName,
                      std::string("the ID3v2 tag in front of the stream cannot be read: ") + error.what());
    }
    if (!carried)
        RefuseRewrite(
            fileName,
            "the ID3v2 tag in front of the stream holds pictures or other frames that an APE tag does "
            "not take, and this file type cannot keep an ID3v2 tag");
    return light.Size;
}

}  // namespace sv

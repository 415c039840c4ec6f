#include "formats/monkeysaudio/LeadingID3v2.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/id3/Id3FieldFrames.h"
#include "formats/id3/Id3v2.h"
#include "formats/id3v1/Id3v1.h"
#include "formats/id3v2/Id3v2Component.h"
#include "formats/io/ByteSource.h"
#include "formats/io/FileRewrite.h"

namespace sv {
namespace {

// The streams of the types that take their tags at the end.
constexpr std::array<std::string_view, 4> StreamMagics{"MPCK", "MP+", "wvpk", "RIFF"};

// The record's fields the frames hold; nothing when a frame is not carried or repeated.
std::optional<TagFieldSet> carriedFields(const TJvID3Frames& frames) {
    std::vector<TJvID3FrameID> seen;
    TagFieldSet fields;
    for (int i = 0; i < frames.GetCount(); ++i) {
        const TJvID3FrameID id = frames.GetFrame(i)->FrameID();
        if (id == fiPaddingFrame)
            continue;
        const std::optional<TagField> field = FieldOfFrame(id);
        if (!field || std::find(seen.begin(), seen.end(), id) != seen.end())
            return std::nullopt;
        seen.push_back(id);
        fields.set(*field);
    }
    return fields;
}

// A row read from the tag in front takes in the texts of an ID3v1 tag at the end.
void addShownID3v1Fields(const ByteSource& source, TagFieldSet& fields) {
    TID3v1 id3v1;
    id3v1.ReadFromStream(source);
    if (!id3v1.Exists)
        return;
    const std::pair<std::string, TagField> texts[] = {
        {id3v1.Title(), tfTitle},       {id3v1.Artist(), tfArtist},   {id3v1.Album(), tfAlbum},
        {id3v1.Year(), tfYear},         {id3v1.Comment(), tfComment}, {id3v1.Genre(), tfGenre},
        {id3v1.TrackString(), tfTrack}, {id3v1.Lyrics(), tfLyrics}};
    for (const auto& [text, field] : texts)
        if (!text.empty())
            fields.set(field);
}

}  // namespace

LeadingID3v2 FoldableLeadingID3v2(const std::string& fileName) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    TID3v2 light;
    light.ReadHeader(source);
    if (!light.Exists)
        return {};
    if (light.Size == 0)
        RefuseRewrite(fileName, "the ID3v2 tag in front of the stream claims more bytes than the file holds");
    const std::string next = source.read(light.Size, 4);
    if (std::none_of(StreamMagics.begin(), StreamMagics.end(),
                     [&](std::string_view magic) { return next.starts_with(magic); }))
        RefuseRewrite(fileName, "no audio stream follows the ID3v2 tag in front of the file");
    TJvID3v2 id3v2;
    std::optional<TagFieldSet> carried;
    try {
        id3v2.SetFileName(fileName);
        id3v2.Open();
        carried = carriedFields(id3v2.Frames());
    } catch (const std::exception& error) {
        RefuseRewrite(fileName,
                      std::string("the ID3v2 tag in front of the stream cannot be read: ") + error.what());
    }
    // What the program did not read of the tag would be lost in the APE tag.
    if (!id3v2.PartReason().empty())
        RefuseRewrite(fileName,
                      "the ID3v2 tag in front of the stream cannot be read whole: " + id3v2.PartReason());
    if (!carried)
        RefuseRewrite(
            fileName,
            "the ID3v2 tag in front of the stream holds pictures or other frames that an APE tag does "
            "not take, and this file type cannot keep an ID3v2 tag");
    addShownID3v1Fields(source, *carried);
    return {light.Size, *carried};
}

}  // namespace sv

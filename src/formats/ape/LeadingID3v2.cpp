/*
 * Decides whether an ID3v2 tag in front of an audio stream can be dropped in favour of an APE tag,
 * and reports its size and the record fields it fills. The header is read first, then the bytes
 * after the tag must begin a known stream, and last a full parse must find only carried frames. A
 * failed check refuses the rewrite. Nothing is written here: WriteAPETags skips the reported bytes
 * and uses the fields to tell an emptied text from one never shown.
 */
#include "formats/ape/LeadingID3v2.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/id3v2/Id3v2Component.h"
#include "formats/io/ByteSource.h"
#include "formats/io/FileRewrite.h"
#include "formats/mpeg/Id3v1.h"
#include "formats/mpeg/Id3v2.h"

namespace sv {
namespace {

// The frames whose texts the tag record carries, one of each, and the record's field.
struct CarriedFrame {
    TJvID3FrameID id;
    std::string StructTags::*field;
};
// Year has two frames, so a tag holding both passes and lists the field twice, which does no harm
// to a caller that only searches the list.
constexpr std::array<CarriedFrame, 14> CarriedFrames{{
    {fiLeadArtist, &StructTags::Artist},
    {fiTitle, &StructTags::Title},
    {fiAlbum, &StructTags::Album},
    {fiYear, &StructTags::Year},
    {fiRecordingTime, &StructTags::Year},
    {fiTrackNum, &StructTags::Track},
    {fiContentType, &StructTags::Genre},
    {fiComment, &StructTags::Comment},
    {fiComposer, &StructTags::Composer},
    {fiOrigArtist, &StructTags::OrigArtist},
    {fiCopyright, &StructTags::Copyright},
    {fiWWWUser, &StructTags::URL},
    {fiEncodedBy, &StructTags::EncodedBy},
    {fiUnsyncedLyrics, &StructTags::Lyrics},
}};

// The streams of the types that take their tags at the end.
constexpr std::array<std::string_view, 4> StreamMagics{"MPCK", "MP+", "wvpk", "RIFF"};

// The record's fields the frames hold; nothing when a frame is not carried or repeated.
std::optional<std::vector<std::string StructTags::*>> carriedFields(const TJvID3Frames& frames) {
    std::vector<TJvID3FrameID> seen;
    std::vector<std::string StructTags::*> fields;
    for (int i = 0; i < frames.GetCount(); ++i) {
        const TJvID3FrameID id = frames.GetFrame(i)->FrameID();
        if (id == fiPaddingFrame)
            continue;
        const auto carried = std::find_if(CarriedFrames.begin(), CarriedFrames.end(),
                                          [id](const CarriedFrame& frame) { return frame.id == id; });
        // Repeats are judged by frame, not by field: a second comment frame ends the fold, since
        // the record has one text for it and the other would be lost.
        if (carried == CarriedFrames.end() || std::find(seen.begin(), seen.end(), id) != seen.end())
            return std::nullopt;
        seen.push_back(id);
        fields.push_back(carried->field);
    }
    // An empty list is not the same as nothing: a tag of padding alone can be folded.
    return fields;
}

// A row read from the tag in front takes in the texts of an ID3v1 tag at the end.
void addShownID3v1Fields(const ByteSource& source, std::vector<std::string StructTags::*>& fields) {
    TID3v1 id3v1;
    id3v1.ReadFromStream(source);
    if (!id3v1.Exists)
        return;
    const std::pair<std::string, std::string StructTags::*> texts[] = {
        {id3v1.Title(), &StructTags::Title},       {id3v1.Artist(), &StructTags::Artist},
        {id3v1.Album(), &StructTags::Album},       {id3v1.Year(), &StructTags::Year},
        {id3v1.Comment(), &StructTags::Comment},   {id3v1.Genre(), &StructTags::Genre},
        {id3v1.TrackString(), &StructTags::Track}, {id3v1.Lyrics(), &StructTags::Lyrics}};
    for (const auto& [text, field] : texts)
        if (!text.empty())
            fields.push_back(field);
}

}  // namespace

LeadingID3v2 FoldableLeadingID3v2(const std::string& fileName) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    TID3v2 light;
    light.ReadHeader(source);
    if (!light.Exists)
        return {};
    // Size 0 must not be returned here, because the caller takes it to mean that there is no tag.
    if (light.Size == 0)
        RefuseRewrite(fileName, "the ID3v2 tag in front of the stream claims more bytes than the file holds");
    // A file that ends right after the tag gives too few bytes to match and is refused as well.
    const std::string next = source.read(light.Size, 4);
    if (std::none_of(StreamMagics.begin(), StreamMagics.end(),
                     [&](std::string_view magic) { return next.starts_with(magic); }))
        RefuseRewrite(fileName, "no audio stream follows the ID3v2 tag in front of the file");
    TJvID3v2 id3v2;
    std::optional<std::vector<std::string StructTags::*>> carried;
    try {
        id3v2.SetFileName(fileName);
        id3v2.Open();
        carried = carriedFields(id3v2.Frames());
    } catch (const std::exception& error) {
        RefuseRewrite(fileName,
                      std::string("the ID3v2 tag in front of the stream cannot be read: ") + error.what());
    }
    if (!carried)
        RefuseRewrite(
            fileName,
            "the ID3v2 tag in front of the stream holds pictures or other frames that an APE tag does "
            "not take, and this file type cannot keep an ID3v2 tag");
    // Without these, a title shown from the ID3v1 tag and then emptied would count as never shown,
    // and WriteAPETags would keep the old APE title.
    addShownID3v1Fields(source, *carried);
    return {light.Size, std::move(*carried)};
}

}  // namespace sv

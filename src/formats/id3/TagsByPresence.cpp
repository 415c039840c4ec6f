// The tags of a type that carries ID3 or APE tags, from the first it holds.
#include "formats/apetag/ApeTagFields.h"
#include "formats/id3/Id3Routines.h"
#include "formats/records/StreamInfoHelpers.h"

namespace sv {

// ID3v2 wins over APE, and APE over ID3v1 alone; a file with all three gets its ID3 tags merged
// and the APE tag left unread.
void ReadTagsByPresence(const std::string& fileName, const TagPresence& present, StructTags& tags,
                        std::string_view pictureSizeWord) {
    if (present.ID3v2 && present.ID3v1) {
        ReadID3Tags(fileName, irmMerged, tags, pictureSizeWord);
    } else if (present.ID3v2) {
        ReadID3Tags(fileName, irmID3v2, tags, pictureSizeWord);
    } else if (present.APE) {
        ReadAPETags(fileName, tags);
    } else if (present.ID3v1) {
        ReadID3Tags(fileName, irmID3v1, tags, pictureSizeWord);
    } else {
        tags.HasTag = false;
        tags.TagKind = TagKind::NoTags;
    }
}

void FillTaggedStreamInfo(const std::string& fileName, const FileRead& read, const TaggedStream& stream,
                          StructTags& tags, StructHeaderInfo& info) {
    // Must come first: for a file without tags, the call below sets just HasTag and TagKind and
    // leaves the other members alone.
    ResetTags(tags);
    ReadTagsByPresence(fileName, stream.present, tags, read.pictureSizeWord);
    // Without properties wanted, info keeps what the caller had in it.
    if (read.withProperties)
        FillHeaderInfo(info, stream.bitRate, stream.sampleRate, stream.fileSize, stream.seconds);
}

}  // namespace sv

// TwinVQ files to the shared records.
#include "formats/records/StreamInfoHelpers.h"
#include "formats/twinvq/TwinVq.h"
#include "formats/twinvq/TwinVqRoutines.h"

namespace sv {

void ReadVQFInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    if (!read.withProperties)
        return;
    TTwinVQ vqf;
    vqf.ReadFromFile(fileName);
    const bool hasTag = tags.HasTag;  // the chunks are the file's own texts, not a tag
    ResetTags(tags);
    tags.HasTag = hasTag;
    tags.Artist = vqf.Author;
    tags.Title = vqf.Title;
    tags.Album = vqf.Album;
    tags.Comment = vqf.Comment;
    tags.Copyright = vqf.Copyright;
    tags.TagKind = TagKind::VQF;
    FillHeaderInfo(info, vqf.BitRate, vqf.SampleRate, vqf.FileSize, vqf.Duration);
}

}  // namespace sv

// TwinVQ, AAC, Musepack and AC-3 files to the shared records.
#include "formats/apetag/ApeTagFields.h"
#include "formats/lossy/Aacfile.h"
#include "formats/lossy/Ac3.h"
#include "formats/lossy/LossyRoutines.h"
#include "formats/lossy/Musepack.h"
#include "formats/lossy/Twinvq.h"
#include "formats/mpeg/MpegRoutines.h"
#include "formats/records/StreamInfoHelpers.h"

namespace sv {

// Does nothing unless properties are asked for, so a read of tags alone leaves the record as it
// was, without the texts in the chunks.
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

// The stream is parsed even for tags alone, because its presence flags tell ReadTagsByPresence
// which tags to read.
void ReadAACInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    TAACfile aac;
    aac.ReadFromFile(fileName);
    ResetTags(tags);
    ReadTagsByPresence(fileName, {aac.ID3v2.Exists, aac.ID3v1.Exists, aac.APEtag.Exists}, tags,
                       read.pictureSizeWord);
    // The parser's rate is a thousand times what the record takes: 128000 becomes 128.
    if (read.withProperties)
        FillHeaderInfo(info, aac.BitRate / 1000, aac.SampleRate, aac.FileSize, aac.FGetDuration());
}

// Follows the same path as ReadAACInfo, but the rate comes from FGetBitRate, which works one out
// from the frame count when the header gave none, and is already in kbit/s.
void ReadMPCInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    TMPEGplus mpc;
    mpc.ReadFromFile(fileName);
    ResetTags(tags);
    ReadTagsByPresence(fileName, {mpc.ID3v2.Exists, mpc.ID3v1.Exists, mpc.APEtag.Exists}, tags,
                       read.pictureSizeWord);
    if (read.withProperties)
        FillHeaderInfo(info, mpc.FGetBitRate(), mpc.SampleRate, mpc.FileSize, mpc.FGetDuration());
}

void ReadAC3Info(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    // Tags alone need no parse of the stream: the APE tag is the only one looked for, so no
    // presence flags are needed to choose it.
    if (!read.withProperties) {
        ReadAPETags(fileName, tags);
        return;
    }
    TAC3 ac3;
    ac3.ReadFromFile(fileName);
    ResetTags(tags);
    ReadAPETags(fileName, tags);
    FillHeaderInfo(info, ac3.BitRate, ac3.SampleRate, ac3.FileSize, ac3.Duration);
}

}  // namespace sv

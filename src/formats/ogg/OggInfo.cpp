// Ogg Vorbis comments and stream properties to and from the shared records.
#include <cstdint>

#include "formats/io/BinaryText.h"
#include "formats/ogg/OggRoutines.h"
#include "formats/ogg/OggVorbis.h"
#include "formats/records/StreamInfoHelpers.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

// The record's text for "keep the file's own rating".
constexpr const char* KeepFileRating = "-1";

}  // namespace

void ReadOggInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                 StructHeaderInfo& info) {
    TOggVorbis ogg;
    // The tags exist when the Vorbis stream was identified, however short it is:
    // the validity test speaks only of the stream's properties.
    const bool vorbis = ogg.ReadFromFile(fileName);
    // The track as stored, the total included ("1/2"), so that a write keeps it.
    for (const VorbisKey* k : kOggWriteOrder)
        if (k->ogg != tfRating)
            TagFieldText(tags, k->ogg) = ogg.*k->property;
    tags.Pictures.clear();
    tags.PictureDescs.clear();
    // A Vorbis rating holds the stars themselves.
    if (ogg.Rating.empty()) {
        tags.RatingText.clear();
        tags.RatingStars = 0;
    } else {
        tags.RatingText = "\r\n" + ogg.Rating;
        const int64_t stars = parseDigits(ogg.Rating);
        tags.RatingStars = stars >= 0 && stars <= INT32_MAX ? static_cast<int32_t>(stars) : 0;
    }
    tags.TagKind = vorbis ? TagKind::OGG : TagKind::NoTags;
    tags.HasTag = vorbis;
    if (read.withProperties) {
        FillHeaderInfo(info, ogg.FGetBitRate(), ogg.SampleRate, ogg.FileSize, ogg.FGetDuration());
    }
}

void WriteOggTags(const std::string& fileName, bool clear, StructTags& tags) {
    const platform::WritableGuard writable(fileName);
    TOggVorbis ogg;
    bool saved = false;
    if (clear) {
        saved = ogg.ClearTag(fileName);
    } else {
        TagFieldSet fields = tags.Fields;
        if (tags.RatingText == KeepFileRating)
            fields.reset(tfRating);
        // Pictures are not written here; a write of nothing leaves the file alone.
        fields.reset(tfPictures).reset(tfPictureDescs);
        if (fields.none())
            return;
        for (const VorbisKey* k : kOggWriteOrder) ogg.*k->property = TagFieldText(tags, k->ogg);
        saved = ogg.SaveTag(fileName, fields);
    }
    if (!saved)
        throw platform::FileError(fileName, "not an Ogg Vorbis file");
}

uint8_t WriteOggRating(const std::string& fileName, uint8_t ratingByte, int stars) {
    StructTags tags;
    tags.RatingText = std::to_string(stars);
    tags.Fields.reset().set(tfRating);
    WriteOggTags(fileName, false, tags);
    return ratingByte;
}

}  // namespace sv

// Ogg Vorbis comments and stream properties to and from the shared records.
#include <cstdint>

#include "formats/dispatch/FormatRoutines.h"
#include "formats/dispatch/StreamInfoHelpers.h"
#include "formats/io/BinaryText.h"
#include "formats/ogg/Oggvorbis.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

// The record's text for "keep the file's own rating".
constexpr const char* KeepFileRating = "-1";

}  // namespace

void ReadOggInfo(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info) {
    TOggVorbis ogg;
    // The tags exist when the Vorbis stream was identified, however short it is:
    // the validity test speaks only of the stream's properties.
    const bool vorbis = ogg.ReadFromFile(fileName);
    tags.Artist = ogg.Artist;
    tags.Title = ogg.Title;
    tags.Album = ogg.Album;
    tags.Year = ogg.Date;
    tags.Track = ogg.Track ? std::to_string(ogg.Track) : std::string();
    tags.Genre = ogg.Genre;
    tags.Comment = ogg.Comment;
    tags.Composer = ogg.Composer;
    tags.OrigArtist = ogg.OrigArtist;
    tags.Copyright = ogg.Copyright;
    tags.URL = ogg.URL;
    tags.EncodedBy = ogg.EncodedBy;
    tags.Lyrics = ogg.Lyrics;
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
    if (withProperties) {
        FillHeaderInfo(info, ogg.FGetBitRate(), ogg.SampleRate, ogg.FileSize, ogg.FGetDuration());
    }
}

void WriteOggTags(const std::string& fileName, bool clear, StructTags& tags) {
    const platform::WritableGuard writable(fileName);
    TOggVorbis ogg;
    // Starting from the file's own values keeps its rating when asked to and its
    // track text when the record's track is not a plain number.
    ogg.ReadFromFile(fileName);
    bool saved = false;
    if (clear) {
        saved = ogg.ClearTag(fileName);
    } else {
        if (tags.RatingText != KeepFileRating)
            ogg.Rating = tags.RatingText;
        ogg.Artist = tags.Artist;
        ogg.Title = tags.Title;
        ogg.Album = tags.Album;
        ogg.Date = tags.Year;
        ogg.Genre = tags.Genre;
        ogg.Comment = tags.Comment;
        ogg.Composer = tags.Composer;
        ogg.OrigArtist = tags.OrigArtist;
        ogg.Copyright = tags.Copyright;
        ogg.URL = tags.URL;
        ogg.EncodedBy = tags.EncodedBy;
        ogg.Lyrics = tags.Lyrics;
        const std::string track = trimControlAndBlanks(tags.Track);
        const int64_t number = parseDigits(track);
        if (track.empty())
            ogg.Track = 0;
        else if (number >= 0 && number <= 0xFFFF)
            ogg.Track = static_cast<uint16_t>(number);
        saved = ogg.SaveTag(fileName);
    }
    if (!saved)
        throw platform::FileError(fileName, "not an Ogg Vorbis file; its comments were not written");
}

}  // namespace sv

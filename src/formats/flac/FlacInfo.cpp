// FLAC comments and stream properties to and from the shared records.
#include "formats/flac/Flacfile.h"
#include "formats/dispatch/FormatRoutines.h"
#include "formats/dispatch/StreamInfoHelpers.h"
#include "platform/SafeFile.h"

namespace sv {

void ReadFLACInfo(const std::string& fileName, bool withProperties, StructTags& tags,
                  StructHeaderInfo& info) {
    TFLACfile flac;
    flac.ReadFromFile(fileName);
    tags.Artist = flac.Artist;
    tags.Title = flac.Title;
    tags.Album = flac.Album;
    tags.Year = flac.Date;
    tags.Track = flac.Track;
    tags.Genre = flac.Genre;
    tags.Comment = flac.Comment;
    tags.Composer = flac.Composer;
    tags.OrigArtist = flac.Performer;
    tags.Copyright = flac.Copyright;
    tags.URL = flac.URL;
    tags.EncodedBy = flac.Encoder;
    tags.Lyrics = flac.Lyrics;
    tags.Pictures.clear();
    tags.PictureDescs.clear();
    tags.RatingText.clear();
    tags.RatingStars = 0;
    tags.TagKind = TagKind::FLAC;
    tags.HasTag = flac.Exists;
    if (withProperties) {
        FillHeaderInfo(info, flac.Bitrate, flac.SampleRate, flac.FileLength, flac.FGetDuration());
    }
}

void WriteFLACTags(const std::string& fileName, bool clear, StructTags& tags) {
    const platform::WritableGuard writable(fileName);
    TFLACfile flac;
    // Starting from the file's own values leaves the fields the record does not
    // carry (language, mood, ISRC and the others) as they are.
    flac.ReadFromFile(fileName);
    bool saved = false;
    if (clear) {
        saved = flac.RemoveFromFile(fileName);
    } else {
        flac.Artist = tags.Artist;
        flac.Title = tags.Title;
        flac.Album = tags.Album;
        flac.Date = tags.Year;
        flac.Track = tags.Track;
        flac.Genre = tags.Genre;
        flac.Comment = tags.Comment;
        flac.Composer = tags.Composer;
        flac.Performer = tags.OrigArtist;
        flac.Copyright = tags.Copyright;
        flac.URL = tags.URL;
        flac.Encoder = tags.EncodedBy;
        flac.Lyrics = tags.Lyrics;
        saved = flac.SaveToFile(fileName, false);
    }
    if (!saved)
        throw platform::FileError(fileName, "not a valid FLAC file; its comments were not written");
}

}  // namespace sv

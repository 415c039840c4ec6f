// FLAC comments and stream properties to and from the shared records.
#include "formats/dispatch/FieldValues.h"
#include "formats/dispatch/FormatRoutines.h"
#include "formats/dispatch/StreamInfoHelpers.h"
#include "formats/flac/Flacfile.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

// The comment each text of the record is written to.
struct FlacText {
    TagField field;
    const char* key;
};
constexpr FlacText kFlacTexts[] = {
    {tfArtist, "ARTIST"},        {tfTitle, "TITLE"},         {tfAlbum, "ALBUM"},     {tfYear, "DATE"},
    {tfTrack, "TRACKNUMBER"},    {tfGenre, "GENRE"},         {tfComment, "COMMENT"}, {tfComposer, "COMPOSER"},
    {tfOrigArtist, "PERFORMER"}, {tfCopyright, "COPYRIGHT"}, {tfURL, "URL"},         {tfEncodedBy, "ENCODER"},
    {tfLyrics, "LYRICS"},
};

}  // namespace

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
    bool saved = false;
    if (clear) {
        flac.ReadFromFile(fileName);
        saved = flac.RemoveFromFile(fileName);
    } else {
        std::vector<TFLACfile::KeyValues> edits;
        for (const FlacText& text : kFlacTexts)
            if (tags.Fields[text.field])
                edits.emplace_back(text.key, ValuesToWrite(text.field, TagFieldText(tags, text.field)));
        if (edits.empty())
            return;
        saved = flac.SaveValues(fileName, edits);
    }
    if (!saved)
        throw platform::FileError(fileName, "not a valid FLAC file; its comments were not written");
}

}  // namespace sv

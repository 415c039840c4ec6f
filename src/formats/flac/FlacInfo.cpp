// FLAC comments and stream properties to and from the shared records.
#include "formats/dispatch/FieldValues.h"
#include "formats/dispatch/FormatRoutines.h"
#include "formats/dispatch/StreamInfoHelpers.h"
#include "formats/flac/Flacfile.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

// The comment each text of the record is written to, and the property it is read from.
struct FlacText {
    TagField field;
    const char* key;
    std::string TFLACfile::*property;
};
constexpr FlacText kFlacTexts[] = {
    {tfArtist, "ARTIST", &TFLACfile::Artist},
    {tfTitle, "TITLE", &TFLACfile::Title},
    {tfAlbum, "ALBUM", &TFLACfile::Album},
    {tfYear, "DATE", &TFLACfile::Date},
    {tfTrack, "TRACKNUMBER", &TFLACfile::Track},
    {tfGenre, "GENRE", &TFLACfile::Genre},
    {tfComment, "COMMENT", &TFLACfile::Comment},
    {tfComposer, "COMPOSER", &TFLACfile::Composer},
    {tfOrigArtist, "PERFORMER", &TFLACfile::Performer},
    {tfCopyright, "COPYRIGHT", &TFLACfile::Copyright},
    {tfURL, "URL", &TFLACfile::URL},
    {tfEncodedBy, "ENCODER", &TFLACfile::Encoder},
    {tfLyrics, "LYRICS", &TFLACfile::Lyrics},
};
static_assert(FieldsNamedOnce(kFlacTexts, &FlacText::field) == kFormatKeyedFields);

}  // namespace

void ReadFLACInfo(const std::string& fileName, bool withProperties, StructTags& tags,
                  StructHeaderInfo& info) {
    TFLACfile flac;
    flac.ReadFromFile(fileName);
    for (const FlacText& text : kFlacTexts) TagFieldText(tags, text.field) = flac.*text.property;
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

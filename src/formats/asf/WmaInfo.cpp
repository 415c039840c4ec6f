// WMA attributes and stream properties to and from the shared records.
#include "formats/asf/Wmafile.h"
#include "formats/asf/Wmareader.h"
#include "formats/dispatch/FormatRoutines.h"
#include "formats/dispatch/StreamInfoHelpers.h"
#include "platform/Encoding.h"
#include "platform/SafeFile.h"

#include <array>

namespace sv {
namespace {

using platform::utf16ToUtf8;
using platform::utf8ToUtf16;

// The texts that travel one to one between the records and the file: read
// through the reader, written through the editor.
struct WmaText {
    TagField field;
    const std::u16string& (TWMAfile::*read)() const;
    std::u16string TTagsData::*attribute;
};
constexpr WmaText kWmaTexts[] = {
    {tfArtist, &TWMAfile::Artist, &TTagsData::Author},
    {tfTitle, &TWMAfile::Title, &TTagsData::Title},
    {tfAlbum, &TWMAfile::Album, &TTagsData::AlbumTitle},
    {tfYear, &TWMAfile::Year, &TTagsData::Year},
    {tfTrack, &TWMAfile::TrackText, &TTagsData::TrackNumber},
    {tfGenre, &TWMAfile::Genre, &TTagsData::Genre},
    {tfComment, &TWMAfile::Comment, &TTagsData::Description},
    {tfComposer, &TWMAfile::Composer, &TTagsData::Composer},
    {tfOrigArtist, &TWMAfile::OrigArtist, &TTagsData::OriginalArtist},
    {tfCopyright, &TWMAfile::Copyright, &TTagsData::Copyright},
    {tfURL, &TWMAfile::URL, &TTagsData::URL},
    {tfEncodedBy, &TWMAfile::EncodedBy, &TTagsData::EncodedBy},
    {tfLyrics, &TWMAfile::Lyrics, &TTagsData::Lyrics},
};
static_assert(FieldsNamedOnce(kWmaTexts, &WmaText::field) == kFormatKeyedFields);

}  // namespace

void ReadWMAInfo(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info) {
    TWMAfile wma;
    wma.ReadFromFile(fileName);
    for (const WmaText& text : kWmaTexts) TagFieldText(tags, text.field) = utf16ToUtf8((wma.*text.read)());
    tags.Pictures.clear();
    tags.PictureDescs.clear();
    tags.RatingText.clear();
    tags.RatingStars = 0;
    tags.TagKind = TagKind::WMA;
    tags.HasTag = true;
    if (!withProperties)
        return;
    FillHeaderInfo(info, wma.BitRate(), wma.SampleRate(), wma.FileSize(), wma.Duration());
}

void WriteWMATags(const std::string& fileName, bool clear, StructTags& tags) {
    const platform::WritableGuard writable(fileName);
    // Clearing writes every attribute empty, which deletes it; the records are
    // emptied with it.
    if (clear)
        ResetTags(tags);
    TWMATagEditor editor;
    editor.Written.clear();
    for (const WmaText& text : kWmaTexts) {
        editor.TagsData.*text.attribute = utf8ToUtf16(TagFieldText(tags, text.field));
        if (tags.Fields[static_cast<size_t>(text.field)])
            editor.Written.push_back(text.attribute);
    }
    if (!editor.Written.empty())
        editor.SaveToFile(fileName);
}

}  // namespace sv

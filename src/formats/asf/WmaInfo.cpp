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

// The texts that travel one to one between the records and the editor.
struct EditorText {
    std::string StructTags::*tag;
    std::u16string TTagsData::*attribute;
    TagField field;
};
constexpr std::array<EditorText, 13> kEditorTexts{{
    {&StructTags::Artist, &TTagsData::Author, tfArtist},
    {&StructTags::Title, &TTagsData::Title, tfTitle},
    {&StructTags::Album, &TTagsData::AlbumTitle, tfAlbum},
    {&StructTags::Year, &TTagsData::Year, tfYear},
    {&StructTags::Track, &TTagsData::TrackNumber, tfTrack},
    {&StructTags::Genre, &TTagsData::Genre, tfGenre},
    {&StructTags::Comment, &TTagsData::Description, tfComment},
    {&StructTags::Composer, &TTagsData::Composer, tfComposer},
    {&StructTags::OrigArtist, &TTagsData::OriginalArtist, tfOrigArtist},
    {&StructTags::Copyright, &TTagsData::Copyright, tfCopyright},
    {&StructTags::URL, &TTagsData::URL, tfURL},
    {&StructTags::EncodedBy, &TTagsData::EncodedBy, tfEncodedBy},
    {&StructTags::Lyrics, &TTagsData::Lyrics, tfLyrics},
}};

}  // namespace

void ReadWMAInfo(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info) {
    TWMAfile wma;
    wma.ReadFromFile(fileName);
    tags.Artist = utf16ToUtf8(wma.Artist());
    tags.Title = utf16ToUtf8(wma.Title());
    tags.Album = utf16ToUtf8(wma.Album());
    tags.Year = utf16ToUtf8(wma.Year());
    // The track as stored ("7", "07", "1/10"), when it begins with a track number.
    tags.Track = wma.Track() != 0 ? utf16ToUtf8(wma.TrackText()) : std::string();
    tags.Genre = utf16ToUtf8(wma.Genre());
    tags.Comment = utf16ToUtf8(wma.Comment());
    tags.Composer = utf16ToUtf8(wma.Composer());
    tags.OrigArtist = utf16ToUtf8(wma.OrigArtist());
    tags.Copyright = utf16ToUtf8(wma.Copyright());
    tags.URL = utf16ToUtf8(wma.URL());
    tags.EncodedBy = utf16ToUtf8(wma.EncodedBy());
    tags.Lyrics = utf16ToUtf8(wma.Lyrics());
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
    for (const EditorText& text : kEditorTexts) {
        editor.TagsData.*text.attribute = utf8ToUtf16(tags.*text.tag);
        if (tags.Fields[static_cast<size_t>(text.field)])
            editor.Written.push_back(text.attribute);
    }
    if (!editor.Written.empty())
        editor.SaveToFile(fileName);
}

}  // namespace sv

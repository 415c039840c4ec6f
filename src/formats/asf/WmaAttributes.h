#pragma once
// The WMA attributes that hold the record's texts: what the reader shows in
// each field and where the writer puts it.
#include <optional>
#include <string_view>

#include "formats/asf/AsfDescriptions.h"
#include "formats/records/FileTags.h"

namespace sv {

struct WmaAttribute {
    TagField field;
    // The attribute's name as written; read in any case. The content
    // description's texts are read from attributes of their name too: some
    // writers store them there instead ("Description" by ffmpeg).
    std::u16string_view name;
    // Set for the texts of the Content Description Object: the writer puts a
    // text's first value there and further values into attributes of the name.
    std::optional<asf::ContentField> contentField;
    // Another attribute name the reader shows in the same field, which an edit
    // replaces too; empty for none.
    std::u16string_view alsoRead;
};

// In the order in which they are written.
inline constexpr WmaAttribute kWmaAttributes[] = {
    {tfEncodedBy, u"WM/EncodedBy", std::nullopt, {}},
    {tfGenre, u"WM/Genre", std::nullopt, {}},
    {tfArtist, u"Author", asf::ContentField::Author, u"WM/Author"},
    {tfComposer, u"WM/Composer", std::nullopt, {}},
    {tfTitle, u"Title", asf::ContentField::Title, u"WM/Title"},
    {tfAlbum, u"WM/AlbumTitle", std::nullopt, {}},
    {tfYear, u"WM/Year", std::nullopt, {}},
    {tfTrack, u"WM/TrackNumber", std::nullopt, {}},
    {tfURL, u"WM/URL", std::nullopt, {}},
    {tfCopyright, u"COPYRIGHT", asf::ContentField::Copyright, {}},
    {tfOrigArtist, u"WM/ORIGINALARTIST", std::nullopt, {}},
    {tfComment, u"DESCRIPTION", asf::ContentField::Description, u"WM/Description"},
    {tfLyrics, u"WM/Lyrics", std::nullopt, {}},
};
static_assert(FieldsNamedOnce(kWmaAttributes, &WmaAttribute::field) == kFormatKeyedFields);

}  // namespace sv

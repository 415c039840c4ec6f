#include "formats/asf/Wmareader.h"

#include "formats/asf/AsfHeaderEditor.h"
#include "formats/io/ByteSource.h"
#include "formats/io/FileRewrite.h"
#include "platform/SafeFile.h"

#include <optional>

namespace sv {
namespace {

using platform::FileError;

// Padding a rewritten header gets, so that the next changes are written in place.
constexpr uint64_t kRewritePadding = 4096;

struct Attribute {
    std::u16string_view name;
    std::u16string TTagsData::*member;
    // Set for the texts of the Content Description Object; the others are
    // extended descriptors of their name.
    std::optional<asf::ContentField> contentField;
};

// In the order in which they are written.
constexpr Attribute kAttributes[] = {
    {u"WM/EncodedBy", &TTagsData::EncodedBy, std::nullopt},
    {u"WM/Genre", &TTagsData::Genre, std::nullopt},
    {u"Author", &TTagsData::Author, asf::ContentField::Author},
    {u"WM/Composer", &TTagsData::Composer, std::nullopt},
    {u"Title", &TTagsData::Title, asf::ContentField::Title},
    {u"WM/AlbumTitle", &TTagsData::AlbumTitle, std::nullopt},
    {u"WM/Year", &TTagsData::Year, std::nullopt},
    {u"WM/TrackNumber", &TTagsData::TrackNumber, std::nullopt},
    {u"WM/URL", &TTagsData::URL, std::nullopt},
    {u"COPYRIGHT", &TTagsData::Copyright, asf::ContentField::Copyright},
    {u"WM/ORIGINALARTIST", &TTagsData::OriginalArtist, std::nullopt},
    {u"DESCRIPTION", &TTagsData::Description, asf::ContentField::Description},
    {u"WM/Lyrics", &TTagsData::Lyrics, std::nullopt},
};

}  // namespace

bool TWMATagEditor::SaveToFile(const std::string& fileName) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    const asf::HeaderLocation location =
        asf::locateHeader(source.read(0, asf::kHeaderFieldsSize), source.size());
    if (location.start == asf::HeaderStart::NotAsf)
        throw FileError(fileName, "not a WMA file");
    if (location.start == asf::HeaderStart::TooLarge)
        throw FileError(fileName, ClaimsMoreThanAnyRealFile("the WMA header", location.size));
    if (location.start != asf::HeaderStart::Found)
        throw FileError(fileName,
                        location.size > source.size()
                            ? ClaimsMoreThanTheFileHolds("the WMA header", location.size, source.size())
                            : "the WMA header is cut short");
    const std::string header = source.read(0, static_cast<size_t>(location.size));
    if (header.size() != location.size)
        throw FileError(fileName, "cannot read the WMA header");

    std::string newHeader;
    try {
        asf::HeaderEditor editor(header);
        for (const Attribute& attribute : kAttributes) {
            const std::u16string& value = TagsData.*attribute.member;
            if (attribute.contentField) {
                editor.setContentField(*attribute.contentField, value);
                // A descriptor of the same name repeats the attribute, and
                // readers that take it would show the old text.
                editor.setDescriptor(attribute.name, u"");
            } else {
                editor.setDescriptor(attribute.name, value);
            }
        }
        // A header that fits the old one's bytes, with its padding taking up the
        // difference, is written in place; otherwise the file is rewritten.
        const uint64_t afterHeader = source.size() - location.size;
        std::optional<std::string> sameSize = editor.buildToSize(afterHeader, location.size);
        newHeader = sameSize ? std::move(*sameSize) : editor.buildPadded(afterHeader, kRewritePadding);
    } catch (const asf::FormatError& error) {
        throw FileError(fileName, error.what());
    }

    platform::WritableGuard writable(fileName);
    // The data and index objects that follow the header stay unchanged.
    ReplaceFileRange(fileName, source, 0, location.size, newHeader);
    return true;
}

}  // namespace sv

/*
 * Saves the tags of a WMA file by rebuilding its ASF header and copying all that follows it.
 * SaveToFile reads and checks the old header, lets the header editor put in the values of
 * TagsData, and only then opens the writer, so a header that is refused leaves the file as it was.
 * Failures found here are thrown as FileError; the return value is true whenever the method
 * returns.
 */
#include "formats/Wmareader.h"

#include "formats/AsfHeaderEditor.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace sv {
namespace {

using platform::FileError;

// Ties an ASF attribute name to the tag field that holds its text, so one loop can write them all.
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

// Limits the memory a copy needs, however long the audio is.
constexpr size_t kCopyChunkSize = 1 << 20;

// Gives fewer bytes than asked when the file ends early; callers must compare the size.
std::string readExactly(std::ifstream& in, uint64_t count) {
    std::string bytes(static_cast<size_t>(count), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The data and index objects that follow the header, copied unchanged.
void copyRest(std::ifstream& in, uint64_t count, platform::AtomicFileWriter& writer,
              const std::string& path) {
    std::string chunk(kCopyChunkSize, '\0');
    while (count > 0) {
        // The last chunk may be smaller: 2.5 MiB are copied as 1, 1 and 0.5 MiB.
        const size_t want = static_cast<size_t>(std::min<uint64_t>(count, chunk.size()));
        in.read(chunk.data(), static_cast<std::streamsize>(want));
        // Throwing here leaves SaveToFile before commit, so a partial copy is not committed.
        if (static_cast<size_t>(in.gcount()) != want)
            throw FileError(path, "cannot read the audio data");
        writer.write(chunk.data(), want);
        count -= want;
    }
}

}  // namespace

bool TWMATagEditor::SaveToFile(const std::string& fileName) {
    // Opened at its end, so that tellg gives the file size; the seek to the start below must come
    // before the first read.
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in)
        throw FileError(fileName, "cannot open the file");
    const auto end = in.tellg();
    if (end < 0)
        throw FileError(fileName, "cannot read the file");
    const uint64_t fileSize = static_cast<uint64_t>(end);
    in.seekg(0);

    std::string header = readExactly(in, asf::kHeaderFieldsSize);
    const asf::HeaderLocation location = asf::locateHeader(header, fileSize);
    if (location.start == asf::HeaderStart::NotAsf)
        throw FileError(fileName, "not a WMA file");
    if (location.start != asf::HeaderStart::Found)
        throw FileError(fileName, "the WMA header is cut short");
    // location.size counts the whole header, including the fields already read, so only the
    // remainder is fetched. The stream then stands at the first byte behind the header, where
    // copyRest starts.
    header += readExactly(in, location.size - header.size());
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
                // An empty value makes the same call that removes the repeated descriptor above.
                editor.setDescriptor(attribute.name, value);
            }
        }
        // The same byte count must be given here and to copyRest, since the new header is built
        // for exactly that much data behind it.
        newHeader = editor.build(fileSize - location.size);
    } catch (const asf::FormatError& error) {
        // The editor's error knows no file, so it is rethrown with the file's name.
        throw FileError(fileName, error.what());
    }

    // Declared before the writer and so destroyed after it, which keeps the guard in place for the
    // whole write.
    platform::WritableGuard writable(fileName);
    platform::AtomicFileWriter writer(fileName);
    writer.write(newHeader);
    copyRest(in, fileSize - location.size, writer, fileName);
    writer.commit();
    return true;
}

}  // namespace sv

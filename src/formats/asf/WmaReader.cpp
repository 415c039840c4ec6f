#include "formats/asf/WmaReader.h"

#include "formats/asf/AsfHeaderEditor.h"
#include "formats/asf/WmaAttributes.h"
#include "formats/io/ByteSource.h"
#include "formats/io/FileRewrite.h"
#include "formats/records/FieldValues.h"
#include "platform/Encoding.h"
#include "platform/SafeFile.h"

#include <optional>
#include <vector>

namespace sv {
namespace {

using platform::FileError;

// Padding a rewritten header gets, so that the next changes are written in place.
constexpr uint64_t kRewritePadding = 4096;

std::vector<std::u16string> valuesOf(const WmaAttribute& attribute, const std::u16string& text) {
    std::vector<std::u16string> values;
    for (const std::string& value : ValuesToWrite(attribute.field, platform::utf16ToUtf8(text)))
        values.push_back(platform::utf8ToUtf16(value));
    return values;
}

void writeAttribute(asf::HeaderEditor& editor, const WmaAttribute& attribute,
                    std::vector<std::u16string> values) {
    std::vector<std::u16string_view> alsoRead;
    if (!attribute.alsoRead.empty())
        alsoRead.push_back(attribute.alsoRead);
    if (!attribute.contentField) {
        editor.setDescriptorValues(attribute.name, values, alsoRead);
        return;
    }
    editor.setContentField(*attribute.contentField, values.empty() ? std::u16string() : values.front());
    // The further values follow as descriptors of the same name, where readers
    // that take several values look for them.
    if (!values.empty())
        values.erase(values.begin());
    editor.setDescriptorValues(attribute.name, values, alsoRead);
}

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
        for (const WmaAttribute& attribute : kWmaAttributes)
            if (Written[attribute.field])
                writeAttribute(editor, attribute, valuesOf(attribute, Texts[attribute.field]));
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

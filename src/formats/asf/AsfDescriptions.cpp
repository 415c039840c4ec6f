#include "formats/asf/AsfDescriptions.h"

#include "formats/asf/AsfObjects.h"

#include <algorithm>

namespace sv::asf {

ContentFields parseContentDescription(std::string_view object) {
    ByteCursor cursor(object, kObjectHeaderSize);
    std::array<uint16_t, kContentFieldCount> lengths{};
    for (auto& length : lengths) length = cursor.u16();
    ContentFields fields;
    for (size_t i = 0; i < kContentFieldCount; ++i) fields[i] = cursor.take(lengths[i]);
    return fields;
}

std::vector<Descriptor> parseExtendedContentDescription(std::string_view object) {
    ByteCursor cursor(object, kObjectHeaderSize);
    const uint16_t count = cursor.u16();
    std::vector<Descriptor> descriptors;
    // Each descriptor takes at least six bytes: no reservation beyond what fits.
    descriptors.reserve(std::min<size_t>(count, cursor.remaining() / 6));
    for (uint16_t i = 0; i < count; ++i) {
        Descriptor descriptor;
        descriptor.name = cursor.take(cursor.u16());
        descriptor.type = cursor.u16();
        descriptor.value = cursor.take(cursor.u16());
        descriptors.push_back(descriptor);
    }
    return descriptors;
}

std::u16string decodeUtf16le(std::string_view bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

std::string encodeUtf16le(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::u16string trimText(std::u16string_view text) {
    const auto isSpace = [](char16_t c) { return c <= u' '; };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return std::u16string(text.substr(begin, end - begin));
}

std::u16string normalizedName(std::u16string_view name) {
    std::u16string result = trimText(name);
    for (char16_t& c : result)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return result;
}

}  // namespace sv::asf

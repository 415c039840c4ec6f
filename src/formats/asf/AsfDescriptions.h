#pragma once
// The two ASF objects that hold a file's text attributes: the Content
// Description Object (five fixed texts) and the Extended Content Description
// Object (a list of named, typed descriptors). Parsed into views of the
// object's bytes, so that a rewrite keeps whatever it does not change.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sv::asf {

enum class ContentField { Title, Author, Copyright, Description, Rating };
inline constexpr size_t kContentFieldCount = 5;

// The five texts' bytes (UTF-16LE) in the order of ContentField.
using ContentFields = std::array<std::string_view, kContentFieldCount>;

// Value types of a descriptor.
inline constexpr uint16_t kUnicodeStringType = 0;
inline constexpr uint16_t kDwordType = 3;
inline constexpr uint16_t kQwordType = 4;
inline constexpr uint16_t kWordType = 5;

struct Descriptor {
    std::string_view name;  // UTF-16LE bytes, usually with a terminating zero
    uint16_t type = 0;
    std::string_view value;
};

// `object` is the whole object; a length that runs past it throws FormatError.
ContentFields parseContentDescription(std::string_view object);
std::vector<Descriptor> parseExtendedContentDescription(std::string_view object);

// UTF-16LE bytes to text; an odd last byte is ignored.
std::u16string decodeUtf16le(std::string_view bytes);
std::string encodeUtf16le(std::u16string_view text);

// Descriptor names are compared as the reader does: surrounding blanks,
// control and zero characters removed, ASCII letters upper-cased.
std::u16string trimText(std::u16string_view text);
std::u16string normalizedName(std::u16string_view name);

}  // namespace sv::asf

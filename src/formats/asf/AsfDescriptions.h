#pragma once
// The two ASF objects that hold a file's text attributes: the Content
// Description Object (five fixed texts) and the Extended Content Description
// Object (a list of named, typed descriptors). Parsed into views of the
// object's bytes, so that a rewrite keeps whatever it does not change.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/asf/AsfObjects.h"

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

// How a length that runs past its object is taken: a rewrite must know every
// entry (Strict throws FormatError), a reader shows what is there (WhatIsThere
// keeps the entries before it and the bytes of a text that are present).
enum class Parse { Strict, WhatIsThere };

// The texts of a Content Description Object, each read by its stored length
// after the one before it.
struct ContentLayout {
    std::array<uint16_t, kContentFieldCount> lengths{};  // as stored
    ContentFields texts{};                               // each as far as the object holds it
    // A UTF-16 text takes an even number of bytes, so one of odd length was
    // stored wrong, and where each text after it begins is unknown: from it on
    // none can be read. kContentFieldCount when every one can.
    size_t firstUndecodable = kContentFieldCount;
    size_t firstPastTheObject = kContentFieldCount;  // the first text the object ends inside
    // The object's bytes from where the first text that cannot be laid out anew
    // as it stands begins (of odd length or past the object), or else from the
    // end of the last text, to the object's end.
    std::string_view tail;

    size_t firstKept() const { return std::min(firstUndecodable, firstPastTheObject); }
};
// `object` is the whole object; throws FormatError when it ends inside the lengths.
ContentLayout readContentLayout(std::string_view object);

// `object` is the whole object.
ContentFields parseContentDescription(std::string_view object, Parse parse = Parse::Strict);
std::vector<Descriptor> parseExtendedContentDescription(std::string_view object, Parse parse = Parse::Strict);

// The Header Extension Object, and inside it the Metadata and Metadata Library
// objects, which hold attributes too (several values of one, large ones).
inline constexpr Guid kHeaderExtensionObject = guidFromText("5FBF03B5-A92E-11CF-8EE3-00C00C205365");
inline constexpr Guid kMetadataObject = guidFromText("C5F8CBEA-5BAF-4877-8467-AA8C44FA4CCA");
inline constexpr Guid kMetadataLibraryObject = guidFromText("44231C94-9498-49D1-A141-1D134E457054");
// Object header, a reserved GUID and word, and the size of the objects inside.
inline constexpr size_t kHeaderExtensionFieldsSize = kObjectHeaderSize + 16 + 2 + 4;

// The objects inside a Header Extension Object (the whole object); one that
// runs past it throws FormatError.
std::vector<Object> parseHeaderExtension(std::string_view object, Parse parse = Parse::Strict);

struct MetadataRecord {
    uint16_t language = 0;  // an index into the language list; 0 in a Metadata Object
    uint16_t stream = 0;    // 0: the file's own attribute
    uint16_t type = 0;
    std::string_view name;  // UTF-16LE bytes
    std::string_view value;
};
// The records of a Metadata or Metadata Library object (the whole object).
std::vector<MetadataRecord> parseMetadata(std::string_view object, Parse parse = Parse::Strict);

// The records of a Metadata or Metadata Library object as far as they can be
// told apart. A record whose lengths run past the object hides where every
// later one starts: the records the count claims from it on are only bytes.
struct MetadataList {
    bool whole = false;                   // every record the count claims was read
    std::vector<MetadataRecord> records;  // the readable ones, in file order
    // From the first record that cannot be read to the object's end, and how
    // many records the count claims there; when every record was read, the
    // bytes after them (and a count of 0). Empty when the count claims more
    // than the object holds any bytes of.
    std::string_view unread;
    uint16_t unreadCount = 0;
    std::string_view unreadName;  // the first unread record's name, when the object holds it whole
};
MetadataList readMetadataList(std::string_view object);

// UTF-16LE bytes to text; an odd last byte is ignored.
std::u16string decodeUtf16le(std::string_view bytes);
std::string encodeUtf16le(std::u16string_view text);

// Descriptor names are compared as the reader does: surrounding blanks,
// control and zero characters removed, ASCII letters upper-cased.
std::u16string trimText(std::u16string_view text);
std::u16string normalizedName(std::u16string_view name);

}  // namespace sv::asf

/*
 * Splits ASF attribute objects into texts, descriptors, nested objects and metadata records. The
 * results are views into the caller's bytes, which must outlive them; only the UTF-16 helpers at
 * the end make copies. A ByteCursor walks each object from behind its header, and a read past the
 * end throws FormatError. The Parse argument then decides whether the caller sees a failure or
 * gets the entries found so far, while the two read functions report damage in their result
 * instead.
 */
#include "formats/asf/AsfDescriptions.h"

#include "formats/asf/AsfObjects.h"

#include <algorithm>

namespace sv::asf {
namespace {

// Runs `read`, which keeps what it parses as it goes: a FormatError it throws
// ends a strict parse, while a lenient one keeps what was read before it.
template <class Read>
void readEntries(Parse parse, Read&& read) {
    try {
        read();
    } catch (const FormatError&) {
        if (parse == Parse::Strict)
            throw;
    }
}

// The bytes a length field claims: all of them in a strict parse (taking
// them throws when they run past the object), else as many as are there.
size_t claimedBytes(Parse parse, size_t length, const ByteCursor& cursor) {
    return parse == Parse::Strict ? length : std::min(length, cursor.remaining());
}

}  // namespace

ContentLayout readContentLayout(std::string_view object) {
    ContentLayout layout;
    ByteCursor cursor(object, kObjectHeaderSize);
    // An object that ends inside these five lengths throws here; later damage is only recorded in
    // the layout.
    for (uint16_t& length : layout.lengths) length = cursor.u16();
    const auto rest = [&] { return object.substr(object.size() - cursor.remaining()); };
    for (size_t i = 0; i < kContentFieldCount; ++i) {
        const size_t length = layout.lengths[i];
        if (length % 2 != 0)
            layout.firstUndecodable = std::min(layout.firstUndecodable, i);
        // With lengths 4, 10, 6, 0, 0 and 9 bytes of text, text 0 takes 4, text 1 gets the 5 left
        // and is marked, and text 2 comes out empty.
        if (length > cursor.remaining())
            layout.firstPastTheObject = std::min(layout.firstPastTheObject, i);
        // True only in the pass that finds the first fault, since both indexes keep their minimum.
        // It must come before the take below, so that the tail still includes this text.
        if (i == layout.firstKept())
            layout.tail = rest();
        layout.texts[i] = cursor.take(std::min(length, cursor.remaining()));
    }
    if (layout.firstKept() == kContentFieldCount)
        layout.tail = rest();
    return layout;
}

ContentFields parseContentDescription(std::string_view object, Parse parse) {
    ContentLayout layout;
    // The assignment happens only if the read returns, so a lenient parse of an object cut inside
    // its lengths yields five empty texts.
    readEntries(parse, [&] { layout = readContentLayout(object); });
    // The layout clips an overlong text without throwing, so strictness is enforced here. An odd
    // length passes.
    if (parse == Parse::Strict && layout.firstPastTheObject < kContentFieldCount)
        throw FormatError("field beyond the end of its object");
    return layout.texts;
}

std::vector<Descriptor> parseExtendedContentDescription(std::string_view object, Parse parse) {
    std::vector<Descriptor> descriptors;
    readEntries(parse, [&] {
        ByteCursor cursor(object, kObjectHeaderSize);
        const uint16_t count = cursor.u16();
        // Each descriptor takes at least six bytes: no reservation beyond what fits.
        descriptors.reserve(std::min<size_t>(count, cursor.remaining() / 6));
        for (uint16_t i = 0; i < count; ++i) {
            // Stored only once its value has been taken, so a descriptor cut anywhere is dropped
            // whole.
            Descriptor descriptor;
            descriptor.name = cursor.take(cursor.u16());
            descriptor.type = cursor.u16();
            descriptor.value = cursor.take(cursor.u16());
            descriptors.push_back(descriptor);
        }
    });
    return descriptors;
}

std::vector<Object> parseHeaderExtension(std::string_view object, Parse parse) {
    // Starts at the size field, the last four of the fixed bytes. An object too short for it
    // throws even in a lenient parse.
    ByteCursor cursor(object, kHeaderExtensionFieldsSize - 4);
    const uint32_t size = cursor.u32();
    const std::string_view data = cursor.take(claimedBytes(parse, size, cursor));
    std::vector<Object> objects;
    // The subtraction cannot wrap, because position grows only by lengths checked against the
    // remainder. Leftover bytes too few for an object header end the walk without an error, also
    // in a strict parse.
    for (size_t position = 0; data.size() - position >= kObjectHeaderSize;) {
        ByteCursor inner(data, position);
        const Guid guid = inner.guid();
        const uint64_t length = inner.u64();
        // The minimum guarantees that each step moves forward. Comparing with the remainder avoids
        // adding a stored 64-bit length to position, which could overflow.
        if (length < kObjectHeaderSize || length > data.size() - position) {
            if (parse == Parse::Strict)
                throw FormatError("an object of the header extension runs past its end");
            // The last object, cut at the extension's end; one too small to move on ends the walk.
            if (length >= kObjectHeaderSize)
                objects.push_back({guid, data.substr(position)});
            break;
        }
        objects.push_back({guid, data.substr(position, static_cast<size_t>(length))});
        position += static_cast<size_t>(length);
    }
    return objects;
}

std::vector<MetadataRecord> parseMetadata(std::string_view object, Parse parse) {
    MetadataList list = readMetadataList(object);
    if (parse == Parse::Strict && !list.whole)
        throw FormatError("a record of the metadata runs past its object");
    return std::move(list.records);
}

MetadataList readMetadataList(std::string_view object) {
    MetadataList list;
    // Too short for a count: the list stays empty and not whole, which a strict parseMetadata
    // turns into an error.
    if (object.size() < kObjectHeaderSize + 2)
        return list;
    ByteCursor cursor(object, kObjectHeaderSize);
    const uint16_t count = cursor.u16();
    // Each record takes at least twelve bytes: no reservation beyond what fits.
    list.records.reserve(std::min<size_t>(count, cursor.remaining() / 12));
    for (uint16_t i = 0; i < count; ++i) {
        // Remembered before any field is read, so a failure can hand back the record from its
        // first byte.
        const std::string_view rest = object.substr(object.size() - cursor.remaining());
        MetadataRecord record;
        try {
            record.language = cursor.u16();
            record.stream = cursor.u16();
            const uint16_t nameLength = cursor.u16();
            record.type = cursor.u16();
            const uint32_t valueLength = cursor.u32();
            // Taken before the value, so the name survives for unreadName when only the value runs
            // past the object.
            record.name = cursor.take(nameLength);
            record.value = cursor.take(valueLength);
        } catch (const FormatError&) {
            // With no bytes left the count merely claims too much, so nothing is reported as
            // unread, yet whole stays false.
            if (!rest.empty()) {
                list.unread = rest;
                // Includes the damaged record itself: a count of 5 failing at index 3 leaves 2.
                list.unreadCount = static_cast<uint16_t>(count - i);
                list.unreadName = record.name;
            }
            return list;
        }
        list.records.push_back(record);
    }
    list.whole = true;
    // Bytes after the records the count claims stay as they are.
    list.unread = object.substr(object.size() - cursor.remaining());
    return list;
}

std::u16string decodeUtf16le(std::string_view bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    // Low byte first. The unsigned casts prevent sign extension: bytes E9 00 must give 0x00E9, not
    // 0xFFE9.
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
    // Also matches U+0000, so a stored terminator goes along with the blanks.
    const auto isSpace = [](char16_t c) { return c <= u' '; };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return std::u16string(text.substr(begin, end - begin));
}

std::u16string normalizedName(std::u16string_view name) {
    std::u16string result = trimText(name);
    // Only a to z change, so a name with other letters matches only in the same case; " Title"
    // with a final zero becomes "TITLE".
    for (char16_t& c : result)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return result;
}

}  // namespace sv::asf

/*
 * Turns the bytes of an ASF header into range-checked fields and a list of objects, and writes
 * fields back in little-endian order. Reads go through take(), which checks the range before it
 * moves the position, so a failed read throws FormatError and leaves the cursor where it was.
 * locateHeader needs just the first 30 bytes to tell how long the header is; splitHeader then
 * walks the loaded header. The objects and trailing bytes it returns are views into the caller's
 * buffer, which must outlive them.
 */
#include "formats/asf/AsfObjects.h"

#include "formats/io/ByteSource.h"

#include <cstring>

namespace sv::asf {

ByteCursor::ByteCursor(std::string_view bytes, size_t position) : bytes_(bytes), position_(position) {
    // A position equal to the size is allowed and leaves nothing to read; beyond it, the
    // subtraction in remaining() would wrap.
    if (position_ > bytes_.size())
        throw FormatError("field beyond the end of its object");
}

std::string_view ByteCursor::take(size_t count) {
    if (count > remaining())
        throw FormatError("field beyond the end of its object");
    const std::string_view part = bytes_.substr(position_, count);
    position_ += count;
    return part;
}

namespace {

// Goes from the last byte to the first, so 34 12 gives 0x1234 whatever the byte order of the
// machine.
uint64_t littleEndian(std::string_view bytes) {
    uint64_t value = 0;
    for (size_t i = bytes.size(); i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

void appendLittleEndian(std::string& out, uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Overwrites bytes already in `out` and never grows it; at() throws std::out_of_range, not
// FormatError, past the end.
void storeLittleEndian(std::string& out, size_t at, uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) out.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

uint16_t ByteCursor::u16() {
    return static_cast<uint16_t>(littleEndian(take(2)));
}
uint32_t ByteCursor::u32() {
    return static_cast<uint32_t>(littleEndian(take(4)));
}
uint64_t ByteCursor::u64() {
    return littleEndian(take(8));
}

Guid ByteCursor::guid() {
    Guid guid;
    std::memcpy(guid.bytes.data(), take(guid.bytes.size()).data(), guid.bytes.size());
    return guid;
}

void appendU16(std::string& out, uint16_t value) {
    appendLittleEndian(out, value, 2);
}
void appendU32(std::string& out, uint32_t value) {
    appendLittleEndian(out, value, 4);
}
void appendU64(std::string& out, uint64_t value) {
    appendLittleEndian(out, value, 8);
}
void storeU32(std::string& out, size_t at, uint32_t value) {
    storeLittleEndian(out, at, value, 4);
}
void storeU64(std::string& out, size_t at, uint64_t value) {
    storeLittleEndian(out, at, value, 8);
}

HeaderLocation locateHeader(std::string_view firstBytes, uint64_t fileSize) {
    const size_t guidSize = kHeaderObject.bytes.size();
    if (firstBytes.size() < guidSize)
        return {HeaderStart::Unreadable, 0};
    // Compared before the length check below, so a 20-byte file with another GUID is NotAsf rather
    // than Unreadable.
    if (std::memcmp(firstBytes.data(), kHeaderObject.bytes.data(), guidSize) != 0)
        return {HeaderStart::NotAsf, 0};
    if (firstBytes.size() < kHeaderFieldsSize)
        return {HeaderStart::Unreadable, 0};
    const uint64_t size = ByteCursor(firstBytes, kHeaderSizeOffset).u64();
    // The claimed size is still returned, since a reader may take such a header as far as the file
    // goes.
    if (size < kHeaderFieldsSize || size > fileSize)
        return {HeaderStart::Unreadable, size};
    if (size > MaxDeclaredSize)
        return {HeaderStart::TooLarge, size};
    return {HeaderStart::Found, size};
}

HeaderObjects splitHeader(std::string_view header, bool cutLast) {
    ByteCursor fields(header, kHeaderCountOffset);
    const uint32_t announced = fields.u32();
    HeaderObjects result;
    size_t position = kHeaderFieldsSize;
    // The count comes from the file: the walk is bounded by the bytes instead.
    for (uint32_t index = 0; index < announced; ++index) {
        if (header.size() - position < kObjectHeaderSize) {
            result.trailing = header.substr(position);
            return result;
        }
        ByteCursor cursor(header, position);
        const Guid guid = cursor.guid();
        const uint64_t size = cursor.u64();
        if (size < kObjectHeaderSize) {
            // A zero (or impossibly small) size would never move the walk on.
            result.trailing = header.substr(position);
            return result;
        }
        // Compared with the bytes left, because position + size could wrap for a huge 64-bit size.
        if (size > header.size() - position) {
            if (!cutLast)
                throw FormatError("a header object runs past the end of the header");
            // The view is shorter than the object's own size field says, and `complete` stays
            // false.
            result.objects.push_back({guid, header.substr(position)});
            return result;
        }
        result.objects.push_back({guid, header.substr(position, size)});
        position += size;
    }
    // Reached with zero announced objects too; all bytes after the fields are then trailing.
    result.complete = true;
    result.trailing = header.substr(position);
    return result;
}

}  // namespace sv::asf

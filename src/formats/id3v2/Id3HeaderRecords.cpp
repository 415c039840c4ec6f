/*
 * Reads, checks, writes and converts the tag header and the extended header that may follow it.
 * ID3_ReadHeader tells whether an extended header is announced; ID3_ExtendedHeaderFault then
 * examines its bytes without moving the stream, so it can run before ID3_ReadExtendedHeader
 * consumes them. The version decides the layout: 2.2 has no extended header, 2.3 stores a plain
 * size that leaves out the size field, and 2.4 stores a sync-safe size that includes it. Reader,
 * writer, size calculation and check must agree on this.
 */
#include "formats/id3v2/Id3HeaderRecords.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3Stream.h"

namespace sv {
namespace {

constexpr uint8_t kUnsynchronisationBit = 0x80;
constexpr uint8_t kExtendedHeaderBit = 0x40;
constexpr uint8_t kExperimentalBit = 0x20;
constexpr uint8_t kFooterBit = 0x10;

// In 2.3 these are two flag bytes and four of padding size; in 2.4 four size bytes, the flag count
// and the flags.
constexpr uint32_t kExtendedHeaderBaseSize = 6;
constexpr uint32_t kCRCSize23 = 4;
// In 2.4 each flagged field starts with a length byte, which these sizes include: the update flag
// has nothing else, the CRC five more bytes, the restrictions one more.
constexpr uint32_t kUpdateSize24 = 1;
constexpr uint32_t kCRCSize24 = 6;
constexpr uint32_t kRestrictionsSize24 = 2;
// Sync-safe bytes carry seven bits each, so a 32-bit CRC needs five of them.
constexpr size_t kCRCBytes24 = 5;

// Code that follows this check may take a version that is neither 2.2 nor 2.3 to be 2.4.
void requireKnownVersion(TJvID3Version version, std::string_view message, std::string_view componentName) {
    if (version != ive2_2 && version != ive2_3 && version != ive2_4)
        ID3Error(message, componentName);
}

uint8_t readByte(TJvID3Stream& stream) {
    uint8_t b = 0;
    if (stream.Read(&b, 1) != 1)
        ID3Error("Unexpected end of frame data");
    return b;
}

void writeByte(TJvID3Stream& stream, uint8_t b) {
    stream.Write(&b, 1);
}

// Packs the fields from the top bit down in widths of 2, 1, 2, 1 and 2 bits: the values 2, 1, 3,
// 0, 1 give 0xB9. Nothing is masked, so a value too wide for its field would spill into the next.
// readRestrictions takes the same layout apart.
uint8_t restrictionsByte(const TJvID3ExtendedHeader& h) {
    return static_cast<uint8_t>(h.TagSizeRestriction << 6 | h.TextEncodingRestriction << 5 |
                                h.TextFieldsSizeRestriction << 3 | h.ImageEncodingRestriction << 2 |
                                h.ImageSizeRestriction);
}

void readRestrictions(uint8_t b, TJvID3ExtendedHeader& h) {
    h.TagSizeRestriction = static_cast<TJvID3TagSizeRestriction>(b >> 6 & 3);
    h.TextEncodingRestriction = static_cast<TJvID3TextEncodingRestriction>(b >> 5 & 1);
    h.TextFieldsSizeRestriction = static_cast<TJvID3TextFieldsSizeRestriction>(b >> 3 & 3);
    h.ImageEncodingRestriction = static_cast<TJvID3ImageEncodingRestriction>(b >> 2 & 1);
    h.ImageSizeRestriction = static_cast<TJvID3ImageSizeRestriction>(b & 3);
}

void readExtended23(TJvID3Stream& stream, TJvID3ExtendedHeader& h) {
    uint32_t size = 0;
    stream.ReadFixedNumber(size);
    stream.BeginReadFrame(size);
    if (readByte(stream) & 0x80)
        h.Flags.Include(hefCRCDataPresent);
    // The second flag byte is not used, but has to be consumed so that the padding size is read
    // from its own place.
    readByte(stream);
    stream.ReadFixedNumber(h.SizeOfPadding);
    if (h.Flags.Contains(hefCRCDataPresent))
        stream.ReadFixedNumber(h.TotalFrameCRC);
    stream.EndReadFrame();
}

void readExtended24(TJvID3Stream& stream, TJvID3ExtendedHeader& h) {
    uint32_t size = 0;
    stream.ReadSyncSafeInteger(size);
    // A size too small for the fixed part ends the read with no flags set and the stream just
    // after the size field.
    if (size < kExtendedHeaderBaseSize)
        return;
    // The size includes its own four bytes, which are already read. A header with just a CRC has
    // size 12, leaving 8: flag count, flags, length byte and five CRC bytes.
    stream.BeginReadFrame(size - 4);
    readByte(stream);  // number of flag bytes
    const uint8_t flags = readByte(stream);
    // The fields follow in the order of their flags, so these three blocks must not be reordered.
    // The length byte of each is read and dropped.
    if (flags & 0x40) {
        h.Flags.Include(hefTagIsAnUpdate);
        readByte(stream);
    }
    if (flags & 0x20) {
        h.Flags.Include(hefCRCDataPresent);
        readByte(stream);
        int64_t crc = 0;
        stream.ReadSyncSafeInteger(crc, kCRCBytes24);
        // Five sync-safe bytes hold 35 bits, of which the low 32 are kept.
        h.TotalFrameCRC = static_cast<uint32_t>(crc);
    }
    if (flags & 0x10) {
        h.Flags.Include(hefTagRestrictions);
        readByte(stream);
        readRestrictions(readByte(stream), h);
    }
    stream.EndReadFrame();
}

}  // namespace

TJvID3Version ID3_VersionOfMajor(uint8_t majorVersion) {
    switch (majorVersion) {
        case 0:
        case 1:
            return iveLowerThan2_2;
        case 2:
            return ive2_2;
        case 3:
            return ive2_3;
        case 4:
            return ive2_4;
        default:
            return iveHigherThan2_4;
    }
}

void ID3_ReadHeader(TJvID3Stream& stream, TJvID3Header& header) {
    // Resetting first means that a short read or a missing "ID3" leaves no values from an earlier
    // tag.
    header.Reset();
    uint8_t b[kID3TagHeaderSize];
    if (stream.Read(b, sizeof b) != sizeof b || std::memcmp(b, "ID3", 3) != 0)
        return;
    header.HasTag = true;
    header.MajorVersion = b[3];
    header.RevisionNumber = b[4];
    if (b[5] & kUnsynchronisationBit)
        header.Flags.Include(hfUnsynchronisation);
    // In version 2.2 this bit stands for compression, so it must not announce an extended header.
    if ((b[5] & kExtendedHeaderBit) && ID3_VersionOfMajor(b[3]) != ive2_2)
        header.Flags.Include(hfExtendedHeader);
    if (b[5] & kExperimentalBit)
        header.Flags.Include(hfExperimentalIndicator);
    if (b[5] & kFooterBit)
        header.Flags.Include(hfFooterPresent);
    // The top bit of each size byte is ignored: 00 00 02 01 gives 2 * 128 + 1 = 257.
    header.Size = uint32_t(b[6] & 0x7F) << 21 | uint32_t(b[7] & 0x7F) << 14 | uint32_t(b[8] & 0x7F) << 7 |
                  uint32_t(b[9] & 0x7F);
}

std::array<uint8_t, kID3TagHeaderSize> ID3_HeaderBytes(const TJvID3Header& header, TJvID3Version writeVersion,
                                                       std::string_view componentName) {
    // Four bytes of seven bits hold 28 bits; the masks below would silently drop anything higher.
    if (header.Size > kID3MaxTagSize)
        ID3Error("Tag is too big", componentName);
    uint8_t flags = 0;
    if (header.Flags.Contains(hfUnsynchronisation))
        flags |= kUnsynchronisationBit;
    // Version 2.2 gets just the unsynchronisation flag. The footer flag is not written for any
    // version.
    if (writeVersion == ive2_3 || writeVersion == ive2_4) {
        if (header.Flags.Contains(hfExtendedHeader))
            flags |= kExtendedHeaderBit;
        if (header.Flags.Contains(hfExperimentalIndicator))
            flags |= kExperimentalBit;
    }
    const uint32_t n = header.Size;
    return {'I',
            'D',
            '3',
            static_cast<uint8_t>(writeVersion == ive2_2   ? 2
                                 : writeVersion == ive2_3 ? 3
                                                          : 4),
            0,
            flags,
            static_cast<uint8_t>(n >> 21 & 0x7F),
            static_cast<uint8_t>(n >> 14 & 0x7F),
            static_cast<uint8_t>(n >> 7 & 0x7F),
            static_cast<uint8_t>(n & 0x7F)};
}

void ID3_ChangeHeaderToVersion(TJvID3Header& header, TJvID3Version version) {
    // Must come first, as the choice of major version below turns everything but 2.2 and 2.3 into
    // 4.
    requireKnownVersion(version, "Version not supported", {});
    header.RevisionNumber = 0;
    header.MajorVersion = version == ive2_2 ? 2 : version == ive2_3 ? 3 : 4;
    if (version == ive2_2)
        header.Flags = header.Flags & TJvID3HeaderFlags{hfUnsynchronisation};
    else if (version == ive2_3)
        header.Flags.Exclude(hfFooterPresent);
}

// Returns a description of the fault, or an empty string when there is none or the version has no
// extended header.
std::string ID3_ExtendedHeaderFault(const TJvID3Stream& stream, TJvID3Version version) {
    constexpr size_t kSizeField = 4;
    if (version != ive2_3 && version != ive2_4)
        return {};
    const std::span<const uint8_t> bytes = stream.Bytes();
    // Limiting the position to the end keeps the subtractions below from wrapping around.
    const size_t at = std::min(stream.Position(), bytes.size());
    if (bytes.size() - at < kSizeField)
        return "an extended header is announced, but the tag holds no room for one";
    const uint8_t* field = bytes.data() + at;
    // Version 2.3 counts the bytes after the size field, 2.4 the whole header.
    const uint64_t size =
        version == ive2_3
            ? uint64_t{field[0]} << 24 | uint32_t{field[1]} << 16 | uint32_t{field[2]} << 8 | field[3]
            : uint64_t{field[0] & 0x7Fu} << 21 | uint32_t{field[1] & 0x7Fu} << 14 |
                  uint32_t{field[2] & 0x7Fu} << 7 | (field[3] & 0x7Fu);
    // Counts the bytes the same way as the size does. With 14 bytes left, a 2.3 header may claim
    // 10, which is just enough for one with a CRC.
    const uint64_t held = bytes.size() - at - (version == ive2_3 ? kSizeField : 0);
    if (size > held)
        return "the extended header claims " + std::to_string(size) + " bytes, more than the tag holds";
    // What its flags say follows them.
    uint64_t needed = kExtendedHeaderBaseSize;
    // Together with the check against held, this guarantees that the flag byte lies within the
    // tag. A smaller size skips the flags and fails the comparison with the base size below.
    if (size >= kExtendedHeaderBaseSize) {
        const uint8_t flags = field[version == ive2_3 ? 4 : 5];
        // For 2.4 flags of 0x30 this makes 6 + 6 + 2 = 14 bytes.
        if (version == ive2_3)
            needed += flags & 0x80 ? kCRCSize23 : 0;
        else
            needed += (flags & 0x40 ? kUpdateSize24 : 0) + (flags & 0x20 ? kCRCSize24 : 0) +
                      (flags & 0x10 ? kRestrictionsSize24 : 0);
    }
    if (size < needed)
        return "the extended header claims " + std::to_string(size) + " bytes, fewer than its fields take";
    return {};
}

void ID3_ReadExtendedHeader(TJvID3Stream& stream, TJvID3ExtendedHeader& header, TJvID3Version version) {
    // Versions other than 2.3 and 2.4 get an empty header, and nothing is read from the stream.
    header.Reset();
    if (version == ive2_3)
        readExtended23(stream, header);
    else if (version == ive2_4)
        readExtended24(stream, header);
}

// Gives the number stored in the size field. For 2.3 that is 6 or 10, and the header takes four
// bytes more in the stream; for 2.4 it is the whole length, from 6 to 15.
uint32_t ID3_ExtendedHeaderSize(const TJvID3ExtendedHeader& header, TJvID3Version version,
                                std::string_view componentName) {
    requireKnownVersion(version, "Unknown version", componentName);
    const bool crc = header.Flags.Contains(hefCRCDataPresent);
    if (version == ive2_2)
        return 0;
    if (version == ive2_3)
        return kExtendedHeaderBaseSize + (crc ? kCRCSize23 : 0);
    return kExtendedHeaderBaseSize + (header.Flags.Contains(hefTagIsAnUpdate) ? kUpdateSize24 : 0) +
           (crc ? kCRCSize24 : 0) + (header.Flags.Contains(hefTagRestrictions) ? kRestrictionsSize24 : 0);
}

void ID3_WriteExtendedHeader(TJvID3Stream& stream, const TJvID3ExtendedHeader& header, TJvID3Version version,
                             std::string_view componentName) {
    // An unknown version is refused here, before anything is written. For 2.2 neither branch below
    // applies, so nothing is written.
    const uint32_t size = ID3_ExtendedHeaderSize(header, version, componentName);
    const bool crc = header.Flags.Contains(hefCRCDataPresent);
    if (version == ive2_3) {
        stream.WriteFixedNumber(size);
        stream.BeginWriteFrame(size);
        writeByte(stream, crc ? 0x80 : 0x00);
        writeByte(stream, 0x00);
        stream.WriteFixedNumber(header.SizeOfPadding);
        if (crc)
            stream.WriteFixedNumber(header.TotalFrameCRC);
        stream.EndWriteFrame();
    } else if (version == ive2_4) {
        stream.WriteSyncSafeInteger(size);
        // The size field counts itself but is already written, so the frame is four bytes shorter.
        stream.BeginWriteFrame(size - 4);
        writeByte(stream, 0x01);
        const bool update = header.Flags.Contains(hefTagIsAnUpdate);
        const bool restrictions = header.Flags.Contains(hefTagRestrictions);
        writeByte(stream,
                  static_cast<uint8_t>((update ? 0x40 : 0) | (crc ? 0x20 : 0) | (restrictions ? 0x10 : 0)));
        // The order and the length bytes (0, 5 and 1) must match what readExtended24 consumes.
        if (update)
            writeByte(stream, 0x00);
        if (crc) {
            writeByte(stream, kCRCBytes24);
            stream.WriteSyncSafeInteger(int64_t{header.TotalFrameCRC}, kCRCBytes24);
        }
        if (restrictions) {
            writeByte(stream, 0x01);
            writeByte(stream, restrictionsByte(header));
        }
        stream.EndWriteFrame();
    }
}

void ID3_ChangeExtendedHeaderToVersion(TJvID3ExtendedHeader& header, TJvID3Version version,
                                       std::string_view componentName) {
    requireKnownVersion(version, "Version not supported", componentName);
    // Version 2.3 keeps the CRC flag and 2.4 keeps all flags. Dropping a flag leaves its values in
    // the header, such as the restrictions, but they are no longer written.
    if (version == ive2_2) {
        header.Flags = {};
    } else if (version == ive2_3) {
        header.Flags.Exclude(hefTagIsAnUpdate);
        header.Flags.Exclude(hefTagRestrictions);
    }
}

}  // namespace sv

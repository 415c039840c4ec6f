#pragma once
// The tag header (10 bytes at the start of the file) and the extended header
// that may follow it: their values in memory and their forms on disk.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/id3v2/Id3Types.h"

namespace sv {

class TJvID3Stream;

enum TJvID3HeaderExtendedFlag : uint8_t { hefTagIsAnUpdate, hefCRCDataPresent, hefTagRestrictions };
using TJvID3HeaderExtendedFlags = TJvID3Set<TJvID3HeaderExtendedFlag>;

enum TJvID3TagSizeRestriction : uint8_t {
    tsrMax128Frames_1MB,
    tsrMax64Frames_128KB,
    tsrMax32Frames_40KB,
    tsrMax32Frames_4KB
};
enum TJvID3TextEncodingRestriction : uint8_t { terNoRestrictions, terOnlyISO_8859_1orUTF8 };
enum TJvID3TextFieldsSizeRestriction : uint8_t {
    tfszNoRestrictions,
    tfszMax1024Char,
    tfszMax128Char,
    tfszMax30Char
};
enum TJvID3ImageEncodingRestriction : uint8_t { ierNoRestrictions, ierOnlyPNGorJPEG };
enum TJvID3ImageSizeRestriction : uint8_t {
    isrNoRestrictions,
    isrMax256x256,
    isrMax64x64,
    isr64x64UnlessRequired
};

constexpr uint32_t kID3TagHeaderSize = 10;
// The largest size a synchsafe size field holds.
constexpr uint32_t kID3MaxTagSize = 0x0FFFFFFF;

struct TJvID3Header {
    TJvID3HeaderFlags Flags;
    bool HasTag = false;
    uint8_t MajorVersion = 0;
    uint8_t RevisionNumber = 0;
    uint32_t Size = 0;  // bytes after the 10-byte header, as in the size field
    void Reset() { *this = {}; }
};

struct TJvID3ExtendedHeader {
    TJvID3HeaderExtendedFlags Flags;
    uint32_t SizeOfPadding = 0;
    uint32_t TotalFrameCRC = 0;
    TJvID3TagSizeRestriction TagSizeRestriction = tsrMax128Frames_1MB;
    TJvID3TextEncodingRestriction TextEncodingRestriction = terNoRestrictions;
    TJvID3TextFieldsSizeRestriction TextFieldsSizeRestriction = tfszNoRestrictions;
    TJvID3ImageEncodingRestriction ImageEncodingRestriction = ierNoRestrictions;
    TJvID3ImageSizeRestriction ImageSizeRestriction = isrNoRestrictions;
    void Reset() { *this = {}; }
};

// The major version byte of a header as a version.
TJvID3Version ID3_VersionOfMajor(uint8_t majorVersion);

// Reads 10 bytes at the stream's position; HasTag stays false unless they
// begin with "ID3".
void ID3_ReadHeader(TJvID3Stream& stream, TJvID3Header& header);
// The 10 header bytes in the form of the write version. Raises "Tag is too
// big" (prefixed with `componentName`) when Size does not fit the field.
std::array<uint8_t, kID3TagHeaderSize> ID3_HeaderBytes(const TJvID3Header& header, TJvID3Version writeVersion,
                                                       std::string_view componentName);
// Raises "Version not supported" for a version outside 2.2 to 2.4.
void ID3_ChangeHeaderToVersion(TJvID3Header& header, TJvID3Version version);

// Why the extended header that a tag of `version` announces cannot stand at
// the stream's position (no room for it, or a size it cannot have), so that
// where its frames begin is unknown; empty when it can.
std::string ID3_ExtendedHeaderFault(const TJvID3Stream& stream, TJvID3Version version);
void ID3_ReadExtendedHeader(TJvID3Stream& stream, TJvID3ExtendedHeader& header, TJvID3Version version);
void ID3_WriteExtendedHeader(TJvID3Stream& stream, const TJvID3ExtendedHeader& header, TJvID3Version version,
                             std::string_view componentName);
// Bytes the extended header takes on disk; "Unknown version" outside 2.2 to 2.4.
uint32_t ID3_ExtendedHeaderSize(const TJvID3ExtendedHeader& header, TJvID3Version version,
                                std::string_view componentName);
void ID3_ChangeExtendedHeaderToVersion(TJvID3ExtendedHeader& header, TJvID3Version version,
                                       std::string_view componentName);

}  // namespace sv

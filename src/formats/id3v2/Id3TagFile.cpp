#include "formats/id3v2/Id3TagFile.h"

#include <algorithm>
#include <cstring>

#include "formats/id3v2/Id3HeaderRecords.h"
#include "formats/io/FileRewrite.h"

namespace sv {
namespace {

constexpr uint32_t kPaddingUnit = 2048;
constexpr uint8_t kFooterBit = 0x10;
constexpr uint8_t kVersionWithFooter = 4;

}  // namespace

uint64_t GetFileTagSize(const ByteSource& source) {
    uint8_t b[kID3TagHeaderSize];
    if (source.readAt(0, b, sizeof b) != sizeof b || std::memcmp(b, "ID3", 3) != 0)
        return 0;
    const uint64_t body = uint32_t(b[6] & 0x7F) << 21 | uint32_t(b[7] & 0x7F) << 14 |
                          uint32_t(b[8] & 0x7F) << 7 | uint32_t(b[9] & 0x7F);
    // A footer belongs to the tag: left behind, it would stand before the audio.
    const bool footer = b[3] == kVersionWithFooter && (b[5] & kFooterBit);
    // A size field that runs past the end makes the whole file the tag area,
    // never more than the file holds.
    return std::min(kID3TagHeaderSize + body + (footer ? kID3TagHeaderSize : 0), source.size());
}

uint32_t ComputePadding(uint64_t size) {
    const uint64_t total = (size + 2 * kPaddingUnit - 1) & ~uint64_t{kPaddingUnit - 1};
    return static_cast<uint32_t>(total - size);
}

void ReplaceTagArea(const std::string& fileName, const FileByteSource& source, uint64_t oldArea,
                    std::string_view area) {
    ReplaceFileRange(fileName, source, 0, oldArea, area);
}

}  // namespace sv

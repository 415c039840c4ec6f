#pragma once
// Ogg pages and the packets laid across them: page headers, packets followed over
// page boundaries without copying them, new header pages for rewritten packets,
// and the page checksum.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/io/ByteSource.h"

namespace sv {

inline constexpr size_t OggPageHeaderSize = 27;
inline constexpr uint8_t OggContinuedPacket = 0x01;
inline constexpr uint8_t OggFirstPage = 0x02;
inline constexpr uint8_t OggLastPage = 0x04;
// Granule position of a page on which no packet ends.
inline constexpr uint64_t OggNoGranule = ~uint64_t{0};

struct OggPage {
    uint64_t Offset = 0;  // of "OggS" in the source
    uint8_t Version = 0;
    uint8_t HeaderType = 0;
    uint64_t Granule = 0;
    uint32_t Serial = 0;
    uint32_t Sequence = 0;
    uint32_t Checksum = 0;
    std::string Lacing;  // one value per segment
    uint32_t BodySize = 0;

    size_t HeaderSize() const { return OggPageHeaderSize + Lacing.size(); }
    uint64_t BodyOffset() const { return Offset + HeaderSize(); }
    uint64_t End() const { return BodyOffset() + BodySize; }
};

// Reads the page header at `offset`. False when there is no "OggS" page there or
// its body would run past the end of the source.
bool ReadOggPage(const ByteSource& source, uint64_t offset, OggPage& page);

// The page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, initial 0.
uint32_t OggChecksum(std::string_view bytes, uint32_t crc = 0);

// The bytes of a page with the header fields of `page` (its lacing included) and
// `body`, its checksum computed.
std::string BuildOggPage(const OggPage& page, std::string_view body);

// Whether the page's stored checksum is that of its header and `body`.
bool OggPageChecks(const OggPage& page, std::string_view body);

// The bytes of `pages` with bodies of the same sizes, taken in turn from
// `bodies`, which holds as many bytes as they do together: each page keeps
// its number, flags, granule position and lacing, its checksum computed anew.
std::string RefillOggPages(std::span<const OggPage> pages, std::string_view bodies);

// Where one packet lies in the file: pieces of page bodies in packet order.
struct OggPacket {
    struct Piece {
        uint64_t Offset;
        uint32_t Length;
    };
    std::vector<Piece> Pieces;
    uint64_t Size = 0;
    bool Complete = false;  // false when the stream ended inside it
    size_t LastPage = 0;    // index in OggPacketReader::Pages of the page where it ends
    size_t EndSegment = 0;  // segments of that page used up to its end
};

// A packet read as one run of bytes, straight from the pages it lies on.
class OggPacketSource : public ByteSource {
  public:
    OggPacketSource(const ByteSource& file, const OggPacket& packet) : file_(file), packet_(packet) {}
    uint64_t size() const override { return packet_.Size; }
    size_t readAt(uint64_t offset, void* buffer, size_t count) const override;

  private:
    const ByteSource& file_;
    const OggPacket& packet_;
};

// Follows the packets of one logical stream, page by page, from a first page on.
// Pages of other streams are passed over; a packet continued from before the
// first page is skipped. Reads page headers only, never packet bytes.
class OggPacketReader {
  public:
    OggPacketReader(const ByteSource& source, uint64_t firstPage) : source_(source), next_(firstPage) {}

    // The next packet; false when no bytes of one are left. A packet cut off by
    // the end of the pages, or by the file's end inside a page, is reported with
    // Complete false.
    bool Next(OggPacket& packet);
    const std::vector<OggPage>& Pages() const { return pages_; }
    // True when a page of another logical stream was met.
    bool MetOtherStream() const { return metOtherStream_; }

  private:
    bool nextPage();

    const ByteSource& source_;
    uint64_t next_;
    std::vector<OggPage> pages_;
    size_t segment_ = 0;
    uint64_t bodyPos_ = 0;
    bool metOtherStream_ = false;
    bool cut_ = false;  // the last page read was cut short by the file's end
};

// Lays header packets out on pages of at most 255 segments, numbered from
// `firstSequence`: granule position 0 on a page where a packet ends, none
// elsewhere; `endOfStream` marks the last page as the stream's last. Each page's
// bytes, checksum included.
std::vector<std::string> PaginateHeaderPackets(const std::vector<std::string>& packets, uint32_t serial,
                                               uint32_t firstSequence, bool endOfStream = false);

// Granule position of the last complete page in the last 12,060 bytes that has
// one; 0 when there is none.
uint64_t LastOggGranule(const ByteSource& source);

}  // namespace sv

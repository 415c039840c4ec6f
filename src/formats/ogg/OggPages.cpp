/*
 * Parses, rebuilds and checksums Ogg pages, and follows packets across them. OggPacketReader walks
 * page headers through ReadOggPage and records a packet as file ranges, which OggPacketSource then
 * serves as one run of bytes. For writing, PaginateHeaderPackets computes new lacing while
 * RefillOggPages keeps the old; both go through BuildOggPage, which sets the checksum. A packet's
 * LastPage and EndSegment refer to the page list of the reader that produced it.
 */
#include "formats/ogg/OggPages.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "formats/io/BinaryText.h"

namespace sv {
namespace {

constexpr char CapturePattern[] = "OggS";
// Two limits share this value: the lacing entries a page can hold, as their count is one byte, and
// the segment length that means the packet goes on in the next segment.
constexpr size_t MaxSegments = 255;
// The fields before it take 4 + 1 + 1 + 8 + 4 + 4 = 22 bytes.
constexpr size_t ChecksumOffset = 22;
// How far from the end the last page is looked for.
constexpr size_t LastPageWindow = 12060;

constexpr std::array<uint32_t, 256> makeChecksumTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        // Shifts the byte out from the top bit down. Entry 1 reaches 0x80000000 after seven
        // shifts, and the eighth leaves the polynomial itself.
        for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    return table;
}
constexpr std::array<uint32_t, 256> ChecksumTable = makeChecksumTable();

// The last capture pattern that starts at or before `lastStart`, as rfind
// finds it, but through memrchr: the search crosses a whole page of audio.
size_t lastCapturePattern(std::string_view bytes, size_t lastStart) {
    constexpr std::string_view pattern(CapturePattern, 4);
    if (bytes.size() < pattern.size())
        return std::string_view::npos;
    // Counts the possible start positions. With 10 bytes and lastStart 10 it is min(10, 6) + 1 =
    // 7, so starts 0 to 6 are tried and four bytes fit behind each.
    size_t count = std::min(lastStart, bytes.size() - pattern.size()) + 1;
    while (const void* found = ::memrchr(bytes.data(), pattern.front(), count)) {
        const size_t at = static_cast<size_t>(static_cast<const char*>(found) - bytes.data());
        if (bytes.substr(at, pattern.size()) == pattern)
            return at;
        // Leaves out the byte just rejected; a match at 0 makes the count 0, which ends the
        // search.
        count = at;
    }
    return std::string_view::npos;
}

uint64_t readLE64(std::string_view bytes, size_t pos) {
    return uint64_t{readLE32(bytes, pos)} | uint64_t{readLE32(bytes, pos + 4)} << 32;
}

void appendLE64(std::string& out, uint64_t value) {
    appendLE32(out, static_cast<uint32_t>(value));
    appendLE32(out, static_cast<uint32_t>(value >> 32));
}

}  // namespace

bool ReadOggPage(const ByteSource& source, uint64_t offset, OggPage& page) {
    const std::string header = source.read(offset, OggPageHeaderSize);
    if (header.size() < OggPageHeaderSize || header.compare(0, 4, CapturePattern) != 0)
        return false;
    page.Offset = offset;
    page.Version = static_cast<uint8_t>(header[4]);
    page.HeaderType = static_cast<uint8_t>(header[5]);
    page.Granule = readLE64(header, 6);
    page.Serial = readLE32(header, 14);
    page.Sequence = readLE32(header, 18);
    page.Checksum = readLE32(header, ChecksumOffset);
    const auto segments = static_cast<uint8_t>(header[26]);
    page.Lacing = source.read(offset + OggPageHeaderSize, segments);
    // BodySize is not yet summed here, so for a fresh page it stays 0, and nextPage takes that as
    // no page at all.
    if (page.Lacing.size() < segments)
        return false;
    page.BodySize = 0;
    for (const char value : page.Lacing) page.BodySize += static_cast<uint8_t>(value);
    // The fields are filled in even when this is false: nextPage uses them to read a page whose
    // body the file cuts short.
    return page.End() <= source.size();
}

uint32_t OggChecksum(std::string_view bytes, uint32_t crc) {
    for (const char b : bytes)
        crc = ChecksumTable[((crc >> 24) ^ static_cast<uint8_t>(b)) & 0xFF] ^ (crc << 8);
    return crc;
}

std::string BuildOggPage(const OggPage& page, std::string_view body) {
    std::string out(CapturePattern, 4);
    out += static_cast<char>(page.Version);
    out += static_cast<char>(page.HeaderType);
    appendLE64(out, page.Granule);
    appendLE32(out, page.Serial);
    appendLE32(out, page.Sequence);
    // Holds the checksum's place: the sum is taken with this field zero, then written over it, low
    // byte first.
    appendLE32(out, 0);
    // The lacing may hold at most 255 values, since a count of 256 would be stored as 0.
    out += static_cast<char>(page.Lacing.size());
    out += page.Lacing;
    out.append(body);
    const uint32_t crc = OggChecksum(out);
    for (int i = 0; i < 4; ++i) out[ChecksumOffset + i] = static_cast<char>(crc >> (8 * i));
    return out;
}

bool OggPageChecks(const OggPage& page, std::string_view body) {
    // The rebuilt page ignores page.Checksum, so it carries the sum that the header and body call
    // for.
    return readLE32(BuildOggPage(page, body), ChecksumOffset) == page.Checksum;
}

std::string RefillOggPages(std::span<const OggPage> pages, std::string_view bodies) {
    std::string out;
    for (const OggPage& page : pages) {
        const std::string_view body = bodies.substr(0, page.BodySize);
        out += BuildOggPage(page, body);
        bodies.remove_prefix(body.size());
    }
    return out;
}

size_t OggPacketSource::readAt(uint64_t offset, void* buffer, size_t count) const {
    auto* out = static_cast<char*>(buffer);
    size_t done = 0;
    uint64_t pieceStart = 0;
    for (const OggPacket::Piece& piece : packet_.Pieces) {
        if (done == count)
            break;
        const uint64_t pieceEnd = pieceStart + piece.Length;
        // For pieces of 100 and 50 bytes, a read of 20 at offset 90 takes 10 from the first at 90,
        // then 10 from the second at 0.
        if (offset + done < pieceEnd) {
            const uint64_t within = offset + done - pieceStart;
            const size_t want = static_cast<size_t>(std::min<uint64_t>(count - done, piece.Length - within));
            const size_t got = file_.readAt(piece.Offset + within, out + done, want);
            done += got;
            // Going on to the next piece would leave a gap inside the bytes reported as read.
            if (got < want)
                break;
        }
        pieceStart = pieceEnd;
    }
    return done;
}

bool OggPacketReader::nextPage() {
    for (;;) {
        OggPage page;
        if (!ReadOggPage(source_, next_, page)) {
            // The file ends inside this page's body: the bytes it holds are read
            // (Next stops at the file's end), and no page follows.
            if (page.BodySize == 0 || page.BodyOffset() >= source_.size())
                return false;
            cut_ = true;
        }
        // After a cut page the position is the file's end, so the next call finds no header and
        // stops.
        next_ = cut_ ? source_.size() : page.End();
        // The first page read decides which stream is followed.
        if (!pages_.empty() && page.Serial != pages_.front().Serial) {
            metOtherStream_ = true;
            continue;
        }
        pages_.push_back(std::move(page));
        segment_ = 0;
        bodyPos_ = pages_.back().BodyOffset();
        return true;
    }
}

bool OggPacketReader::Next(OggPacket& packet) {
    packet = OggPacket{};
    for (;;) {
        if (pages_.empty() || segment_ == pages_.back().Lacing.size()) {
            const bool inPacket = !packet.Pieces.empty() || packet.Size > 0;
            if (!nextPage())
                return inPacket;
            const OggPage& page = pages_.back();
            const bool continued = page.HeaderType & OggContinuedPacket;
            // The new page's segments are still unused, so the following call starts with them.
            if (inPacket && !continued)
                return true;  // the packet was cut off; this page starts afresh
            if (!inPacket && continued) {
                // The tail of a packet that began before the pages we follow.
                while (segment_ < page.Lacing.size()) {
                    const auto value = static_cast<uint8_t>(page.Lacing[segment_++]);
                    bodyPos_ += value;
                    if (value < MaxSegments)
                        break;
                }
            }
            continue;  // the page may hold no segments (left) at all
        }
        const OggPage& page = pages_.back();
        auto value = static_cast<uint8_t>(page.Lacing[segment_++]);
        // On a page cut short, the packet ends, incomplete, where the file does.
        const bool fileEnds = cut_ && bodyPos_ + value > source_.size();
        if (fileEnds) {
            // With 100 bytes left and a lacing value of 255, the segment counts as 100.
            value = static_cast<uint8_t>(bodyPos_ < source_.size() ? source_.size() - bodyPos_ : 0);
            segment_ = page.Lacing.size();
        }
        if (value > 0) {
            // Segments that touch become one piece, so 255 + 255 + 90 on one page is a single
            // piece of 600; a page header in between starts another.
            if (!packet.Pieces.empty() &&
                packet.Pieces.back().Offset + packet.Pieces.back().Length == bodyPos_)
                packet.Pieces.back().Length += value;
            else
                packet.Pieces.push_back({bodyPos_, value});
        }
        bodyPos_ += value;
        packet.Size += value;
        packet.LastPage = pages_.size() - 1;
        packet.EndSegment = segment_;
        // A packet of which the file holds no byte is not reported.
        if (fileEnds)
            return packet.Size > 0;
        if (value < MaxSegments) {
            packet.Complete = true;
            return true;
        }
    }
}

std::vector<std::string> PaginateHeaderPackets(const std::vector<std::string>& packets, uint32_t serial,
                                               uint32_t firstSequence, bool endOfStream) {
    // Every packet as lacing values; `endsPacket` marks each packet's last one.
    std::string lacing;
    std::vector<bool> endsPacket;
    std::string body;
    for (const std::string& packet : packets) {
        // A packet of 600 bytes gives 255, 255, 90. One of 510 gives 255, 255, 0, and an empty one
        // gives 0, because only a value below 255 ends a packet.
        for (size_t left = packet.size();; left -= MaxSegments) {
            const size_t value = std::min(left, MaxSegments);
            lacing += static_cast<char>(value);
            endsPacket.push_back(value < MaxSegments);
            if (value < MaxSegments)
                break;
        }
        body += packet;
    }
    std::vector<std::string> pages;
    size_t bodyPos = 0;
    for (size_t first = 0; first < lacing.size(); first += MaxSegments) {
        OggPage page;
        page.Serial = serial;
        page.Sequence = firstSequence + static_cast<uint32_t>(pages.size());
        // The page is a continuation when the lacing value just before it did not end its packet.
        page.HeaderType = (first > 0 && !endsPacket[first - 1]) ? OggContinuedPacket : 0;
        page.Lacing = lacing.substr(first, MaxSegments);
        const size_t last = first + page.Lacing.size();
        if (endOfStream && last == lacing.size())
            page.HeaderType |= OggLastPage;
        const bool packetEnds = std::find(endsPacket.begin() + first, endsPacket.begin() + last, true) !=
                                endsPacket.begin() + last;
        page.Granule = packetEnds ? 0 : OggNoGranule;
        size_t bodySize = 0;
        for (const char value : page.Lacing) bodySize += static_cast<uint8_t>(value);
        pages.push_back(BuildOggPage(page, std::string_view(body).substr(bodyPos, bodySize)));
        bodyPos += bodySize;
    }
    return pages;
}

uint64_t LastOggGranule(const ByteSource& source) {
    const uint64_t start = source.size() > LastPageWindow ? source.size() - LastPageWindow : 0;
    // A scan looks at the end of every Ogg file: it searches the bytes where the
    // file keeps them, or a buffer the thread keeps, as a fresh copy each time
    // costs more than the search through it.
    thread_local std::string spare;
    const std::string_view tail = source.view(start, LastPageWindow, spare);
    // Offsets are now relative to the tail, and a page counts only if it ends within it.
    const MemoryByteSource tailSource(tail);
    OggPage page;
    // Walks back past chance "OggS" bytes, incomplete pages and pages where no packet ends.
    // Position 0 is handled apart because pos - 1 would wrap around.
    for (size_t pos = lastCapturePattern(tail, tail.size()); pos != std::string::npos;
         pos = pos == 0 ? std::string::npos : lastCapturePattern(tail, pos - 1)) {
        if (ReadOggPage(tailSource, pos, page) && page.Granule != OggNoGranule)
            return page.Granule;
    }
    return 0;
}

}  // namespace sv

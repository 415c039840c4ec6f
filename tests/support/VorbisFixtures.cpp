/*
 * Reads and builds the raw bytes that the Vorbis tests compare. A file read into a string goes
 * through splitPages, whose pages feed packetsOf, and a comment header among the resulting packets
 * can go to commentsOf. Multi-byte numbers are read with le32, and each page's checksum is
 * computed afresh and compared with the stored one.
 */
#include "VorbisFixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace sv::test {
namespace {

uint32_t le32(const std::string& s, size_t p) {
    uint32_t v = 0;
    // Starts at the highest byte, so 01 02 00 00 gives 0x201, or 513. The cast keeps a byte of
    // 0x80 or more from being sign-extended over the others.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[p + i]);
    return v;
}

// Bit by bit, unlike the program's table-driven checksum.
uint32_t slowOggCrc(const std::string& bytes) {
    // The Ogg checksum starts at zero, takes the top bit first and has no final inversion, unlike
    // the common zlib CRC-32.
    uint32_t crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<uint32_t>(static_cast<uint8_t>(c)) << 24;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

}  // namespace

std::string fixturePath(const std::string& name) {
    return std::string(SV_TEST_FIXTURES) + "/vorbis/" + name;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ScratchDir::copy(const std::string& fixture, const std::string& name) const {
    return put(name, readFile(fixturePath(fixture)));
}

std::string ScratchDir::put(const std::string& name, const std::string& bytes) const {
    const std::string path = (dir() / name).string();
    writeFile(path, bytes);
    return path;
}

std::vector<std::string> ScratchDir::entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir())) names.push_back(e.path().filename());
    return names;
}

std::vector<TestPage> splitPages(const std::string& bytes, size_t start) {
    std::vector<TestPage> pages;
    size_t p = start;
    while (p < bytes.size()) {
        if (bytes.compare(p, 4, "OggS") != 0 || bytes.size() - p < 27) {
            ADD_FAILURE() << "no Ogg page at " << p;
            // The pages read so far are still returned, so a caller may get a shorter list along
            // with the failure.
            break;
        }
        TestPage page;
        page.type = static_cast<uint8_t>(bytes[p + 5]);
        // The high half is widened before the shift, which would otherwise be by the full width of
        // a 32-bit value.
        page.granule = le32(bytes, p + 6) | uint64_t{le32(bytes, p + 10)} << 32;
        page.serial = le32(bytes, p + 14);
        page.sequence = le32(bytes, p + 18);
        const size_t segments = static_cast<uint8_t>(bytes[p + 26]);
        page.lacing = bytes.substr(p + 27, segments);
        size_t bodySize = 0;
        for (const char v : page.lacing) bodySize += static_cast<uint8_t>(v);
        page.body = bytes.substr(p + 27 + segments, bodySize);
        std::string zeroed = bytes.substr(p, 27 + segments + bodySize);
        // The stored checksum was computed with its own four bytes as zero, so they are cleared in
        // the copy before comparing.
        zeroed.replace(22, 4, 4, '\0');
        page.checksumOk = slowOggCrc(zeroed) == le32(bytes, p + 22);
        pages.push_back(page);
        p += 27 + segments + bodySize;
    }
    return pages;
}

std::vector<std::string> packetsOf(const std::vector<TestPage>& pages) {
    std::vector<std::string> packets;
    // Kept outside the page loop so that a packet cut by a page end goes on in the next page. A
    // packet still open after the last page is not returned.
    std::string current;
    for (const TestPage& page : pages) {
        size_t at = 0;
        for (const char v : page.lacing) {
            const auto n = static_cast<uint8_t>(v);
            current += page.body.substr(at, n);
            at += n;
            // A value below 255 ends a packet: 600 bytes are laced as 255, 255, 90, and 510 bytes
            // as 255, 255, 0.
            if (n < 255) {
                packets.push_back(current);
                current.clear();
            }
        }
    }
    return packets;
}

std::vector<std::string> commentsOf(const std::string& packet, std::string* vendor) {
    // Skips the type byte and "vorbis". With a vendor of 5 bytes, the count is then at 7 + 4 + 5 =
    // 16 and the first comment's length at 20.
    size_t p = 7;
    const uint32_t vendorLength = le32(packet, p);
    if (vendor)
        *vendor = packet.substr(p + 4, vendorLength);
    p += 4 + vendorLength;
    const uint32_t count = le32(packet, p);
    p += 4;
    std::vector<std::string> comments;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t n = le32(packet, p);
        comments.push_back(packet.substr(p + 4, n));
        p += 4 + n;
    }
    return comments;
}

std::string id3v2Prefix() {
    // The lengths are given because the literals hold zero bytes. The frame's size of 6 counts the
    // encoding byte and "Hello".
    const std::string frame =
        std::string("TIT2") + std::string("\0\0\0\x06\0\0", 6) + std::string("\0Hello", 6);
    std::string body = frame + std::string(100, '\0');
    std::string tag = std::string("ID3\x03\0\0", 6);
    const size_t n = body.size();
    // Seven bits go into each size byte, highest first. The body is 16 + 100 = 116 bytes, so the
    // size is 0, 0, 0, 116.
    for (int shift : {21, 14, 7, 0}) tag += static_cast<char>((n >> shift) & 0x7F);
    return tag + body;
}

}  // namespace sv::test

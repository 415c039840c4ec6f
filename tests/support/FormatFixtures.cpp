/*
 * Builds tags and audio frames as byte strings, so that a test can join them into a file of known
 * content. The integer helpers at the top give the byte orders that the tag builders use for their
 * size fields. Each builder assembles its body first, because the sizes written around it are
 * taken from the finished body. Inputs are not checked, so a caller must keep to the field widths
 * of each format.
 */
#include "FormatFixtures.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <iterator>

namespace sv::test {

// Lowest byte first: 0x01020304 becomes 04 03 02 01.
std::string le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

uint32_t le32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    // Starts at the highest byte and shifts it up. The cast to uint8_t keeps a byte of 0x80 or
    // more from being sign-extended into the bits above.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

std::string be32(uint32_t v) {
    std::string s;
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// Seven bits a byte, top bit clear: 300 becomes 00 00 02 2C. Bits above the 28th are dropped.
std::string syncsafe32(uint32_t v) {
    std::string s;
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (7 * i)) & 0x7F);
    return s;
}

uint64_t hashBytes(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    // Taken as unsigned char so the hash is the same whether plain char is signed or not.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string mpegFrames(size_t count, const std::string& header, size_t frameSize) {
    // `frameSize` must be at least the header's length, as the subtraction is unsigned.
    std::string frame = header + std::string(frameSize - header.size(), '\0');
    std::string out;
    out.reserve(frame.size() * count);
    for (size_t i = 0; i < count; ++i) out += frame;
    return out;
}

namespace {
// Header and footer share this 32-byte layout and differ only in their flags.
std::string apeBlock(uint32_t size, uint32_t count, uint32_t flags) {
    return "APETAGEX" + le32(2000) + le32(size) + le32(count) + le32(flags) + std::string(8, '\0');
}
}  // namespace

std::string apeTag(const std::vector<ApeItem>& items, bool withHeader, uint32_t tagFlags) {
    std::string body;
    for (const auto& item : items)
        body +=
            le32(static_cast<uint32_t>(item.value.size())) + le32(item.flags) + item.key + '\0' + item.value;
    // The size counts the items and the footer but not the header. One item with key "Title" and
    // value "Abc" takes 4 + 4 + 5 + 1 + 3 = 17 bytes, so the field holds 49.
    const auto size = static_cast<uint32_t>(body.size() + 32);
    const auto count = static_cast<uint32_t>(items.size());
    const uint32_t hasHeader = withHeader ? 0x80000000u : 0;
    // Bit 31 says the tag has a header, and bit 29 marks the block as being that header, so the
    // footer never gets bit 29 from here.
    return (withHeader ? apeBlock(size, count, tagFlags | 0xA0000000u) : std::string()) + body +
           apeBlock(size, count, tagFlags | hasHeader);
}

std::string id3v1Tag(const std::string& title, const std::string& artist, const std::string& comment,
                     uint8_t track, uint8_t genre) {
    std::string tag(128, '\0');
    tag.replace(0, 3, "TAG");
    // Each replace swaps equal lengths, so the tag stays 128 bytes. A title over 30 bytes would
    // run into the artist field at 33.
    tag.replace(3, title.size(), title);
    tag.replace(33, artist.size(), artist);
    tag.replace(97, comment.size(), comment);
    // Must follow the comment, whose last two bytes it overwrites: the zero at 125 tells readers
    // that 126 is a track number.
    if (track) {
        tag[125] = 0;
        tag[126] = static_cast<char>(track);
    }
    tag[127] = static_cast<char>(genre);
    return tag;
}

std::string lyrics3Block(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string block = "LYRICSBEGIN";
    for (const auto& [name, data] : fields) {
        char length[6];
        std::snprintf(length, sizeof length, "%05zu", data.size());
        block += name + length + data;
    }
    char size[7];
    // Counts from LYRICSBEGIN through the last field, without these six digits or the end mark.
    // One field "ETT" with "Abc" gives 11 + 3 + 5 + 3 = 22, written "000022".
    std::snprintf(size, sizeof size, "%06zu", block.size());
    return block + size + "LYRICS200";
}

std::string id3v2Tag(int version, const std::vector<std::pair<std::string, std::string>>& frames,
                     size_t totalSize) {
    std::string body;
    for (const auto& [id, data] : frames) {
        const auto size = static_cast<uint32_t>(data.size());
        // Version 2 frames have a three-byte size and no flags, hence the dropped top byte.
        // Version 4 sizes are syncsafe, version 3 sizes plain.
        if (version == 2)
            body += id + be32(size).substr(1) + data;
        else
            body += id + (version == 4 ? syncsafe32(size) : be32(size)) + std::string(2, '\0') + data;
    }
    // `totalSize` includes the 10-byte tag header: a 20-byte body with a total of 100 gets 70
    // zeros, and the size field then says 90.
    if (totalSize > body.size() + 10)
        body.append(totalSize - body.size() - 10, '\0');
    return std::string("ID3") + static_cast<char>(version) + '\0' + '\0' +
           syncsafe32(static_cast<uint32_t>(body.size())) + body;
}

// A file that cannot be opened reads as an empty string.
std::string TempDir::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace sv::test

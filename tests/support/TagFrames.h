#pragma once
// An independent look at what a tag writer left in a file: the frames of an
// ID3v2.3 or 2.4 tag as raw bodies, so tests check encoding bytes, byte order
// marks and code units themselves rather than trusting the writer's reader.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sv::test {

struct RawFrame {
    std::string id;
    std::string body;
};

struct RawTag {
    int version = 0;  // 0: the file has no ID3v2 tag
    size_t size = 0;  // with its header
    std::vector<RawFrame> frames;

    // Bodies of every frame of the ID, in tag order.
    std::vector<std::string> bodies(const std::string& id) const {
        std::vector<std::string> found;
        for (const RawFrame& frame : frames)
            if (frame.id == id)
                found.push_back(frame.body);
        return found;
    }
};

inline uint32_t bigEndian(const std::string& bytes, size_t at, int bitsPerByte) {
    uint32_t value = 0;
    for (size_t i = at; i < at + 4; ++i) value = value << bitsPerByte | static_cast<uint8_t>(bytes[i]);
    return value;
}

inline RawTag rawID3v2(const std::string& file) {
    RawTag tag;
    if (file.size() < 10 || file.compare(0, 3, "ID3") != 0)
        return tag;
    tag.version = file[3];
    tag.size = 10 + bigEndian(file, 6, 7);
    for (size_t at = 10; at + 10 <= tag.size && file[at] != 0;) {
        const uint32_t size = bigEndian(file, at + 4, tag.version == 4 ? 7 : 8);
        tag.frames.push_back({file.substr(at, 4), file.substr(at + 10, size)});
        at += 10 + size;
    }
    return tag;
}

// Encoding byte 0 followed by the ISO-8859-1 bytes.
inline std::string latin1Body(const std::string& latin1) {
    return std::string(1, '\0') + latin1;
}

// Encoding byte 1, a little-endian byte order mark and little-endian code units.
inline std::string utf16Body(const std::u16string& text) {
    std::string body("\x01\xFF\xFE", 3);
    for (char16_t unit : text) {
        body += static_cast<char>(unit & 0xFF);
        body += static_cast<char>(unit >> 8);
    }
    return body;
}

}  // namespace sv::test

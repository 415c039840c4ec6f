#pragma once
// MP3 files built from bytes: silent MPEG-1 Layer III frames behind an
// optional ID3v2 tag, written into a folder that goes with the test.
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Id3TestSupport.h"
#include "TempTree.h"
#include "platform/SafeFile.h"

namespace sv::test {

constexpr size_t kFrameBytes = 417;

// `count` frames "FF FB 90 00" (128 kbit/s, 44.1 kHz) with zero bodies; each
// frame's last byte carries its number so that moved or lost frames show.
inline std::string silentFrames(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        std::string frame(kFrameBytes, '\0');
        frame[0] = '\xFF';
        frame[1] = '\xFB';
        frame[2] = '\x90';
        frame[kFrameBytes - 1] = static_cast<char>(i + 1);
        out += frame;
    }
    return out;
}

inline std::string str(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// A tag: header of the version with `flags`, the body, then `padding` zeros.
inline std::string tag(uint8_t version, const Bytes& body, size_t padding = 0, uint8_t flags = 0) {
    const auto size = static_cast<uint32_t>(body.size() + padding);
    return str(bytes("ID3") + Bytes{version, 0, flags} + synchsafe(size) + body) + std::string(padding, '\0');
}

inline Bytes latin1Text(const std::string& text) {
    return Bytes{0} + bytes(text);
}

inline std::string contentOf(const std::string& path) {
    return platform::readWholeFile(path);
}

inline size_t hashOf(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

// The audio after the tag area that the file's first ten bytes announce.
inline std::string audioAfterTag(const std::string& file) {
    if (file.size() < 10 || file.compare(0, 3, "ID3") != 0)
        return file;
    const size_t size = (size_t(file[6] & 0x7F) << 21) | (size_t(file[7] & 0x7F) << 14) |
                        (size_t(file[8] & 0x7F) << 7) | size_t(file[9] & 0x7F);
    return file.substr(10 + size);
}

inline mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

}  // namespace sv::test

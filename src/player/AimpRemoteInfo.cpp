/*
 * Finds one string inside a binary record: caps the size, reads the first four of the head's
 * lengths, adds up the first three to reach the start of the fourth string, and converts that
 * string to UTF-8. A record that fails a check gives an empty string before a character is read.
 */
#include "player/AimpRemoteInfo.h"

#include <algorithm>
#include <array>

#include "platform/Encoding.h"

namespace sv {

namespace {

constexpr size_t HeadSize = 88;
constexpr size_t FirstLengthOffset = 40;

int32_t ReadInt32(const uint8_t* bytes) {
    const uint32_t value =
        uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    return static_cast<int32_t>(value);
}

}  // namespace

std::string AimpTrackFileName(const uint8_t* record, size_t size) {
    // A string that ends beyond the cap then fails the end check below, even when the caller's
    // buffer is longer.
    size = std::min(size, AimpRemoteInfoSize);
    if (record == nullptr || size < HeadSize)
        return {};
    std::array<int32_t, 4> lengths{};
    for (size_t i = 0; i < lengths.size(); ++i) {
        lengths[i] = ReadInt32(record + FirstLengthOffset + 4 * i);
        if (lengths[i] < 0)
            return {};
    }
    // Counted in 64 bits: four lengths of up to 2^31 units cannot wrap.
    uint64_t start = HeadSize;
    // Lengths count two-byte units: with 3, 0 and 5 the fourth string starts at byte 88 + 2 * 8 =
    // 104.
    for (size_t i = 0; i < 3; ++i) start += 2 * uint64_t(lengths[i]);
    const uint64_t end = start + 2 * uint64_t(lengths[3]);
    if (lengths[3] == 0 || end > size)
        return {};
    std::u16string path;
    path.reserve(static_cast<size_t>(lengths[3]));
    for (uint64_t at = start; at < end; at += 2)
        path.push_back(static_cast<char16_t>(record[at] | record[at + 1] << 8));
    return platform::utf16ToUtf8(path);
}

}  // namespace sv

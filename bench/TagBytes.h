#pragma once
// The numbers tags are written with, for benchmarks that build tagged files.
#include <cstdint>
#include <string>

// A 28-bit number in the four 7-bit bytes of an ID3v2 size.
inline std::string syncsafe(uint32_t v) {
    return {char((v >> 21) & 0x7F), char((v >> 14) & 0x7F), char((v >> 7) & 0x7F), char(v & 0x7F)};
}

// Big-endian, in `bytes` bytes.
inline std::string be(uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += char(v >> (8 * i));
    return out;
}

inline std::string le32(uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

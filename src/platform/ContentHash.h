#pragma once
// A hash of file content that stays the same from one build of the program to
// the next, since what one build seals beside a file may be read by a later
// one. Eight bytes at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sv::platform {

class ContentHash {
  public:
    void add(const char* bytes, size_t size) {
        length_ += size;
        while (size > 0 && held_ != 0) {
            take(static_cast<unsigned char>(*bytes++));
            --size;
        }
        for (; size >= 8; bytes += 8, size -= 8) {
            uint64_t word = 0;
            for (int i = 7; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(bytes[i]);
            mix(word);
        }
        while (size-- > 0) take(static_cast<unsigned char>(*bytes++));
    }
    uint64_t value() const {
        uint64_t h = state_ ^ (pending_ * 0x9E3779B97F4A7C15ull) ^ length_;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 33);
    }

  private:
    void take(unsigned char byte) {
        pending_ |= static_cast<uint64_t>(byte) << (8 * held_);
        if (++held_ == 8) {
            mix(pending_);
            pending_ = 0;
            held_ = 0;
        }
    }
    void mix(uint64_t word) {
        state_ ^= word * 0x9E3779B97F4A7C15ull;
        state_ = (state_ << 27 | state_ >> 37) * 0xC2B2AE3D27D4EB4Full + 0x165667B19E3779F9ull;
    }
    uint64_t state_ = 0x243F6A8885A308D3ull;
    uint64_t pending_ = 0;
    unsigned held_ = 0;
    uint64_t length_ = 0;
};

inline uint64_t hashOf(std::string_view bytes) {
    ContentHash hash;
    hash.add(bytes.data(), bytes.size());
    return hash.value();
}

// The numbers of a seal, eight bytes each, least significant first.
inline void put64(std::string& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>(value >> (8 * i));
}

inline uint64_t get64(const char* bytes) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

}  // namespace sv::platform

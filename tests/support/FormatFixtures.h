#pragma once
// Small audio files built from bytes, and a temporary folder to write them to.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TempTree.h"

namespace sv::test {

std::string le32(uint32_t v);
// The little-endian 32-bit number at `at`, which `bytes` must hold.
uint32_t le32At(const std::string& bytes, size_t at);
std::string be32(uint32_t v);
std::string syncsafe32(uint32_t v);

// FNV-1a of the bytes, to show that audio data did not change.
uint64_t hashBytes(const std::string& bytes);

// `count` MPEG frames: 4 header bytes, zero body, `frameSize` bytes each.
std::string mpegFrames(size_t count, const std::string& header = std::string("\xFF\xFB\x90\x00", 4),
                       size_t frameSize = 417);

struct ApeItem {
    std::string key;
    std::string value;
    uint32_t flags = 0;
};
// An APE tag with footer (and header unless `withHeader` is false), whose
// header and footer flags hold `tagFlags` beside the header bits.
std::string apeTag(const std::vector<ApeItem>& items, bool withHeader = true, uint32_t tagFlags = 0);

// A 128-byte ID3v1 tag; `comment` up to 30 bytes, `track` > 0 makes it v1.1.
std::string id3v1Tag(const std::string& title, const std::string& artist = {},
                     const std::string& comment = {}, uint8_t track = 0, uint8_t genre = 255);

// A Lyrics3 v2 block of the given fields ("LYR", "ETT", ...).
std::string lyrics3Block(const std::vector<std::pair<std::string, std::string>>& fields);

// An ID3v2 tag of `version` (2, 3 or 4) with text frames (id, data with its
// encoding byte), padded to `totalSize` when that is larger.
std::string id3v2Tag(int version, const std::vector<std::pair<std::string, std::string>>& frames,
                     size_t totalSize = 0);

// The format tests' temporary folder.
class TempDir : public TempTree {
  public:
    TempDir() : TempTree("formats") {}
    std::string write(const std::string& name, const std::string& bytes) const { return file(name, bytes); }
    static std::string read(const std::string& path);
    std::filesystem::path path() const { return dir(); }
};

}  // namespace sv::test

#pragma once
// Disc images made by the tests: CUE sheets with zero-filled (sparse) BIN, WAVE
// and raw files of the disc's length, in a temporary folder removed afterwards.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempTree.h"

namespace sv::testing {

// The CD tests' temporary folder.
class TempFolder : public TempTree {
  public:
    TempFolder() : TempTree("cdimage") {}
    std::filesystem::path path() const { return dir(); }
};

struct ImageTrack {
    uint32_t start;  // absolute frame address, lead-in included
    bool audio = true;
};

constexpr uint32_t kRawSectorBytes = 2352;

inline std::string cueTime(uint32_t frames) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", frames / 4500, frames / 75 % 60, frames % 75);
    return text;
}

// A file of `size` bytes that begins with `head` and holds zeros after it.
inline void writeSparseFile(const std::filesystem::path& path, const std::string& head, uintmax_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << head;
    std::filesystem::resize_file(path, size);
}

// A CD-audio WAVE file (44.1 kHz, 16 bits, stereo) of `frames` frames of silence.
inline void writeWaveFile(const std::filesystem::path& path, uint32_t frames) {
    const auto le32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    const uint32_t data = frames * kRawSectorBytes;
    const std::string head = "RIFF" + le32(36 + data) + "WAVEfmt " + le32(16) + std::string{1, 0, 2, 0} +
                             le32(44100) + le32(44100 * 4) + std::string{4, 0, 16, 0} + "data" + le32(data);
    writeSparseFile(path, head, head.size() + data);
}

// A CD-audio AIFF file (44.1 kHz, 16 bits, stereo) of `frames` frames of silence.
inline void writeAiffFile(const std::filesystem::path& path, uint32_t frames) {
    const auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    const uint32_t data = frames * kRawSectorBytes;
    const std::string rate44100("\x40\x0E\xAC\x44\0\0\0\0\0\0", 10);
    const std::string head = "FORM" + be32(4 + 26 + 16 + data) + "AIFFCOMM" + be32(18) + std::string{0, 2} +
                             be32(frames * 588) + std::string{0, 16} + rate44100 + "SSND" + be32(8 + data) +
                             be32(0) + be32(0);
    writeSparseFile(path, head, head.size() + data);
}

// Returns the path of the CUE sheet.
inline std::string writeCueImage(const std::filesystem::path& folder, const std::string& name,
                                 const std::vector<ImageTrack>& tracks, uint32_t leadOut) {
    const auto bin = folder / (name + ".bin");
    const auto cue = folder / (name + ".cue");
    std::ofstream sheet(cue);
    sheet << "FILE \"" << bin.filename().string() << "\" BINARY\n";
    for (size_t i = 0; i < tracks.size(); ++i) {
        sheet << "  TRACK " << (i < 9 ? "0" : "") << i + 1
              << (tracks[i].audio ? " AUDIO\n" : " MODE1/2352\n");
        sheet << "    INDEX 01 " << cueTime(tracks[i].start - 150) << "\n";
    }
    sheet.close();
    std::ofstream(bin).close();
    std::filesystem::resize_file(bin, static_cast<uintmax_t>(leadOut - 150) * kRawSectorBytes);
    return cue.string();
}

}  // namespace sv::testing

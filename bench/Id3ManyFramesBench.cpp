// A tag of 800,000 tiny frames (an 11 MB file), as a scan meets it: how long a
// catalog read takes and how much memory it holds at its peak, and the same
// for a write, which reads the whole tag. Of each kind of frame: user texts,
// which no field shows, titles (one shown, the others repeats) and comments
// (the shown one picked among them).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ProcessMemory.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/records/FileTags.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

constexpr int kFrames = 800000;
constexpr size_t kLargestReadPeak = 100u << 20;  // the file's 11 MB and the program's own

std::string be32(uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
}

std::string synchsafe(uint32_t v) {
    return std::string{static_cast<char>(v >> 21 & 0x7F), static_cast<char>(v >> 14 & 0x7F),
                       static_cast<char>(v >> 7 & 0x7F), static_cast<char>(v & 0x7F)};
}

std::string manyFramesFile(const std::string& id, const std::string& body) {
    std::string frames;
    frames.reserve(kFrames * (10 + body.size()));
    for (int i = 0; i < kFrames; ++i)
        frames += id + be32(static_cast<uint32_t>(body.size())) + "\0\0"s + body;
    std::string frame(417, '\0');
    frame.replace(0, 4, "\xFF\xFB\x90\x00");
    std::string audio;
    for (int i = 0; i < 200; ++i) audio += frame;
    return "ID3\x03\0\0"s + synchsafe(static_cast<uint32_t>(frames.size())) + frames + audio;
}

double seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / ("sv-bench-id3-frames-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The reads come first: the peak a process reached stays its peak.
    const std::pair<const char*, std::string> kinds[] = {
        {"TXXX", "\0a\0b"s}, {"TIT2", "\0abc"s}, {"COMM", "\0eng\0x"s}};
    std::vector<std::string> paths;
    bool met = true;
    for (const auto& [id, body] : kinds) {
        paths.push_back((dir / (std::string(id) + ".mp3")).string());
        std::ofstream(paths.back(), std::ios::binary) << manyFramesFile(id, body);
        const auto start = std::chrono::steady_clock::now();
        sv::StructTags tags;
        sv::StructHeaderInfo info;
        sv::ReadFileInfo(paths.back(), tags, info);
        const size_t peak = process_memory::PeakResidentBytes();
        std::printf("%d %s frames: read in %.2f s, peak %zu MB\n", kFrames, id, seconds(start), peak >> 20);
        met = met && peak <= kLargestReadPeak;
    }
    for (const std::string& path : paths) {
        const auto start = std::chrono::steady_clock::now();
        sv::StructTags tags;
        sv::ReadFileTags(path, ".mp3", sv::irmID3v2, tags);
        tags.Title = "Written";
        sv::WriteFileTags(path, sv::twkID3v2, false, tags);
        std::printf("%s: written in %.2f s, peak %zu MB\n", fs::path(path).filename().c_str(), seconds(start),
                    process_memory::PeakResidentBytes() >> 20);
    }
    fs::remove_all(dir);
    if (!met)
        std::printf("A read held more than %zu MB at its peak\n", kLargestReadPeak >> 20);
    return met ? 0 : 1;
}

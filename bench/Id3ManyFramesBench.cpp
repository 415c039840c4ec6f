// A tag of 800,000 tiny frames (an 11 MB file), as a scan meets it: how long a
// catalog read takes and how much memory it holds at its peak, and the same
// for a write, which reads the whole tag. Of each kind of frame: user texts,
// which no field shows, titles (one shown, the others repeats) and comments
// (the shown one picked among them). Then 16 MB tags of small frames saved
// with a new title: version 2.2 titles (every one a repeat of the title),
// version 2.3 frames of an ID the program does not know, and user texts: the
// heap a save holds at its peak beside the tag's size (within twice the tag
// and a fixed 16 MB), the bytes it writes and the padding it leaves.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "HeapCount.h"
#include "ProcessIo.h"
#include "ProcessMemory.h"
#include "TagBytes.h"
#include "Timing.h"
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

constexpr size_t kLargeTagBytes = 16u << 20;
constexpr double kFixedHeap = 16u << 20;

// A tag of `version` filled with copies of one small frame up to 16 MB, then
// MPEG audio.
std::string smallFramesFile(int version, const std::string& id, const std::string& body) {
    const std::string frame = version == 2 ? id + be(static_cast<uint32_t>(body.size()), 3) + body
                                           : id + be(static_cast<uint32_t>(body.size()), 4) + "\0\0"s + body;
    std::string frames;
    frames.reserve(kLargeTagBytes);
    while (frames.size() + frame.size() <= kLargeTagBytes) frames += frame;
    std::string audio(417, '\0');
    audio.replace(0, 4, "\xFF\xFB\x90\x00");
    return "ID3"s + static_cast<char>(version) + "\0\0"s + syncsafe(static_cast<uint32_t>(frames.size())) +
           frames + audio;
}

// Saves a new title into each 16 MB tag; false when a save holds more than
// twice its tag and the fixed amount at its peak, or does not read back.
bool saveLargeTags(const fs::path& dir) {
    const struct {
        const char* name;
        int version;
        std::string id;
        std::string body;
    } kinds[] = {
        {"2.2 TT2", 2, "TT2", "\0"s}, {"2.3 unknown", 3, "XYZW", "\0"s}, {"2.3 TXXX", 3, "TXXX", "\0a\0b"s}};
    bool met = true;
    std::printf("16 MB tags of small frames, title save: heap peak / tag, bytes written, file growth\n");
    for (const auto& kind : kinds) {
        const std::string path = (dir / "large.mp3").string();
        const std::string file = smallFramesFile(kind.version, kind.id, kind.body);
        std::ofstream(path, std::ios::binary) << file;
        sv::StructTags tags;
        tags.Title = "Written";
        tags.Fields.set(sv::tfTitle);
        const uint64_t before = BytesWrittenByThisProcess();
        double took = 0;
        const heap_count::Use use = heap_count::Measure(
            [&] { took = Seconds([&] { sv::WriteFileTags(path, sv::twkID3v2, false, tags); }); });
        const uint64_t written = BytesWrittenByThisProcess() - before;
        sv::StructTags back;
        sv::ReadFileTags(path, ".mp3", sv::irmID3v2, back);
        const double tag = static_cast<double>(file.size());
        const bool within = use.peak <= 2 * tag + kFixedHeap && back.Title == "Written";
        met = met && within;
        std::printf("%-12s %.2f s, heap peak %.0f MB = %.2f x the tag%s, written %.1f MB, file %+.1f MB\n",
                    kind.name, took, use.peak / 1048576, use.peak / tag, within ? "" : "  OVER",
                    written / 1048576.0, (static_cast<double>(fs::file_size(path)) - tag) / 1048576);
        fs::remove(path);
    }
    return met;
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
    const bool largeTagsMet = saveLargeTags(dir);
    fs::remove_all(dir);
    if (!met)
        std::printf("A read held more than %zu MB at its peak\n", kLargestReadPeak >> 20);
    if (!largeTagsMet)
        std::printf("A save of a 16 MB tag held more than twice the tag and %.0f MB at its peak\n",
                    kFixedHeap / 1048576);
    return met && largeTagsMet ? 0 : 1;
}

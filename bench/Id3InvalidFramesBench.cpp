// A tag of frames whose ID no reader takes (01 01 01 01, size 0), after one
// valid title, read as a scan reads it and saved, against a tag of valid
// frames of the same size: the walk over such frames is linear in the tag's
// size, so each takes within a few times what the valid tag takes.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Timing.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/records/FileTags.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

constexpr double kMostTimesTheValidTag = 4.0;
constexpr size_t kFrameSize = 10;  // a header and no content

std::string synchsafe(uint32_t v) {
    return std::string{static_cast<char>(v >> 21 & 0x7F), static_cast<char>(v >> 14 & 0x7F),
                       static_cast<char>(v >> 7 & 0x7F), static_cast<char>(v & 0x7F)};
}

// An MP3 file whose ID3v2 tag of `version` holds a title and then `bytes` of
// frames with the ID `id` and no content.
std::string fileOf(int version, const std::string& id, size_t bytes) {
    std::string body = "TIT2"s + (version == 4 ? synchsafe(6) : "\0\0\0\x06"s) + "\0\0\0Title"s;
    body.reserve(body.size() + bytes);
    for (size_t i = 0; i < bytes / kFrameSize; ++i) body += id + std::string(6, '\0');
    std::string frame(417, '\0');
    frame.replace(0, 4, "\xFF\xFB\x90\x00");
    std::string audio;
    for (int i = 0; i < 20; ++i) audio += frame;
    return "ID3"s + static_cast<char>(version) + "\0\0"s + synchsafe(static_cast<uint32_t>(body.size())) +
           body + audio;
}

double readSeconds(const std::string& path) {
    return BestSeconds(
        3, [] {},
        [&] {
            sv::StructTags tags;
            sv::StructHeaderInfo info;
            sv::ReadFileInfo(path, tags, info);
        });
}

double saveSeconds(const std::string& path, const std::string& bytes) {
    return BestSeconds(
        3, [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; },
        [&] {
            sv::StructTags tags;
            sv::ResetTags(tags);
            tags.Title = "Saved";
            tags.Fields.reset().set(sv::tfTitle);
            sv::WriteFileTags(path, sv::twkID3v2, false, tags);
        });
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / ("sv-bench-id3-invalid-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string invalidPath = (dir / "invalid.mp3").string();
    const std::string validPath = (dir / "valid.mp3").string();
    bool met = true;
    const auto compare = [&](const char* what, double invalid, double valid) {
        const double times = invalid / valid;
        std::printf("  %-6s %8.3f s, valid frames %8.3f s: %.1f times\n", what, invalid, valid, times);
        met = met && times <= kMostTimesTheValidTag;
    };
    for (const int version : {3, 4})
        for (const size_t megabytes : {1, 16}) {
            const size_t bytes = megabytes << 20;
            const std::string invalid = fileOf(version, "\x01\x01\x01\x01", bytes);
            const std::string valid = fileOf(version, "ZZZZ", bytes);
            std::ofstream(invalidPath, std::ios::binary | std::ios::trunc) << invalid;
            std::ofstream(validPath, std::ios::binary | std::ios::trunc) << valid;
            std::printf("ID3v2.%d, %zu MB of frames without content:\n", version, megabytes);
            compare("read", readSeconds(invalidPath), readSeconds(validPath));
            // A save holds every frame of the tag: the smaller tag shows the walk.
            if (megabytes == 1)
                compare("save", saveSeconds(invalidPath, invalid), saveSeconds(validPath, valid));
        }
    fs::remove_all(dir);
    std::printf("Frames whose ID no reader takes within %.0f times valid ones: %s\n", kMostTimesTheValidTag,
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}

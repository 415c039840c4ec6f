// How fast the readers take files as a new-catalog scan meets them: MP3 files
// with an ID3v2 tag, a cover-sized frame to skip, an ID3v1 tag; and APE-tagged files.
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/dispatch/FileDispatch.h"
#include "formats/records/FileTags.h"

namespace fs = std::filesystem;

namespace {

// Spreads the value over four bytes of seven bits each, high bits first, so no byte has its top
// bit set. The 60028 bytes of frames in file 0 become 00 03 54 7C. Bits above the 28th are lost.
std::string syncsafe(uint32_t v) {
    return {char((v >> 21) & 0x7F), char((v >> 14) & 0x7F), char((v >> 7) & 0x7F), char(v & 0x7F)};
}

std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string le32(uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

std::string mp3File(int i) {
    // The leading zero byte is the text encoding (ISO-8859-1) and counts in the frame's size.
    const std::string title = std::string(1, '\0') + "Title " + std::to_string(i);
    std::string frames = "TIT2";
    // Version 2.3 frame sizes are plain big-endian; only the tag header's size is syncsafe.
    frames.append(be32(title.size())).append(2, '\0').append(title);
    frames.append("APIC").append(be32(60000)).append(2, '\0').append(60000, 'p');
    // The length is given because the literal holds zero bytes, at which a plain conversion would
    // stop.
    std::string tag("ID3\x03\0\0", 6);
    tag += syncsafe(frames.size());
    tag += frames;
    std::string audio;
    // This header means MPEG-1 Layer III, 128 kbit/s at 44.1 kHz: 144 * 128000 / 44100 gives 417
    // bytes a frame, the 4 here and 413 zeros.
    for (int f = 0; f < 200; ++f) audio += std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');
    std::string v1(128, '\0');
    v1.replace(0, 3, "TAG");
    return tag + audio + v1;
}

std::string apeFile(int i) {
    std::string items;
    for (const char* key : {"Artist", "Title", "Album", "Year", "Track", "Genre"}) {
        const std::string value = std::string(key) + " " + std::to_string(i);
        items += le32(value.size());
        items += le32(0);
        items.append(key).append(1, '\0').append(value);
    }
    // Makes the 32-byte header or footer. Its size field counts the items and the footer but not
    // the header, and the 6 must match the number of keys above.
    auto block = [&](uint32_t flags) {
        return "APETAGEX" + le32(2000) + le32(items.size() + 32) + le32(6) + le32(flags) +
               std::string(8, '\0');
    };
    // Bit 31 says the tag has a header; bit 29 marks the block that is the header itself.
    return std::string(80000, 'a') + block(0xA0000000) + items + block(0x80000000);
}

// One pair of records serves all the files, so their construction is not timed per file.
double readAll(const std::vector<std::string>& files) {
    sv::StructTags tags;
    sv::StructHeaderInfo info;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& file : files) sv::ReadFileInfo(file, tags, info);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / ("sv-bench-formats-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::string> mp3s, apes;
    for (int i = 0; i < 2000; ++i) {
        mp3s.push_back((dir / (std::to_string(i) + ".mp3")).string());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read.
        std::ofstream(mp3s.back(), std::ios::binary) << mp3File(i);
        apes.push_back((dir / (std::to_string(i) + ".ape")).string());
        std::ofstream(apes.back(), std::ios::binary) << apeFile(i);
    }
    // The first pair is spelled out so that the list's type can be deduced; pointers avoid copying
    // the path lists.
    for (const auto& [name, files] :
         {std::pair{"mp3 (ID3v2 with picture, ID3v1)", &mp3s}, {"ape tag", &apes}}) {
        const double seconds = readAll(*files);
        std::printf("%-34s %zu files in %.3f s: %.0f files/s\n", name, files->size(), seconds,
                    static_cast<double>(files->size()) / seconds);
    }
    fs::remove_all(dir);
    return 0;
}

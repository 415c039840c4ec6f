// How fast the Ogg Vorbis, Speex and FLAC readers take files as a new-catalog
// scan meets them, including a comment packet with a 67 KB picture that the
// reader passes over and a FLAC file with a PICTURE block.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/dispatch/FileDispatch.h"
#include "formats/records/FileTags.h"

namespace fs = std::filesystem;

namespace {

double readAll(const std::vector<std::string>& files) {
    sv::StructTags tags;
    sv::StructHeaderInfo info;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& file : files) sv::ReadFileInfo(file, tags, info);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    const fs::path fixtures = fs::path(SV_SOURCE_DIR) / "tests" / "fixtures" / "vorbis";
    const fs::path dir = fs::temp_directory_path() / ("sv-bench-vorbis-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* name : {"tags.ogg", "picture-over-two-pages.ogg", "tags.spx", "picture.flac"}) {
        std::vector<std::string> files;
        for (int i = 0; i < 2000; ++i) {
            files.push_back((dir / (std::to_string(i) + "-" + name)).string());
            fs::copy_file(fixtures / name, files.back());
        }
        const double seconds = readAll(files);
        std::printf("%-28s %zu files in %.3f s: %.0f files/s\n", name, files.size(), seconds,
                    static_cast<double>(files.size()) / seconds);
    }
    fs::remove_all(dir);
    return 0;
}

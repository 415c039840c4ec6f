// A new-catalog scan of a generated tree of 20,000 small MP3 files (100
// artists, 20 albums each, 10 tracks per album, each file an ID3v2 tag and a
// few silent frames): how many files per second the folder walk, the file
// listing and the whole scan into the catalog grid take.
//
// The tree is kept for later runs and for comparisons with other tag readers:
// the folder given as the first argument, else "sonvela-scan-bench" in the
// temporary folder. A tree is reused only when its last generation finished.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Timing.h"
#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogColumn.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "jobs/NewCatalogScan.h"
#include "platform/StringGrid.h"

namespace fs = std::filesystem;

namespace {

constexpr int Artists = 100;
constexpr int AlbumsPerArtist = 20;
constexpr int TracksPerAlbum = 10;
constexpr int Files = Artists * AlbumsPerArtist * TracksPerAlbum;
constexpr const char* CompleteMark = ".complete";

std::string Syncsafe(uint32_t v) {
    return {char((v >> 21) & 0x7F), char((v >> 14) & 0x7F), char((v >> 7) & 0x7F), char(v & 0x7F)};
}

std::string TextFrame(const char* id, const std::string& text) {
    const std::string body = std::string(1, '\0') + text;
    const auto size = static_cast<uint32_t>(body.size());
    return std::string(id) + std::string{char(size >> 24), char(size >> 16), char(size >> 8), char(size)} +
           std::string(2, '\0') + body;
}

std::string Mp3File(int artist, int album, int track) {
    const std::string frames = TextFrame("TPE1", "Artist " + std::to_string(artist)) +
                               TextFrame("TALB", "Album " + std::to_string(album)) +
                               TextFrame("TIT2", "Track " + std::to_string(track));
    std::string file =
        std::string("ID3\x03\0\0", 6) + Syncsafe(static_cast<uint32_t>(frames.size())) + frames;
    for (int f = 0; f < 3; ++f) file += std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');
    return file;
}

void MakeTree(const fs::path& root) {
    if (fs::exists(root / CompleteMark))
        return;
    std::printf("generating %d files in %s\n", Files, root.c_str());
    for (int artist = 0; artist < Artists; ++artist)
        for (int album = 0; album < AlbumsPerArtist; ++album) {
            const fs::path folder =
                root / ("Artist " + std::to_string(artist)) / ("Album " + std::to_string(album));
            fs::create_directories(folder);
            for (int track = 0; track < TracksPerAlbum; ++track)
                std::ofstream(folder / ("Track " + std::to_string(track) + ".mp3"), std::ios::binary)
                    << Mp3File(artist, album, track);
        }
    std::ofstream(root / CompleteMark) << Files << "\n";
}

void Report(const char* what, size_t files, double seconds) {
    std::printf("%-34s %6zu files %8.3f s %10.0f files/s\n", what, files, seconds, files / seconds);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "sonvela-scan-bench";
    MakeTree(root);
    sv::EnableAllFileTypes();
    const std::string start = root.string() + "/";

    std::vector<std::string> folders{start};
    double walk = Seconds([&] { sv::ListSubFolders(start, folders); });
    std::vector<std::string> found;
    double listing = Seconds([&] { sv::FindAudioFiles(folders, found); });
    Report("walk folders + list files", found.size(), walk + listing);

    sv::SilentScanView view;
    sv::NewCatalogScanOptions options{.folders = {start}, .includeSubfolders = true};
    sv::platform::StringGrid sg(sv::CatalogFileColumnCount, 2);
    int rows = 0;
    const double scan =
        Seconds([&] { rows = sv::ScanNewCatalog(sg, options, view, sv::CellFormat{}).rowCount; });
    Report("whole scan into the catalog grid", static_cast<size_t>(rows - 1), scan);
    if (rows - 1 != Files) {
        std::fprintf(stderr, "expected %d rows, got %d\n", Files, rows - 1);
        return 1;
    }
    return 0;
}

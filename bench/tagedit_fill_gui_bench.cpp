// Filling the tag editor with 2,000 MP3 files through the worker, against
// reading the same files with ReadFileInfo in a loop: the worker's hand-over
// to the window must cost no more than the reading itself (at most 2x).
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramHome.h"
#include "app/CreateForms.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "formats/dispatch/FileDispatch.h"
#include "tagedit/gui/Tagedit.h"

namespace fs = std::filesystem;

namespace {

constexpr int Files = 2000;
constexpr double AllowedRatio = 2.0;

std::string TextFrame(const char* id, const std::string& text) {
    const std::string body = std::string(1, '\0') + text;
    const auto size = static_cast<uint32_t>(body.size());
    return std::string(id) + std::string{char(size >> 24), char(size >> 16), char(size >> 8), char(size)} +
           std::string(2, '\0') + body;
}

std::string Mp3File(int n) {
    const std::string frames = TextFrame("TPE1", "Artist " + std::to_string(n % 50)) +
                               TextFrame("TALB", "Album " + std::to_string(n % 200)) +
                               TextFrame("TIT2", "Track " + std::to_string(n));
    const uint32_t size = static_cast<uint32_t>(frames.size());
    std::string file = std::string("ID3\x03\0\0", 6) +
                       std::string{char((size >> 21) & 0x7F), char((size >> 14) & 0x7F),
                                   char((size >> 7) & 0x7F), char(size & 0x7F)} +
                       frames;
    for (int f = 0; f < 3; ++f) file += std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');
    std::string v1(128, '\0');
    v1.replace(0, 3, "TAG");
    v1.replace(3, 5, "Title");
    return file + v1;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const fs::path root = bench::MakeProgramHome("tagedit");
    fs::create_directories(root / "music");
    std::vector<std::string> files;
    for (int i = 0; i < Files; ++i) {
        const fs::path path = root / "music" / ("track" + std::to_string(i) + ".mp3");
        std::ofstream(path, std::ios::binary) << Mp3File(i);
        files.push_back(path.string());
    }

    QApplication app(argc, argv);
    sv::InitMainUnit((root / "app").string(), (root / "config" / "Sonvela.ini").string());
    sv::CreateForms();

    // Both measured twice, the better run counting, so the page cache is warm for both.
    double readLoop = 1e9;
    double fill = 1e9;
    for (int run = 0; run < 2; ++run) {
        auto start = std::chrono::steady_clock::now();
        for (const std::string& file : files) {
            sv::StructTags tags;
            sv::StructHeaderInfo info;
            sv::ReadFileInfo(file, tags, info);
        }
        readLoop = std::min(readLoop, Seconds(std::chrono::steady_clock::now() - start));

        sv::frmTagEdit->sg.setRowCount(1);
        sv::frmTagEdit->sgid3v1.setRowCount(1);
        sv::frmTagEdit->sg.setRowCount(2);
        sv::frmTagEdit->sgid3v1.setRowCount(2);
        start = std::chrono::steady_clock::now();
        sv::frmTagEdit->AddFiles(files, {}, sv::frmTagEdit);
        fill = std::min(fill, Seconds(std::chrono::steady_clock::now() - start));
    }
    const int rows = sv::frmTagEdit->sg.rowCount() - 1;
    delete sv::frmMain;
    sv::FinalizeMainUnit();
    fs::remove_all(root);

    const double ratio = fill / readLoop;
    std::printf("ReadFileInfo loop: %d files in %.3f s\n", Files, readLoop);
    std::printf("tag editor fill:   %d rows in %.3f s (%.2fx)\n", rows, fill, ratio);
    if (rows != Files || ratio > AllowedRatio) {
        std::printf("FAILED: expected %d rows within %.1fx\n", Files, AllowedRatio);
        return 1;
    }
    return 0;
}

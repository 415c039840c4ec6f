// Filling the tag editor with 2,000 MP3 files through the worker, until the
// window answers, against reading the same files with ReadFileInfo in a loop:
// the worker's hand-over to the window must cost no more than the reading
// itself (at most 2x). The editor is shown under Xvfb, once without the
// desktop's accessibility and once with an assistive client connected as a
// screen reader is (it found the editor's grid and its headers after a first
// fill); the figure holds in both.
//
// Needs xvfb-run, dbus-run-session and at-spi2-core (scripts/install-deps).
#include <QApplication>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AssistiveClient.h"
#include "ProgramHome.h"
#include "Timing.h"
#include "WindowRuns.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "formats/dispatch/FileDispatch.h"
#include "tagedit/gui/TagEditor.h"

namespace fs = std::filesystem;

namespace {

constexpr int Files = 2000;
constexpr double AllowedRatio = 2.0;
constexpr char FillArgument[] = "--fill";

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

// The benchmark's files in `music`, in their order.
std::vector<std::string> FilesIn(const fs::path& music) {
    std::vector<std::string> files;
    for (int i = 0; i < Files; ++i)
        files.push_back((music / ("track" + std::to_string(i) + ".mp3")).string());
    return files;
}

// In a process of its own: the reading loop and the editor's fill in turns,
// each twice, the better run counting, so the page cache is warm for both.
int FillInWindow(int argc, char** argv, const fs::path& music, bench::Reader reader) {
    const fs::path home = bench::MakeProgramHome("tagedit");
    const std::vector<std::string> files = FilesIn(music);
    // A screen reader runs before the programs it reads.
    std::optional<bench::AssistiveClient> client;
    if (reader == bench::Reader::Client && !client.emplace().listening())
        return 1;
    int rows = 0;
    {
        QApplication app(argc, argv);
        sv::InitMainUnit((home / "app").string(), (home / "config" / "Sonvela.ini").string());
        sv::CreateWindows();
        sv::frmMain->show();
        sv::TfrmTagEdit& editor = *sv::frmTagEdit;
        editor.show();
        const auto fillEditor = [&] {
            editor.AddFiles(files, {}, &editor);
            QApplication::processEvents();
        };
        // A first fill gives a screen reader the grid to find.
        fillEditor();
        if (client) {
            const std::string found = client->Ask("find");
            std::fprintf(stderr, "client: %s\n", found.c_str());
            std::printf("found=%d\n",
                        found.rfind("found rows=" + std::to_string(Files) + " ", 0) == 0 ? 1 : 0);
        }
        double readLoop = 1e9;
        double fill = 1e9;
        for (int run = 0; run < 2; ++run) {
            readLoop = std::min(readLoop, Seconds([&] {
                                    for (const std::string& file : files) {
                                        sv::StructTags tags;
                                        sv::StructHeaderInfo info;
                                        sv::ReadFileInfo(file, tags, info);
                                    }
                                }));
            editor.sg.setRowCount(1);
            editor.sgid3v1.setRowCount(1);
            editor.sg.setRowCount(2);
            editor.sgid3v1.setRowCount(2);
            fill = std::min(fill, Seconds(fillEditor));
        }
        std::printf("read=%.6f\nfill=%.6f\n", readLoop, fill);
        rows = editor.sg.rowCount() - 1;
        std::printf("rows=%d\n", rows);
        delete sv::frmMain;
        sv::FinalizeMainUnit();
    }
    client.reset();
    fs::remove_all(home);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], bench::ClientArgument) == 0)
        return bench::RunAssistiveClient(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], FillArgument) == 0 && bench::ReaderNamed(argv[3]))
        return FillInWindow(argc, argv, argv[2], *bench::ReaderNamed(argv[3]));
    if (!bench::CanRunWindows())
        return 1;
    const fs::path music =
        fs::temp_directory_path() / ("sonvela-tagedit-fill-bench-" + std::to_string(::getpid()));
    fs::create_directories(music);
    const std::vector<std::string> files = FilesIn(music);
    for (int i = 0; i < Files; ++i)
        std::ofstream(files[static_cast<size_t>(i)], std::ios::binary) << Mp3File(i);

    bool met = true;
    for (const bench::Reader reader : {bench::Reader::None, bench::Reader::Client}) {
        const char* title = bench::ReaderTitles[static_cast<int>(reader)];
        const auto values = bench::RunWindow(std::string(FillArgument) + " '" + music.string() + "'", reader);
        if (!values || !values->contains("rows") ||
            (reader == bench::Reader::Client && !(values->contains("found") && values->at("found") == 1))) {
            std::printf("FAILED: the tag editor %s did not run to its end\n", title);
            met = false;
            continue;
        }
        const double ratio = values->at("fill") / values->at("read");
        const int rows = static_cast<int>(values->at("rows"));
        const bool ok = rows == Files && ratio <= AllowedRatio;
        std::printf("%s:\n", title);
        std::printf("  ReadFileInfo loop: %d files in %.3f s\n", Files, values->at("read"));
        std::printf("  tag editor fill:   %d rows in %.3f s (%.2fx, at most %.1fx) %s\n", rows,
                    values->at("fill"), ratio, AllowedRatio, ok ? "ok" : "MISSED");
        met = met && ok;
    }
    fs::remove_all(music);
    std::printf(met ? "all figures met\n" : "FAILED: some figures missed\n");
    return met ? 0 : 1;
}

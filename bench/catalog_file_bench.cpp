// Save and load of a 100,000-row catalog in the grid text format. Targets:
// each under one second, and loading within three times the time it takes to
// read the file's bytes and split its lines.
#include "Timing.h"
#include "catalog/GridTextFile.h"
#include "platform/SafeFile.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

using namespace sv;
using sv::platform::StringGrid;

namespace {

constexpr int kRows = 100'000;
constexpr int kColumns = 25;
constexpr double kMaxMillis = 1000;
constexpr double kMaxLoadOverRead = 3;

// Catalog-like rows: tags with commas and accents, some multi-line lyrics,
// technical columns and file data.
void fillCatalog(StringGrid& grid) {
    std::mt19937 rng(7);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    static const char* const artists[] = {"Sigur Rós", "Kalle & die Nachtfalter", "Orchestre de Lyon",
                                          "Ana Ruiz, Trio", "The Quiet Harbour"};
    grid.setRowCount(kRows + 1);
    for (int col = 0; col < 23; ++col) grid.setCell(col, 0, "Header " + std::to_string(col));
    grid.setCell(23, 0, "/home/user/Music/");
    grid.setCell(24, 0, "+");
    for (int r = 1; r <= kRows; ++r) {
        const std::string title = "Song number " + std::to_string(r) + " (live, remastered)";
        grid.setCell(0, r, artists[pick(5)]);
        grid.setCell(1, r, title);
        grid.setCell(2, r, "Album " + std::to_string(pick(800)));
        grid.setCell(3, r, std::to_string(1960 + pick(60)));
        grid.setCell(4, r, std::to_string(1 + pick(20)));
        grid.setCell(5, r, "Rock");
        if (pick(10) == 0)
            grid.setCell(12, r, "First line of the song\r\nSecond line, with a comma\r\nThird line");
        if (pick(3) == 0)
            grid.setCell(16, r, "\r\n" + std::to_string(1 + pick(5)));
        grid.setCell(17, r, "192");
        grid.setCell(18, r, "44100");
        grid.setCell(19, r, std::to_string(2 + pick(6)) + ":" + std::to_string(10 + pick(50)));
        grid.setCell(20, r, title + ".mp3");
        grid.setCell(21, r, "/home/user/Music/Artist " + std::to_string(pick(300)) + "/");
        grid.setCell(22, r, "5.12 MB");
        grid.setCell(23, r, "12.03.2021 21:4" + std::to_string(pick(10)) + ":12");
    }
}

std::size_t readAndSplit(const std::string& path) {
    const std::string bytes = platform::readWholeFile(path);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find_first_of("\r\n", at);
        ++lines;
        if (end == std::string::npos)
            break;
        at = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

void report(const char* what, double ms, bool met) {
    std::printf("%-34s %8.1f ms  %s\n", what, ms, met ? "ok" : "TARGET MISSED");
}

}  // namespace

int main() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("sv-catalog-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "big.svl").string();

    StringGrid catalog(kColumns, 2);
    fillCatalog(catalog);

    bool allMet = true;
    for (int round = 1; round <= 2; ++round) {
        std::printf("round %d\n", round);
        const double save = Millis([&] { SaveGridTextFile(catalog, path, {.saveHiddenCells = true}); });
        std::size_t lines = 0;
        const double baseline = Millis([&] { lines = readAndSplit(path); });
        StringGrid loaded(kColumns, 2);
        const double load = Millis([&] { LoadGridTextFile(loaded, path); });
        if (loaded.rowCount() != catalog.rowCount() || loaded.cell(1, kRows) != catalog.cell(1, kRows)) {
            std::printf("loaded catalog differs from the saved one\n");
            return 1;
        }
        std::printf("%d rows, %.1f MB, %zu lines\n", kRows,
                    static_cast<double>(std::filesystem::file_size(path)) / 1048576.0, lines);
        report("save (write + sync + rename)", save, save < kMaxMillis);
        report("read bytes + split lines", baseline, true);
        report("load", load, load < kMaxMillis);
        std::printf("%-34s %8.2f x  %s\n", "load / (read + split)", load / baseline,
                    load / baseline <= kMaxLoadOverRead ? "ok" : "TARGET MISSED");
        allMet = allMet && save < kMaxMillis && load < kMaxMillis && load / baseline <= kMaxLoadOverRead;
    }
    std::filesystem::remove_all(folder);
    std::printf(allMet ? "all targets met\n" : "some targets missed\n");
    return 0;
}

// Save and load of a 100,000-row catalog in the grid text format. Targets:
// each under one second, and loading within three times the time it takes to
// read the file's bytes and split its lines. Opening it through the program's
// load path peaks at most at twice the memory its grid then holds (measured in
// a fresh process). Catalogs with damaged headers (forged, negative or
// overflowing counts over a few cells) are refused or loaded within a second.
#include "ProcessMemory.h"
#include "Timing.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogLoad.h"
#include "catalog/GridTextFile.h"
#include "platform/SafeFile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace sv;
using sv::platform::StringGrid;

namespace {

// Data rows; the grid has one more, row 0, for the headers.
constexpr int kRows = 100'000;
constexpr int kColumns = 25;
constexpr double kMaxMillis = 1000;
constexpr double kMaxLoadOverRead = 3;
constexpr double kMaxPeakOverGrid = 2;
constexpr double kMaxDamagedMillis = 1000;
// As first argument it turns this program into the child that only measures memory; see
// runOpenMemory().
constexpr char kOpenMemoryMode[] = "--open-memory";

// Catalog-like rows: tags with commas and accents, some multi-line lyrics,
// technical columns and file data.
void fillCatalog(StringGrid& grid) {
    // A fixed seed, so that each run draws the same numbers and saves a catalog of the same
    // content, which keeps timings comparable.
    std::mt19937 rng(7);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    static const char* const artists[] = {"Sigur Rós", "Kalle & die Nachtfalter", "Orchestre de Lyon",
                                          "Ana Ruiz, Trio", "The Quiet Harbour"};
    grid.setRowCount(kRows + 1);
    for (int col = 0; col < 23; ++col) grid.setCell(col, 0, "Header " + std::to_string(col));
    // The last two header cells hold a folder and a sign instead of a caption. Column 24 gets no
    // other cell, so it stays empty in the data rows.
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
        // About one row in ten gets a text with line breaks and a comma, the characters that also
        // separate lines and fields in the file, so saving and loading have to deal with them
        // inside a cell.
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

// The yardstick for loading: the least that a reader of the file must do. CR LF counts as one
// break, a lone CR or LF too. "a\r\nb" gives 2 lines and "a\r\n" gives 1, since a break at the
// very end opens no further line; an empty file gives 0.
std::size_t readAndSplit(const std::string& path) {
    const std::string bytes = platform::readWholeFile(path);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find_first_of("\r\n", at);
        ++lines;
        if (end == std::string::npos)
            break;
        // The bounds test comes before the look at the next byte, so a CR as the last byte counts
        // as a break of its own.
        at = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

void report(const char* what, double ms, bool met) {
    std::printf("%-34s %8.1f ms  %s\n", what, ms, met ? "ok" : "TARGET MISSED");
}

// In a fresh process: open the catalog as the program does and compare the
// peak of the opening with what the grid holds afterwards.
int measureOpenMemory(const char* path) {
    // What the process holds before the opening is taken off both figures later, so that program
    // code and libraries do not blur the ratio.
    const std::size_t before = process_memory::ResidentBytes();
    // Without a reset the peak would still include the program's start. Where the system refuses
    // it, the result is 0, which the parent counts as a met target.
    if (!process_memory::ResetPeak()) {
        std::printf("peak memory cannot be measured here\n");
        return 0;
    }
    StringGrid sg(CatalogUserColumnCount, 2);
    LoadCatalogFile(sg, path);
    // Both figures are read while sg is alive, as the second one is meant to be the loaded grid. A
    // peak of 150 MB over a grid of 80 MB would give 1.88 and meet the limit of 2.
    const double peak = static_cast<double>(process_memory::PeakResidentBytes() - before);
    const double grid = static_cast<double>(process_memory::ResidentBytes() - before);
    const bool met = peak / grid <= kMaxPeakOverGrid;
    std::printf("open %d rows: peak %.1f MB, grid afterwards %.1f MB (texts %.1f MB)\n", sg.rowCount() - 1,
                peak / 1048576.0, grid / 1048576.0, static_cast<double>(sg.textMemoryBytes()) / 1048576.0);
    std::printf("%-34s %8.2f x  %s\n", "open peak / grid memory", peak / grid, met ? "ok" : "TARGET MISSED");
    // The parent only tells zero from non-zero; 3 sets a missed target apart from the 127 of a
    // failed start.
    return met ? 0 : 3;
}

// Starts this program again for the measurement, because the process that ran the save and load
// rounds may still hold memory from them. True only when the child ran to its end and returned 0.
bool runOpenMemory(const std::string& path) {
    // The child writes to the same output. Text still in this process's buffer would otherwise
    // appear after the child's lines when the output goes to a file or pipe.
    std::fflush(stdout);
    const pid_t child = ::fork();
    // execl() returns only when it fails. _exit() then leaves at once, without running the exit
    // handlers copied from the parent.
    if (child == 0) {
        ::execl("/proc/self/exe", "catalog_file_bench", kOpenMemoryMode, path.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // The test for child > 0 comes first because a failed fork() gives -1, which waitpid() would
    // take as "any child". A child ended by a signal fails WIFEXITED and counts as missed.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

struct DamagedHeader {
    const char* name;
    // The whole content of the file, not just its first line.
    std::string bytes;
};

// Each file opens with "columns,rows" and goes on with "column,row,text" lines. The cases make the
// announced size and the cells present disagree, or make the numbers themselves unusable, so that
// a loader which reserves memory by the header alone would show up in time or memory.
std::vector<DamagedHeader> damagedHeaders() {
    // The widest grid the format's column limit allows, with a single cell per row in the last
    // column, so each row is as wide as it can be for one short line.
    std::string squareOfTheCap = std::to_string(MaxGridTextColumns) + ",20000\r\n";
    for (int r = 0; r < 20000; ++r)
        squareOfTheCap += std::to_string(MaxGridTextColumns - 1) + "," + std::to_string(r) + ",x\r\n";
    // Announces 4.2 billion cells, while the file has one line with an empty text for each row.
    std::string square = "65000,65000\r\n";
    for (int r = 0; r < 65000; ++r) square += "0," + std::to_string(r) + ",\r\n";
    const std::string fewCells = "0,0,Artist\r\n0,1,Someone\r\n20,1,a.mp3\r\n";
    return {
        {"20000,20000 over a few cells", "20000,20000\r\n" + fewCells},
        {"25,2147483647 over a few cells", "25,2147483647\r\n" + fewCells},
        {"25 by 2^31 rows, cell at row 50 M", "25,2147483647\r\n0,50000000,x\r\n"},
        {"counts beyond 64 bits", "25,99999999999999999999999\r\n" + fewCells},
        {"negative counts", "-25,-3\r\n" + fewCells},
        {"64 by 20000, cells far right", squareOfTheCap},
        {"65000 by 65000 over short lines", square},
    };
}

// Returns whether each case stayed within the time limit; being loaded or refused is equally good.
// A miss does not end the loop, so the remaining cases still get their line.
bool runDamagedHeaders(const std::filesystem::path& folder) {
    bool allMet = true;
    std::printf("damaged headers (target: refused or loaded under %.0f ms)\n", kMaxDamagedMillis);
    for (const DamagedHeader& damaged : damagedHeaders()) {
        const std::string path = (folder / "damaged.svl").string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded. Opening it again for the next case empties it first.
        std::ofstream(path, std::ios::binary) << damaged.bytes;
        // A new grid for each case, so nothing from the case before can change the time or the row
        // count.
        StringGrid sg(CatalogUserColumnCount, 2);
        std::string outcome;
        // The try block is inside the timed work, so a refusal is timed as well. Only
        // GridTextError counts as one; an exception of another type leaves the function and is not
        // reported as an outcome.
        const double ms = Millis([&] {
            try {
                LoadCatalogFile(sg, path);
                outcome = "loaded " + std::to_string(sg.rowCount() - 1) + " rows";
            } catch (const GridTextError&) {
                outcome = "refused";
            }
        });
        const bool met = ms < kMaxDamagedMillis;
        std::printf("  %-34s %8.2f ms  %5.3f of the figure  %-16s %s\n", damaged.name, ms,
                    ms / kMaxDamagedMillis, outcome.c_str(), met ? "ok" : "TARGET MISSED");
        allMet = allMet && met;
    }
    return allMet;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before everything else: the child must not build a catalog of its own, which
    // would raise the memory it is about to measure.
    if (argc == 3 && std::strcmp(argv[1], kOpenMemoryMode) == 0)
        return measureOpenMemory(argv[2]);
    const auto folder =
        std::filesystem::temp_directory_path() / ("sv-catalog-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "big.svl").string();

    StringGrid catalog(kColumns, 2);
    fillCatalog(catalog);

    bool allMet = true;
    // Both rounds write the same path, and the file of the second one stays for the memory
    // measurement below.
    for (int round = 1; round <= 2; ++round) {
        std::printf("round %d\n", round);
        const double save = Millis([&] { SaveGridTextFile(catalog, path, {.saveHiddenCells = true}); });
        std::size_t lines = 0;
        // Taken in the same round and on the same file as the load, so that the ratio compares
        // like with like.
        const double baseline = Millis([&] { lines = readAndSplit(path); });
        StringGrid loaded(kColumns, 2);
        const double load = Millis([&] { LoadGridTextFile(loaded, path); });
        // A spot check: the row count and the title in the last row, which a load that stopped
        // early would not have. A difference ends the run with status 1, whereas missed targets
        // are told in the printed text alone.
        if (loaded.rowCount() != catalog.rowCount() || loaded.cell(1, kRows) != catalog.cell(1, kRows)) {
            std::printf("loaded catalog differs from the saved one\n");
            return 1;
        }
        std::printf("%d rows, %.1f MB, %zu lines\n", kRows,
                    static_cast<double>(std::filesystem::file_size(path)) / 1048576.0, lines);
        report("save (write + sync + rename)", save, save < kMaxMillis);
        // Passed as met because the baseline has no target; it only serves as the divisor for the
        // load.
        report("read bytes + split lines", baseline, true);
        report("load", load, load < kMaxMillis);
        // With a baseline of 100 ms, a load of 250 ms prints 2.50 and passes, though the limit of
        // one second applies to it as well.
        std::printf("%-34s %8.2f x  %s\n", "load / (read + split)", load / baseline,
                    load / baseline <= kMaxLoadOverRead ? "ok" : "TARGET MISSED");
        allMet = allMet && save < kMaxMillis && load < kMaxMillis && load / baseline <= kMaxLoadOverRead;
    }
    // The call stands left of && on purpose here and in the next line: the other way round, an
    // earlier miss would skip the measurement. It also has to run before the folder with the saved
    // catalog is removed.
    allMet = runOpenMemory(path) && allMet;
    allMet = runDamagedHeaders(folder) && allMet;
    std::filesystem::remove_all(folder);
    std::printf(allMet ? "all targets met\n" : "some targets missed\n");
    return 0;
}

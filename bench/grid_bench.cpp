// Fill, copy, sort and keep the selection of a catalog-sized string grid
// (100,000 rows x 26 columns of catalog-like texts); prints time and memory
// per row.
#include "Timing.h"
#include "catalog/CatalogSort.h"
#include "platform/KeptSelection.h"
#include "platform/StringGrid.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace sv::platform;

namespace {

constexpr int kRows = 100'000;
// Columns 0 to 25; catalogRow leaves 7 to 15, 24 and 25 empty.
constexpr int kCols = 26;

// Memory of this process that is in RAM now. The second number in statm counts resident pages,
// hence the multiplication by the page size; if the file cannot be read, the result is 0.
long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// One catalog row as the scan writes it: tags, technical columns, file data.
std::vector<std::string> catalogRow(std::mt19937& rng, int row) {
    static const char* const artists[] = {
        "The Quiet Harbour", "Mara Lindqvist",          "Orchestre de Chambre de Lyon",
        "Sonny Blue Trio",   "Kalle & die Nachtfalter", "Ana Ruiz"};
    static const char* const genres[] = {"Rock", "Jazz", "Classical", "Pop", "Folk", "Electronic"};
    // Gives 0 to n - 1, so n must be above zero. The modulo is done on unsigned values, which
    // keeps the index from going negative.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::string artist = artists[pick(6)];
    const std::string album = "Album " + std::to_string(pick(500));
    const std::string title = "Song number " + std::to_string(row) + " (live version)";
    const int track = 1 + pick(20);
    // 90 to 489 seconds, so the duration cell below runs from 1:30 to 8:09; the added "0" is what
    // turns 489 into 8:09 rather than 8:9.
    const int seconds = 90 + pick(400);
    std::vector<std::string> cells(kCols);
    cells[0] = artist;
    cells[1] = title;
    cells[2] = album;
    cells[3] = std::to_string(1960 + pick(60));
    cells[4] = std::to_string(track);
    cells[5] = genres[pick(6)];
    cells[6] = pick(4) == 0 ? "Ripped from the original vinyl" : "";
    // About a third of the rows get a line break followed by a digit from 1 to 5, the others an
    // empty text.
    cells[16] = pick(3) == 0 ? "\r\n" + std::to_string(1 + pick(5)) : "";
    cells[17] = std::to_string(128 + 32 * pick(6));
    cells[18] = "44100";
    cells[19] =
        std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
    // The title contains the row number, so this text differs in every row. The kept selection in
    // runRound relies on that to tell rows apart.
    cells[20] = std::to_string(track) + " - " + title + ".mp3";
    cells[21] = "/home/user/Music/" + artist + "/" + album + "/";
    cells[22] = std::to_string(2 + pick(9)) + "." + std::to_string(10 + pick(90)) + " MB";
    cells[23] = "2024-0" + std::to_string(1 + pick(9)) + "-1" + std::to_string(pick(10)) + " 21:4" +
                std::to_string(pick(10)) + ":12";
    return cells;
}

// Bytes are spread over kRows, so 26,214,400 bytes print as 25.0 MB and 262.1 bytes/row. Steps
// whose memory is not measured pass 0.
void report(const char* what, double ms, long bytes) {
    std::printf("%-34s %8.1f ms  %7.1f MB  %6.1f bytes/row\n", what, ms, bytes / 1048576.0,
                static_cast<double>(bytes) / kRows);
}

// One round of fill, copy and sort. The first round pays for fresh pages
// (slow on some virtual machines); the second reuses the freed memory.
void runRound(const std::vector<std::vector<std::string>>& source, int round) {
    std::printf("-- round %d\n", round);
    // Read anew before each measured step: the grids of a round all live until it ends, so only
    // the difference belongs to the step.
    long before = residentBytes();
    StringGrid view(kCols, 2);
    const double fill = Millis([&] {
        GridUpdate update(view);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                if (c != 15)
                    view.setCell(c, r + 1, source[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    });
    report("fill cell by cell", fill, residentBytes() - before);

    StringGrid loaded(kCols, 2);
    before = residentBytes();
    const double load = Millis([&] {
        // The views point into the strings of source, so no text is copied on this side, and one
        // vector serves all rows. Source must outlive each setRowCells call.
        std::vector<std::string_view> texts(kCols);
        GridUpdate update(loaded);
        // The full row count is set before the first row is written, whereas the cell-by-cell fill
        // above never sets it.
        loaded.setRowCount(kRows + 1);
        for (int r = 0; r < kRows; ++r) {
            const auto& row = source[static_cast<std::size_t>(r)];
            std::copy(row.begin(), row.end(), texts.begin());
            loaded.setRowCells(r + 1, texts);
        }
    });
    report("fill whole rows (file load)", load, residentBytes() - before);

    StringGrid master(kCols, 2);
    before = residentBytes();
    const double copyColumns = Millis([&] {
        // Columns 0 to 24 leave out the last of the 26. Clearing the objects of column 16, header
        // row included, is part of the timed step.
        master.copyColumnsFrom(view, 0, 24, GridCopy::TextsAndObjects);
        master.clearObjects({16, 0, 16, master.rowCount() - 1});
    });
    report("copy columns 0-24 to a master", copyColumns, residentBytes() - before);

    StringGrid copy(1, 1);
    before = residentBytes();
    const double copyAll = Millis([&] { copy.copyFrom(view); });
    report("copy whole grid", copyAll, residentBytes() - before);

    // Both halves are timed: CatalogSortOrder works out the new order of the rows, then
    // reorderRows applies it.
    const double sort =
        Millis([&] { view.reorderRows(sv::CatalogSortOrder(view, 1, SortOrder::Descending)); });
    report("sort by title (no case)", sort, 0);

    // Every row picked, kept by its file and given back after the rows were
    // sorted anew: the work behind a group left or a view filled again.
    view.setSelection({0, 1, kCols - 1, view.rowCount() - 1}, GridCell{0, 1});
    std::optional<KeptSelection> picked;
    // Rows are recognised by the texts in columns 21 and 20, which catalogRow fills with folder
    // and file name, and not by their row number, which the next sort changes.
    const double keep = Millis([&] { picked.emplace(view, std::vector<int>{21, 20}); });
    report("keep every row picked", keep, 0);
    // Not timed. It moves the picked rows to new places, so that restoreTo has to find them again.
    view.reorderRows(sv::CatalogSortOrder(view, 0, SortOrder::Ascending));
    const double restore = Millis([&] { picked->restoreTo(view); });
    report("give the picked rows back", restore, 0);
    // Measured against the title sort above: 30 ms to keep and 50 ms to restore after a 160 ms
    // sort print 0.50.
    std::printf("keep and give back: %.2f of a sort\n", (keep + restore) / sort);

    before = residentBytes();
    // Must be directly followed by the undo below, which takes back the latest edit.
    const double clear = Millis([&] { view.editClear({0, 1, 14, view.rowCount() - 1}); });
    report("clear tag columns (one undo level)", clear, residentBytes() - before);
    const double undo = Millis([&] { view.undo(); });
    report("undo that clear", undo, 0);
    std::printf("grid-reported memory: view %.1f MB, master %.1f MB\n", view.textMemoryBytes() / 1048576.0,
                master.textMemoryBytes() / 1048576.0);
}

}  // namespace

int main() {
    // The fixed seed gives each run of the same build the same texts, so timings can be compared.
    std::mt19937 rng(42);
    std::vector<std::vector<std::string>> source;
    source.reserve(kRows);
    // Plain text size, printed as a yardstick for the bytes per row that the grids take.
    std::size_t textBytes = 0;
    for (int r = 1; r <= kRows; ++r) {
        source.push_back(catalogRow(rng, r));
        for (const auto& cell : source.back()) textBytes += cell.size();
    }
    std::printf("%d rows x %d columns, %.1f bytes of text per row\n", kRows, kCols,
                static_cast<double>(textBytes) / kRows);
    runRound(source, 1);
    runRound(source, 2);
    return 0;
}

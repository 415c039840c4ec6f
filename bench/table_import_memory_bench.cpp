// Peak heap of importing a CSV table of 1,000,000 catalog rows against the
// heap the grid holds for them afterwards, both counted in this run by the
// program's own allocator hooks; the goal is a ratio of at most 2.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "Timing.h"
#include "catalog/CatalogColumn.h"
#include "exchange/CsvTable.h"
#include "platform/StringGrid.h"

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Counted(void* block) {
    if (!block)
        throw std::bad_alloc();
    const std::size_t live = liveBytes += malloc_usable_size(block);
    std::size_t peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}

void Uncounted(void* block) {
    if (block)
        liveBytes -= malloc_usable_size(block);
    std::free(block);
}

constexpr int kRows = 1'000'000;

// About 100 bytes a row, as a catalog exported elsewhere; written in pieces.
void WriteCsv(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    std::string piece;
    for (int r = 0; r <= kRows; ++r) {
        if (r == 0) {
            piece += "Artist,Title,Album,Year,Track\r\n";
            continue;
        }
        const std::string n = std::to_string(r);
        piece += "Mara Lindqvist " + std::to_string(r % 700) + ",\"Song " + n + ", live\",Album " +
                 std::to_string(r % 5000) + ",1987," + std::to_string(r % 20 + 1) +
                 ",,,,,,,,,,,,,,,,\"Song " + n + ".mp3\",/home/user/Music/Album/\r\n";
        if (piece.size() > (1 << 20)) {
            out << piece;
            piece.clear();
        }
    }
    out << piece;
}

}  // namespace

void* operator new(std::size_t size) {
    return Counted(std::malloc(std::max<std::size_t>(size, 1)));
}
void* operator new[](std::size_t size) {
    return Counted(std::malloc(std::max<std::size_t>(size, 1)));
}
void operator delete(void* block) noexcept {
    Uncounted(block);
}
void operator delete[](void* block) noexcept {
    Uncounted(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Uncounted(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Uncounted(block);
}

int main() {
    using namespace sv;
    const std::string folder =
        std::filesystem::temp_directory_path() / ("sv-import-memory-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/catalog.csv";
    WriteCsv(path);

    platform::StringGrid grid(CatalogUserColumnCount, 2);
    const std::size_t before = liveBytes;
    peakBytes = before;
    const double millis = Millis([&] { LoadCsvFile(grid, path, CatalogFileColumnCount); });
    const double held = static_cast<double>(liveBytes - before) / 1048576.0;
    const double peak = static_cast<double>(peakBytes - before) / 1048576.0;
    std::printf(
        "csv import of %d rows (%.1f MB file): %.0f ms, grid holds %.1f MB, peak %.1f MB, ratio %.2f "
        "(goal at most 2)\n",
        grid.rowCount() - 1, static_cast<double>(std::filesystem::file_size(path)) / 1048576.0, millis, held,
        peak, peak / held);
    std::filesystem::remove_all(folder);
    return 0;
}

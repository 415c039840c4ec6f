// Files of one endless line, read as the program's own entry points read
// them, the peak heap against the file's size in this run (the program's own
// allocation hooks count it): a catalog whose one cell line is 256 MB, as
// `svtags catalog` and Open load it; CSV tables of one 32 MB line of "C,", of
// a quote that stays open for 32 MB, and of one cell just short of the row
// limit, as File > Import checks and loads them. The goal for each is at most
// 2 times the file (the text read once and its copy in the grid), besides
// 2 MB of the readers' own pieces, as the README promises bounded imports.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "HeapCount.h"
#include "Timing.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogLoad.h"
#include "exchange/CsvTable.h"

namespace {

using namespace sv;
namespace fs = std::filesystem;

constexpr double PieceBytes = 2 << 20;

void WriteFile(const fs::path& path, const std::string& head, const std::string& piece, std::size_t bytes,
               const std::string& tail) {
    std::ofstream out(path, std::ios::binary);
    out << head;
    std::string block;
    while (block.size() < (1u << 20)) block += piece;
    std::size_t written = 0;
    for (; written + block.size() <= bytes; written += block.size()) out << block;
    out << block.substr(0, bytes - written) << tail;
}

bool Report(const char* what, const fs::path& path, const std::function<void()>& work) {
    double millis = 0;
    const heap_count::Use use = heap_count::Measure([&] { millis = Millis(work); });
    const double file = static_cast<double>(fs::file_size(path));
    const bool met = use.peak <= 2 * file + PieceBytes;
    std::printf("%-46s %6.0f ms, peak %7.1f MB, %.2f times the file (goal at most 2, and 2 MB)%s\n", what,
                millis, use.peak / 1048576.0, use.peak / file, met ? "" : "  MISSED");
    return met;
}

void ImportCsv(const fs::path& path) {
    platform::StringGrid sg(CatalogMasterColumnCount, 2);
    try {
        const auto damage = CheckCsvFile(path);
        LoadCsvFile(sg, path, CatalogFileColumnCount, damage);
    } catch (const NotATableError&) {
    }
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / ("sv-long-line-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    bool met = true;

    const fs::path catalog = folder / "long.svl";
    WriteFile(catalog, "25,2\r\n6,1,", "x", 256u << 20, "\r\n");
    met = Report("catalog, one 256 MB cell line", catalog,
                 [&] {
                     StringGrid sg(CatalogUserColumnCount, 2);
                     LoadCatalogFile(sg, catalog);
                 }) &&
          met;
    fs::remove(catalog);

    const fs::path csv = folder / "long.csv";
    WriteFile(csv, "", "C,", 32u << 20, "");
    met = Report("CSV, one 32 MB line of \"C,\"", csv, [&] { ImportCsv(csv); }) && met;
    WriteFile(csv, "Artist,Title\r\nOne,First\r\nTwo,Second\r\nThree,\"", "text, more text\r\n", 32u << 20,
              "");
    met = Report("CSV, a quote open for 32 MB after three rows", csv, [&] { ImportCsv(csv); }) && met;
    WriteFile(csv, "Artist,Title\r\nOne,\"", "x", MaxCsvRowBytes - 16, "\"\r\n");
    met = Report("CSV, one cell just short of the row limit", csv, [&] { ImportCsv(csv); }) && met;

    fs::remove_all(folder);
    return met ? 0 : 1;
}

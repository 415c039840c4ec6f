// Export and import of a 100,000-row catalog as CSV and as a binary grid
// file, each through its file (written and read back); the goal is under 1 s each.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Timing.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogColumnRows.h"
#include "exchange/CsvTable.h"
#include "exchange/ExportGrid.h"
#include "exchange/GridBinFile.h"

using namespace sv;
using platform::StringGrid;

namespace {

// Data rows only; the grid gets one more, because row 0 holds the headers.
constexpr int kRows = 100'000;

void FillCatalog(StringGrid& grid) {
    grid.setRowCount(kRows + 1);
    // Headers go to the first CatalogUserColumnCount columns, each from its column's default text.
    // The data loop starts at row 1, so it cannot overwrite them.
    for (int col = 0; col < CatalogUserColumnCount; ++col)
        grid.setCell(col, 0, CatalogColumnOf(col).defaultHeader);
    for (int r = 1; r <= kRows; ++r) {
        const std::string n = std::to_string(r);
        grid.setCell(ccArtist, r, "Mara Lindqvist " + std::to_string(r % 700));
        // The double quotes make every title a field that CSV has to quote and escape, so neither
        // direction gets by on plain text alone.
        grid.setCell(ccTitle, r, "Song number " + n + " (live, \"remastered\")");
        grid.setCell(ccAlbum, r, "Album " + std::to_string(r % 5000));
        grid.setCell(ccYear, r, "1987");
        grid.setCell(ccTrack, r, std::to_string(r % 20 + 1));
        grid.setCell(ccGenre, r, "Rock");
        grid.setCell(ccBitrate, r, "320");
        grid.setCell(ccFrequency, r, "44100");
        grid.setCell(ccDuration, r, "4:07");
        grid.setCell(ccFileName, r, "Song number " + n + ".mp3");
        grid.setCell(ccFilePath, r,
                     "/home/user/Music/Mara Lindqvist/Album " + std::to_string(r % 5000) + "/");
        grid.setCell(ccFileSize, r, "9.43 MB");
        grid.setCell(ccFileDate, r, "12.03.2024 21:40:12");
    }
}

}  // namespace

int main() {
    // The process id in the folder name keeps two runs at the same time from overwriting each
    // other's files.
    const std::string folder =
        std::filesystem::temp_directory_path() / ("sv-exchange-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    StringGrid catalog(CatalogFileColumnCount, 2);
    FillCatalog(catalog);
    for (const auto& [name, format] :
         {std::pair{"csv", ExchangeFormat::Csv}, std::pair{"bin", ExchangeFormat::Bin}}) {
        const std::string path = folder + "/catalog." + name;
        const double write = Millis([&] { ExportGridToFile(format, path, catalog); });
        // A new two-row grid for each format, so the rows counted below come from this import and
        // not from the round before.
        StringGrid back(CatalogFileColumnCount, 2);
        const double read = Millis([&] {
            if (format == ExchangeFormat::Csv)
                LoadCsvFile(back, path, CatalogFileColumnCount);
            else
                LoadFromBinFile(back, path, CatalogFileColumnCount);
        });
        // The header row is taken off the count, so a full round trip prints 100000. The count is
        // printed for the reader and does not affect the exit code.
        std::printf("%s: export %7.1f ms, import %7.1f ms, %6.1f MB, %d rows back\n", name, write, read,
                    static_cast<double>(std::filesystem::file_size(path)) / 1048576.0, back.rowCount() - 1);
    }
    // Comes after the loop because file_size above still needs the files on disk.
    std::filesystem::remove_all(folder);
    return 0;
}

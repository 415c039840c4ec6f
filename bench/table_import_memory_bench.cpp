// Peak heap of importing tables against the heap the grid holds for them
// afterwards, both counted in this run by the program's own allocation
// hooks: a CSV table of 1,000,000 catalog rows and an Excel book of 65,535
// (the form's most rows but the header's). The goal is a ratio of at most 2.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "HeapCount.h"
#include "Timing.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogColumnRows.h"
#include "exchange/CsvTable.h"
#include "exchange/ExportGrid.h"
#include "exchange/XlsWorkbook.h"
#include "platform/StringGrid.h"

namespace {

using namespace sv;

constexpr int kCsvRows = 1'000'000;
constexpr int kBookRows = 65'535;

// About 100 bytes a row, as a catalog exported elsewhere; written in pieces.
void WriteCsv(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    std::string piece;
    for (int r = 0; r <= kCsvRows; ++r) {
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

// A catalog as the export writes it: artists and albums repeat, titles and names do not.
void WriteBook(const std::string& path) {
    platform::StringGrid grid(CatalogFileColumnCount, kBookRows + 1);
    for (int col = 0; col < CatalogUserColumnCount; ++col)
        grid.setCell(col, 0, CatalogColumnOf(col).defaultHeader);
    for (int r = 1; r <= kBookRows; ++r) {
        const std::string n = std::to_string(r);
        grid.setCell(ccArtist, r, "Mara Lindqvist " + std::to_string(r % 700));
        grid.setCell(ccTitle, r, "Song number " + n + " (live)");
        grid.setCell(ccAlbum, r, "Album " + std::to_string(r % 5000));
        grid.setCell(ccYear, r, "1987");
        grid.setCell(ccTrack, r, std::to_string(r % 20 + 1));
        grid.setCell(ccGenre, r, "Rock");
        grid.setCell(ccComment, r, "Recorded live at the hall, take " + n);
        grid.setCell(ccBitrate, r, "320");
        grid.setCell(ccFrequency, r, "44100");
        grid.setCell(ccDuration, r, "4:07");
        grid.setCell(ccFileName, r, "Song number " + n + ".mp3");
        grid.setCell(ccFilePath, r,
                     "/home/user/Music/Mara Lindqvist/Album " + std::to_string(r % 5000) + "/");
        grid.setCell(ccFileSize, r, "9.43 MB");
        grid.setCell(ccFileDate, r, "12.03.2024 21:40:12");
    }
    ExportGridToFile(ExchangeFormat::Xls, path, grid);
}

bool Report(const char* what, const std::string& path, int rows, double millis, const heap_count::Use& use) {
    const bool met = use.ratio() <= 2;
    std::printf(
        "%s import of %d rows (%.1f MB file): %.0f ms, grid holds %.1f MB, peak %.1f MB, ratio %.2f "
        "(goal at most 2)%s\n",
        what, rows, static_cast<double>(std::filesystem::file_size(path)) / 1048576.0, millis,
        use.held / 1048576.0, use.peak / 1048576.0, use.ratio(), met ? "" : "  MISSED");
    return met;
}

}  // namespace

int main() {
    const std::string folder =
        std::filesystem::temp_directory_path() / ("sv-import-memory-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    bool met = true;

    const std::string csv = folder + "/catalog.csv";
    WriteCsv(csv);
    platform::StringGrid fromCsv(CatalogUserColumnCount, 2);
    double millis = 0;
    heap_count::Use use = heap_count::Measure(
        [&] { millis = Millis([&] { LoadCsvFile(fromCsv, csv, CatalogFileColumnCount); }); });
    met = Report("csv", csv, fromCsv.rowCount() - 1, millis, use) && met;

    const std::string book = folder + "/catalog.xls";
    WriteBook(book);
    platform::StringGrid fromBook(CatalogUserColumnCount, 2);
    use = heap_count::Measure(
        [&] { millis = Millis([&] { LoadXlsIntoGrid(fromBook, book, CatalogFileColumnCount); }); });
    met = Report("xls", book, fromBook.rowCount() - 1, millis, use) && met;

    std::filesystem::remove_all(folder);
    return met ? 0 : 1;
}

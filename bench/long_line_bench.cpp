// One line 12.5, 50 and 100 MB long, in a catalog (a cell's text) and in an
// M3U list (an EXTINF title): the processor time a megabyte costs must not
// grow with the line, at most 2 times that of the shortest line (the least of
// three runs each, as the machine may be busy). For scale, the same bytes in
// short lines.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogLoad.h"
#include "exchange/PlaylistImport.h"

namespace {

using namespace sv;

double ProcessorMillis() {
    rusage use{};
    ::getrusage(RUSAGE_SELF, &use);
    const auto millis = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return millis(use.ru_utime) + millis(use.ru_stime);
}

double LeastOfThree(const std::function<void()>& work) {
    double least = 1e300;
    for (int run = 0; run < 3; ++run) {
        const double start = ProcessorMillis();
        work();
        least = std::min(least, ProcessorMillis() - start);
    }
    return least;
}

void WriteFile(const std::string& path, const std::string& head, double megabytes, const std::string& tail) {
    std::ofstream out(path, std::ios::binary);
    out << head;
    const std::string piece(1u << 19, 'x');
    for (double written = 0; written < megabytes; written += 0.5) out << piece;
    out << tail;
}

// A catalog of `megabytes` in rows of about 100 bytes.
void WriteShortLines(const std::string& path, double megabytes) {
    std::ofstream out(path, std::ios::binary);
    const int rows = static_cast<int>(megabytes * 1048576 / 100);
    out << "25," << rows + 1 << "\r\n";
    std::string piece;
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        piece += "0," + n + ",Some Artist Name\r\n1," + n + ",A title long enough for a row " + n +
                 "\r\n20," + n + ",file.mp3\r\n";
        if (piece.size() > (1u << 20)) {
            out << piece;
            piece.clear();
        }
    }
    out << piece;
}

}  // namespace

int main() {
    // Large blocks come fresh from the system at every length: otherwise the
    // allocator keeps blocks below 32 MB for the next run, and the shortest
    // line would be measured on memory already paged in.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const std::string folder =
        std::filesystem::temp_directory_path() / ("sv-long-line-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string catalog = folder + "/long.svl";
    const std::string list = folder + "/long.m3u";
    bool met = true;
    double firstCatalog = 0;
    double firstList = 0;
    for (const double megabytes : {12.5, 50.0, 100.0}) {
        WriteFile(catalog, "25,2\r\n6,1,", megabytes, "\r\n");
        const double catalogMillis = LeastOfThree([&] {
            StringGrid sg(CatalogUserColumnCount, 2);
            LoadCatalogFile(sg, catalog);
        });
        WriteFile(list, "#EXTM3U\r\n#EXTINF:1,Artist - ", megabytes, "\r\n/music/a.mp3\r\n");
        const double listMillis = LeastOfThree([&] {
            platform::StringGrid sg(CatalogMasterColumnCount, 2);
            FillRowsFromPlaylist(sg, PlaylistKind::M3U, PlaylistFileSource(list), list, false);
        });
        for (auto [what, millis, first] : {std::tuple{"catalog", catalogMillis, &firstCatalog},
                                           std::tuple{"m3u", listMillis, &firstList}}) {
            if (*first == 0)
                *first = millis / megabytes;
            const double ratio = millis / megabytes / *first;
            met = met && ratio <= 2;
            std::printf(
                "%-7s one %5.1f MB line: %6.0f ms, %5.1f ms a MB, %.2f times the shortest's (goal at "
                "most 2)%s\n",
                what, megabytes, millis, millis / megabytes, ratio, ratio <= 2 ? "" : "  MISSED");
        }
    }
    WriteShortLines(catalog, 100);
    const double shortMillis = LeastOfThree([&] {
        StringGrid sg(CatalogUserColumnCount, 2);
        LoadCatalogFile(sg, catalog);
    });
    std::printf("catalog of 100 MB in short lines: %6.0f ms, %5.1f ms a MB\n", shortMillis,
                shortMillis / 100);
    std::filesystem::remove_all(folder);
    return met ? 0 : 1;
}

// Grouping and filtering a 100,000-row catalog by artist and by folder: the
// value list, then the view of one value and of every value. Each step should
// stay under 200 ms.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "catalog/CatalogColumn.h"
#include "catalog/Groups.h"
#include "platform/StringGrid.h"

using namespace sv;
using platform::StringGrid;

namespace {

constexpr int kRows = 100'000;
constexpr int kArtists = 3'000;
constexpr double kLimitMs = 200;
constexpr char kSource[] = "/home/user/Music/";

// A master grid as a scan leaves it: rows grouped by folder, artists in
// assorted letter case.
void FillMaster(StringGrid& sgtmp) {
    std::mt19937 rng(7);
    platform::GridUpdate update(sgtmp);
    sgtmp.setRowCount(kRows + 1);
    for (int row = 1; row <= kRows; ++row) {
        const int artist = static_cast<int>(rng() % kArtists);
        std::string name = "Artist number " + std::to_string(artist);
        if (rng() % 4 == 0)
            name[0] = 'a';
        const int album = row / 12;
        sgtmp.setCell(ccArtist, row, name);
        sgtmp.setCell(ccTitle, row, "Song " + std::to_string(row));
        sgtmp.setCell(ccAlbum, row, "Album " + std::to_string(album));
        sgtmp.setCell(ccRating, row, rng() % 3 == 0 ? "\r\n4" : "");
        sgtmp.setCell(ccFileName, row, "Song " + std::to_string(row) + ".mp3");
        sgtmp.setCell(ccFilePath, row,
                      std::string(kSource) + "Genre " + std::to_string(album % 40) + "/Album " +
                          std::to_string(album) + "/");
        sgtmp.setCell(ccFileSize, row, "4.20 MB");
    }
}

template <typename F>
double Millis(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool Report(const char* what, double ms, size_t count) {
    const bool within = ms < kLimitMs;
    std::printf("%-36s %8.1f ms  %7zu %s\n", what, ms, count, within ? "" : "  OVER THE LIMIT");
    return within;
}

bool Run(const StringGrid& sgtmp, GroupKind kind, const char* name) {
    StringGrid sg(CatalogFileColumnCount, 2);
    std::vector<std::string> values;
    std::vector<int> rows;
    bool within = Report((std::string(name) + ": value list").c_str(),
                         Millis([&] { values = CollectGroupValues(sgtmp, kind, kSource); }), values.size());
    const std::vector<std::string> one = {values[values.size() / 2]};
    within &= Report((std::string(name) + ": view of one value").c_str(), Millis([&] {
                         rows = MatchGroupRows(sgtmp, kind, one, kSource);
                         FillFilteredView(sg, sgtmp, rows);
                     }),
                     rows.size());
    within &= Report((std::string(name) + ": view of every value").c_str(), Millis([&] {
                         rows = MatchGroupRows(sgtmp, kind, values, kSource);
                         FillFilteredView(sg, sgtmp, rows);
                     }),
                     rows.size());
    return within;
}

}  // namespace

int main() {
    StringGrid sgtmp(CatalogMasterColumnCount, 2);
    sgtmp.setCell(ccFileDate, 0, kSource);
    FillMaster(sgtmp);
    std::printf("%d master rows; limit %.0f ms per step\n", kRows, kLimitMs);
    const bool artists = Run(sgtmp, gkArtist, "artists");
    const bool folders = Run(sgtmp, gkFolder, "folders");
    return artists && folders ? 0 : 1;
}

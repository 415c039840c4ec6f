// Grouping and filtering a 100,000-row catalog by artist and by folder: the
// value list, then the view of one value and of every value. Each step should
// stay under 200 ms.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Timing.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/Groups.h"
#include "platform/StringGrid.h"

using namespace sv;
using platform::StringGrid;

namespace {

constexpr int kRows = 100'000;
constexpr int kArtists = 3'000;
constexpr double kLimitMs = 200;
// Every path in the master starts with this folder, and the grouping calls get it as their source.
constexpr char kSource[] = "/home/user/Music/";

// A master grid as a scan leaves it: rows grouped by folder, artists in
// assorted letter case.
void FillMaster(StringGrid& sgtmp) {
    // A fixed seed, so each run groups the same artists.
    std::mt19937 rng(7);
    platform::GridUpdate update(sgtmp);
    sgtmp.setRowCount(kRows + 1);
    for (int row = 1; row <= kRows; ++row) {
        const int artist = static_cast<int>(rng() % kArtists);
        std::string name = "Artist number " + std::to_string(artist);
        // About a quarter of the rows spell the artist with a small first letter, so one artist
        // turns up both as "Artist number 17" and "artist number 17".
        if (rng() % 4 == 0)
            name[0] = 'a';
        // Integer division puts twelve neighbouring rows in one album: rows 12 to 23 are album 1.
        // Album 0 has only rows 1 to 11, as row 0 is the header.
        const int album = row / 12;
        sgtmp.setCell(ccArtist, row, name);
        sgtmp.setCell(ccTitle, row, "Song " + std::to_string(row));
        sgtmp.setCell(ccAlbum, row, "Album " + std::to_string(album));
        sgtmp.setCell(ccYear, row, std::to_string(1960 + album % 60));
        sgtmp.setCell(ccGenre, row, "Genre " + std::to_string(album % 40));
        sgtmp.setCell(ccRating, row, rng() % 3 == 0 ? "\r\n4" : "");
        sgtmp.setCell(ccBitrate, row, "192");
        sgtmp.setCell(ccFrequency, row, "44100");
        sgtmp.setCell(ccDuration, row, "3:4" + std::to_string(row % 10));
        sgtmp.setCell(ccFileDate, row, "12.03.2024 21:45:12");
        sgtmp.setCell(ccFileName, row, "Song " + std::to_string(row) + ".mp3");
        // The genre folder follows from the album, so an album never spreads over two folders:
        // album 41 is always in "Genre 1/Album 41/".
        sgtmp.setCell(ccFilePath, row,
                      std::string(kSource) + "Genre " + std::to_string(album % 40) + "/Album " +
                          std::to_string(album) + "/");
        sgtmp.setCell(ccFileSize, row, "4.20 MB");
    }
}

// Prints one line and tells whether the step kept the limit; exactly 200 ms already counts as
// over.
bool Report(const std::string& what, double ms, size_t count) {
    const bool within = ms < kLimitMs;
    std::printf("%-30s %8.1f ms  %7zu items%s\n", what.c_str(), ms, count, within ? "" : "  OVER THE LIMIT");
    return within;
}

// The view shows every row before values are chosen, as after a load.
double FilterMillis(StringGrid& sg, const StringGrid& sgtmp, GroupKind kind,
                    const std::vector<std::string>& chosen, std::vector<int>& rows) {
    // Kept outside the clock, so only the matching and the filling are timed.
    RestoreCatalogFromMaster(sg, sgtmp);
    return Millis([&] {
        // The row numbers refer to the master, which is why the view is then filled from sgtmp.
        // The caller's rows are replaced on each call.
        rows = MatchGroupRows(sgtmp, kind, chosen, kSource);
        FillFilteredView(sg, sgtmp, rows);
    });
}

// Times the value list first, since both views take their chosen values from it.
bool Run(StringGrid& sg, const StringGrid& sgtmp, GroupKind kind, const std::string& name) {
    std::vector<std::string> values;
    std::vector<int> rows;
    const double listing = Millis([&] { values = CollectGroupValues(sgtmp, kind, kSource); });
    bool within = Report(name + ": value list", listing, values.size());
    // Takes the value in the middle of the list, which needs at least one value to be there.
    const std::vector<std::string> one = {values[values.size() / 2]};
    const double oneValue = FilterMillis(sg, sgtmp, kind, one, rows);
    // Unlike &&, this still runs and prints the step when an earlier one was too slow.
    within &= Report(name + ": view of one value", oneValue, rows.size());
    const double everyValue = FilterMillis(sg, sgtmp, kind, values, rows);
    within &= Report(name + ": view of every value", everyValue, rows.size());
    return within;
}

}  // namespace

int main() {
    StringGrid sgtmp(CatalogMasterColumnCount, 2);
    // The source folder is stored in the header row; FillMaster writes from row 1 on and leaves it
    // in place.
    sgtmp.setCell(ccFileDate, 0, kSource);
    FillMaster(sgtmp);
    std::printf("%d master rows; limit %.0f ms per step\n", kRows, kLimitMs);
    StringGrid sg(CatalogFileColumnCount, 2);
    // Both runs finish before their results are combined, so slow artists do not keep the folders
    // from being measured.
    const bool artists = Run(sg, sgtmp, gkArtist, "artists");
    const bool folders = Run(sg, sgtmp, gkFolder, "folders");
    return artists && folders ? 0 : 1;
}

// The duplicate search over a 100,000-row catalog view: by Artist and Title,
// both with and without regard to case, then the result grid filled. Each
// search should stay under 500 ms.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "Timing.h"
#include "catalog/CatalogColumn.h"
#include "exchange/DuplicateSearch.h"
#include "platform/StringGrid.h"

using namespace sv;
using platform::StringGrid;

namespace {

constexpr int kRows = 100'000;
constexpr int kArtists = 4'000;
constexpr double kLimitMs = 500;

// Artists in assorted letter case; about one title in ten is listed twice.
void FillCatalog(StringGrid& sg) {
    std::mt19937 rng(11);
    platform::GridUpdate update(sg);
    sg.setRowCount(kRows + 1);
    for (int row = 1; row <= kRows; ++row) {
        const int artist = static_cast<int>(rng() % kArtists);
        std::string name = "Artist number " + std::to_string(artist);
        if (rng() % 4 == 0)
            name[0] = 'a';
        const int song = rng() % 10 == 0 ? static_cast<int>(rng() % 5) : row;
        sg.setCell(ccArtist, row, name);
        sg.setCell(ccTitle, row, "Song " + std::to_string(song));
        sg.setCell(ccFileName, row, "Song " + std::to_string(row) + ".mp3");
        sg.setCell(ccFilePath, row, "/home/user/Music/Album " + std::to_string(row / 12) + "/");
        sg.setCell(ccFileSize, row, "4.20 MB");
    }
}

bool Run(const StringGrid& sg, bool caseSensitive) {
    DupCriteria criteria{};
    criteria[dcArtist] = true;
    criteria[dcTitle] = true;
    StringGrid result(DupResultColumnCount, 2);
    DuplicateList list;
    const double search = Millis([&] { list = SearchDuplicates(sg, criteria, caseSensitive); });
    const double fill = Millis([&] { FillDuplicateGrid(sg, list, result); });
    const bool within = search + fill < kLimitMs;
    std::printf("Artist+Title, %-16s %8.1f ms search %8.1f ms grid  %6zu rows, %d found%s\n",
                caseSensitive ? "case sensitive" : "ignoring case", search, fill, list.size(),
                CountDuplicatesBeyondFirst(list), within ? "" : "  OVER THE LIMIT");
    return within;
}

}  // namespace

int main() {
    StringGrid sg(CatalogMasterColumnCount, 2);
    FillCatalog(sg);
    std::printf("%d catalog rows; limit %.0f ms per search\n", kRows, kLimitMs);
    const bool sensitive = Run(sg, true);
    const bool caseless = Run(sg, false);
    return sensitive && caseless ? 0 : 1;
}

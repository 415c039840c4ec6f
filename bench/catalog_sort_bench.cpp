// Sorting a 100,000-row catalog view by a clicked column (Duration as total
// seconds, Artist and Title as text in the user's order) and the status bar's totals of
// all 100,000 rows selected. Each step should stay under 200 ms.
#include <chrono>
#include <clocale>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "Timing.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogSort.h"
#include "catalog/SelectionTotals.h"
#include "platform/StringGrid.h"

using namespace sv;
using platform::SortOrder;
using platform::StringGrid;

namespace {

constexpr int kRows = 100'000;
constexpr double kLimitMs = 200;

void FillView(StringGrid& sg) {
    std::mt19937 rng(11);
    platform::GridUpdate update(sg);
    sg.setRowCount(kRows + 1);
    for (int row = 1; row <= kRows; ++row) {
        std::string artist = "Artist number " + std::to_string(rng() % 3000);
        if (rng() % 4 == 0)
            artist[0] = 'a';
        sg.setCell(ccArtist, row, artist);
        sg.setCell(ccTitle, row, "Song " + std::to_string(row));
        sg.setCell(ccBitrate, row, std::to_string(128 + rng() % 193));
        sg.setCell(ccDuration, row, std::to_string(rng() % 90) + ":" + std::to_string(10 + rng() % 50));
        sg.setCell(ccFileName, row, "Song " + std::to_string(row) + ".mp3");
        sg.setCell(ccFilePath, row, "/home/user/Music/Album " + std::to_string(row / 12) + "/");
        sg.setCell(ccFileSize, row,
                   std::to_string(1 + rng() % 15) + "." + std::to_string(10 + rng() % 90) + " MB");
    }
}

bool Report(const char* what, double ms) {
    const bool within = ms < kLimitMs;
    std::printf("%-34s %8.1f ms%s\n", what, ms, within ? "" : "  OVER THE LIMIT");
    return within;
}

bool Sort(StringGrid& sg, int column, SortOrder order, const char* what) {
    return Report(what, Millis([&] { sg.reorderRows(CatalogSortOrder(sg, column, order)); }));
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    StringGrid sg(CatalogFileColumnCount, 2);
    FillView(sg);
    bool within = Sort(sg, ccDuration, SortOrder::Ascending, "sort by Duration");
    within = Sort(sg, ccDuration, SortOrder::Descending, "sort by Duration, descending") && within;
    within = Sort(sg, ccArtist, SortOrder::Ascending, "sort by Artist") && within;
    // For comparison: a column of all different texts collates every one of them.
    Sort(sg, ccTitle, SortOrder::Ascending, "sort by Title (every text its own)");

    std::vector<int> rows(kRows);
    std::iota(rows.begin(), rows.end(), 1);
    std::string text;
    within = Report("totals of 100,000 selected rows",
                    Millis([&] { text = SelectionTotalsText(sg, rows, {}, '.'); })) &&
             within;
    std::printf("  %s\n", text.c_str());
    return within ? 0 : 1;
}

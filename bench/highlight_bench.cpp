// Colour highlighting of a 100,000-row catalog view: colouring every row by its
// file type and taking the colours away again. Each pass should stay under 200 ms.
#include <chrono>
#include <cstdio>
#include <string>

#include "Timing.h"
#include "catalog/CatalogColumn.h"
#include "catalog/ColorHighlighting.h"
#include "platform/StringGrid.h"

using namespace sv;
using platform::StringGrid;

namespace {

constexpr int kRows = 100'000;
constexpr double kLimitMs = 200;
constexpr const char* kExtensions[] = {".mp3", ".OGG", ".flac", ".wma", ".ape", ".m4a", ".wv", ""};

// The limit is exclusive and tested on the unrounded time: 199.96 ms prints as 200.0 but still
// counts as ok.
bool Report(const char* what, double ms) {
    const bool within = ms < kLimitMs;
    std::printf("%-28s %8.1f ms %s\n", what, ms, within ? "ok" : "TOO SLOW");
    return within;
}

}  // namespace

int main() {
    StringGrid sg(CatalogMasterColumnCount, 2);
    {
        platform::GridUpdate update(sg);
        sg.setRowCount(kRows + 1);
        // Row 0 is not filled, hence kRows + 1 rows. row % 8 deals the extensions out in turn: row
        // 1 gets .OGG, row 7 none, row 8 .mp3.
        for (int row = 1; row <= kRows; ++row)
            sg.setCell(ccFileName, row, "Song " + std::to_string(row) + kExtensions[row % 8]);
    }
    HighlightColors colors{};
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = static_cast<platform::GridColor>(0x101010 * i);
    int lastPercent = 0;
    const auto progress = [&](int percent) { lastPercent = percent; };

    std::printf("%d rows; limit %.0f ms per pass\n", kRows, kLimitMs);
    // Stays open until main returns, so ending this update falls outside the three timings.
    platform::GridUpdate update(sg);
    bool within = Report("colour every row", Millis([&] { ColorCatalogRows(sg, true, colors, progress); }));
    // &= does not short-circuit: after a slow pass the remaining ones still run and report.
    within &=
        Report("colour again, with changes", Millis([&] { ColorCatalogRows(sg, true, colors, progress); }));
    within &= Report("take the colours away", Millis([&] { ColorCatalogRows(sg, false, colors); }));
    // The last pass gets no callback, so lastPercent comes from the colouring passes.
    return within && lastPercent >= 97 ? 0 : 1;
}

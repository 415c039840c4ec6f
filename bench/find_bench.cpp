// Find over a 100,000-row catalog, every field, no match, without regard to
// case and as whole words; the goal is under 300 ms.
#include <chrono>
#include <cstdio>
#include <string>

#include "catalog/CatalogColumn.h"
#include "exchange/FindSearch.h"

using namespace sv;

// Builds one catalog, then times three searches over it. The text sought occurs in no cell, so no
// search can end a cell early on a hit.
int main() {
    constexpr int kRows = 100'000;
    // Row 0 is the header row and stays empty here; the data fills rows 1 to kRows.
    platform::StringGrid catalog(CatalogMasterColumnCount, kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        const std::string n = std::to_string(r);
        // Every tenth artist is Cyrillic, 10,000 rows in all, so ignoring case also has to cope
        // with letters outside ASCII.
        catalog.setCell(ccArtist, r, r % 10 == 0 ? "Кино " + n : "Mara Lindqvist " + n);
        catalog.setCell(ccTitle, r, "Song number " + n + " (Live Version)");
        catalog.setCell(ccAlbum, r, "Album " + std::to_string(r % 5000));
        catalog.setCell(ccComment, r, "Ripped from the original vinyl");
        catalog.setCell(ccLyrics, r, r % 7 == 0 ? "First line of the song\r\nSecond line, a longer one" : "");
        catalog.setCell(ccFileName, r, "Song number " + n + ".mp3");
        catalog.setCell(ccFilePath, r, "/home/user/Music/");
    }
    // Neither option, then each one alone; the two together are not timed.
    for (const FindOptions options :
         {FindOptions{false, false}, FindOptions{true, false}, FindOptions{false, true}}) {
        // Made before the clock starts, so building the result grid is not counted.
        platform::StringGrid results(FindResultColumnCount, 2);
        const auto start = std::chrono::steady_clock::now();
        FindRun run(results, "Nowhere To Be Found", options, catalog.rowCount());
        for (const FindField& field : FindFields) run.SearchColumn(catalog, field.column, field.checkBox);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("find, whole word %d, match case %d: %7.1f ms, %d found\n", options.wholeWord,
                    options.matchCase, ms, run.Found());
    }
    return 0;
}

// The explorer's views of a 100,000-row catalog: a folder that holds 20,000
// rows itself, its parent with a thousand sub-folders, and the root. Each view
// should be built in under 100 ms.
#include <chrono>
#include <cstdio>
#include <string>

#include "Timing.h"
#include "catalog/CatalogColumn.h"
#include "catalog/Explorer.h"
#include "platform/StringGrid.h"

using namespace sv;
using platform::StringGrid;

namespace {

constexpr int kRows = 100'000;
constexpr int kBigFolderRows = 20'000;
constexpr int kAlbumsPerArtist = 1'000;
constexpr double kLimitMs = 100;
constexpr char kMusic[] = "/home/user/Music/";
constexpr char kBigFolder[] = "/home/user/Music/Everything/";

// Rows as a scan leaves them: one big folder of loose files, then albums of
// twelve files under a thousand artist folders.
void FillCatalog(StringGrid& sg) {
    platform::GridUpdate update(sg);
    sg.setRowCount(kRows + 1);
    for (int row = 1; row <= kRows; ++row) {
        const std::string name = "Song " + std::to_string(row) + (row % 3 == 0 ? ".ogg" : ".mp3");
        sg.setCell(ccFileName, row, name);
        if (row <= kBigFolderRows) {
            sg.setCell(ccFilePath, row, kBigFolder);
        } else {
            const int album = row / 12;
            sg.setCell(ccFilePath, row,
                       std::string(kMusic) + "Artist " + std::to_string(album % kAlbumsPerArtist) +
                           "/Album " + std::to_string(album) + "/");
        }
    }
}

bool Report(const char* what, double ms, size_t items) {
    const bool within = ms < kLimitMs;
    std::printf("%-32s %8.1f ms  %7zu items%s\n", what, ms, items, within ? "" : "  OVER THE LIMIT");
    return within;
}

}  // namespace

int main() {
    StringGrid sg(CatalogMasterColumnCount, 2);
    FillCatalog(sg);
    bool within = true;

    std::vector<ExplorerItem> items;
    double ms = Millis([&] { items = ListExplorerFolder(sg, kBigFolder); });
    within &= Report("folder of 20,000 files", ms, items.size());

    ms = Millis([&] { items = ListExplorerFolder(sg, kMusic); });
    within &= Report("folder of 1,001 sub-folders", ms, items.size());

    std::optional<ExplorerRootView> root;
    ms = Millis([&] { root = BuildExplorerRoot(sg); });
    within &= Report("root of 100,000 rows", ms, root ? root->items.size() : 0);

    // The rows of the big folder as a command takes them from the selection.
    std::vector<int> rows;
    ms = Millis([&] {
        rows = ExplorerSelectionRows(sg, kMusic, {{ExplorerItemKind::Folder, "Everything"}});
    });
    within &= Report("rows of the 20,000-file folder", ms, rows.size());
    return within ? 0 : 1;
}

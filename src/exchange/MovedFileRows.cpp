/*
 * Rewrites the path and name cells of catalog rows whose file was moved, by looking each row's
 * full path up in a map from old to new locations, and returns how many rows changed.
 */
#include "exchange/MovedFileRows.h"

#include <filesystem>
#include <string>
#include <unordered_map>

#include "catalog/CatalogColumn.h"
#include "platform/Paths.h"
#include "platform/StringGrid.h"

namespace sv {

int FollowMovedFiles(platform::StringGrid& grid, const std::vector<CopyMoveItem>& items) {
    // The values point into items, which outlives the map.
    std::unordered_map<std::string, const std::string*> targets;
    for (const CopyMoveItem& item : items)
        if (item.outcome == CopyMoveOutcome::Moved)
            targets.emplace(item.source, &item.target);
    if (targets.empty())
        return 0;
    int changed = 0;
    platform::GridUpdate update(grid);
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (grid.cellView(ccFileName, row).empty())
            continue;
        // Sources are keyed as given, so only those already in normal form match: a cell path
        // /music/a/../b.mp3 is looked up as /music/b.mp3.
        const std::string path =
            std::filesystem::path(grid.cell(ccFilePath, row) + grid.cell(ccFileName, row))
                .lexically_normal()
                .string();
        const auto found = targets.find(path);
        if (found == targets.end())
            continue;
        grid.setCell(ccFilePath, row, platform::extractFilePath(*found->second));
        grid.setCell(ccFileName, row, platform::extractFileName(*found->second));
        ++changed;
    }
    return changed;
}

}  // namespace sv

#pragma once
// The artist of a catalog file's first row, read as the program reads the file.
#include <string>

#include "catalog/CatalogColumn.h"
#include "catalog/GridTextFile.h"
#include "platform/StringGrid.h"

namespace sv::test {

inline std::string ArtistIn(const std::string& catalog) {
    platform::StringGrid grid(CatalogFileColumnCount, 2);
    LoadGridTextFile(grid, catalog);
    return grid.cell(ccArtist, 1);
}

}  // namespace sv::test

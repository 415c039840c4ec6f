#pragma once
// Opening a catalog file, as Open, the recent list, a dropped file and the
// start-up catalog do, without the questions the main window asks around it.
//
// A catalog cut short (copied from a full disk, an interrupted download) is
// damaged: its whole rows are loaded and the rows it lacks are reported, so
// that the catalog can be kept under a new name and never saved over the file.
// A file ends with a line end and holds a line for every row (the writer
// writes an empty cell for a blank row); the one blank row of an empty catalog
// may lack its line, as older writers left it, and so may its column titles.
#include <optional>
#include <string>
#include <string_view>

#include "catalog/CatalogFile.h"

namespace sv {

// Grid rows, inclusive; `first` is at least 1.
struct MissingCatalogRows {
    int first = 1;
    int last = 1;
};

struct CatalogLoad {
    int fileColumns = 0;
    // The older layout was brought to the present one in the grid only.
    bool layoutUpgraded = false;
    // Set when the file was cut short; the grid then holds the whole rows.
    std::optional<MissingCatalogRows> missing;
};

// The rows a read found missing: after the last row read, and that row too,
// as the cut may have taken its last cells.
std::optional<MissingCatalogRows> FindMissingCatalogRows(const GridTextRead& read);

// Reads the catalog into `sg`, drops the rows of a cut file that are not
// whole, brings an older layout to the present one and hides the catalog data columns. Throws GridTextError
// when the file cannot be read or is no catalog. A master given holds the view's catalog columns afterwards,
// as CopyCatalogToMaster leaves them.
CatalogLoad LoadCatalogFile(StringGrid& sg, const std::string& path, StringGrid* master = nullptr);

// What the user is told about a cut catalog.
std::string DamagedCatalogMessage(const std::string& path, const MissingCatalogRows& missing);

}  // namespace sv

#pragma once
// Catalog files (.svl): the catalog columns ccArtist to ccChanged in the grid
// text format, row 0 holding the headers, the scanned folder and the
// sub-folder mark. Files of an older layout lack the columns added since
// (catalog/CatalogColumnRows).
#include <string>
#include <string_view>

#include "catalog/GridTextFile.h"
#include "platform/StringGrid.h"

namespace sv {

using platform::StringGrid;

inline constexpr char CatalogFileExtension[] = ".svl";
inline constexpr char AutosaveCatalogName[] = "main.svl";
// In the data folder: the unsaved catalog of a run that ended with no one to ask.
inline constexpr char RecoveryCatalogName[] = "recovery.svl";

struct CatalogRead {
    int fileColumns = 0;  // the column count of the file's header line
    GridTextRead text;
};

// Reads a catalog file into the view as it streams in: every column shown,
// the rows emptied, then the file's cells. Throws GridTextError, naming the
// file, when it cannot be read or is no catalog (the grid may be emptied).
//
// A master grid given is emptied with the view, so that it does not keep the
// old catalog's rows alive beside the new ones, and takes each row's catalog
// columns as the row is read: the copy CopyCatalogToMaster makes, without a
// second pass over a large catalog. Rows the read does not leave as the file
// gave them (see LoadCatalogFile) are the caller's to copy.
CatalogRead ReadCatalogFile(StringGrid& sg, const std::string& path, StringGrid* master = nullptr);

// Brings a grid read from a file of `fileColumns` columns to the present
// layout: each column added since the file's layout empty at its place, titled
// in the current language; a file of no known layout also gets its missing
// columns and loses the extra ones. Returns whether the layout changed (the
// file is then out of date).
bool UpgradeCatalogColumns(StringGrid& sg, int fileColumns);

// The columns a file stores past the user columns (file date, changed mark) are never shown.
void HideCatalogDataColumns(StringGrid& sg);

// An empty, unnamed catalog: one empty data row, the header texts kept.
void ResetToEmptyCatalog(StringGrid& sg);

// The view of an unfiltered catalog, prepared by UnhideCatalogColumns.
void WriteCatalogView(const StringGrid& sg, const std::string& path);
// A filtered view holds a subset: the master is written, with the view's
// column widths and without its master-row column.
void WriteCatalogMaster(const StringGrid& sg, StringGrid& sgtmp, const std::string& path);

}  // namespace sv

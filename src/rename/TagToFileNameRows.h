#pragma once
// The rows of Tag to File Name: each file's folder, name, status and catalog
// row in the names grid, and its tags and properties in the tag grid, filled
// from the catalog or read from the file.
#include <array>
#include <string>
#include <vector>

#include "catalog/CellTexts.h"
#include "platform/StringGrid.h"
#include "rename/FileNamePattern.h"

namespace sv {

// Which tags the window reads from the files it lists; with neither, a listing
// from the catalog takes the catalog's cells, and a file added from disk is read whole.
struct TagReadOptions {
    bool id3v1 = false;
    bool id3v2 = false;
    bool any() const { return id3v1 || id3v2; }
};

// One file as a worker hands it to the window.
struct TagFNameRow {
    std::string folder;
    std::string name;
    std::string catalogRow;
    bool missing = false;  // listed for reading but not on disk: "File Not Found", no tags
    std::array<std::string, PatternFieldCount> fields{};
};

// The names grid and the tag grid as the window makes them (header texts included).
void SetupTagFNameGrids(platform::StringGrid& names, platform::StringGrid& tags);

// The file of catalog view row `catalogRow`, with the catalog's tag and property cells.
TagFNameRow TagFNameRowFromCatalog(const platform::StringGrid& view, int catalogRow);
// Reads the file at `path` into the fields: ID3v1 only, ID3v2 only (of an MP3
// file; other files are read whole), or whole. False when the file does not exist.
bool ReadTagFNameFields(const std::string& path, TagReadOptions options, TagFNameRow& row,
                        const CellFormat& format);

void PutTagFNameRow(platform::StringGrid& names, platform::StringGrid& tags, int row,
                    const TagFNameRow& file);

// The full paths `grid` lists (folder cell and name cell), in row order; empty rows are left out.
std::vector<std::string> ListedPaths(const platform::StringGrid& grid, int folderColumn, int nameColumn);
// The full paths listed (folder and old name), in row order.
std::vector<std::string> ListedTagFNamePaths(const platform::StringGrid& names);
// Row 1 when nothing is listed, else the row after the last one.
int FirstNewTagFNameRow(const platform::StringGrid& names);

// Both grids with one empty data row.
void EmptyTagFNameGrids(platform::StringGrid& names, platform::StringGrid& tags);

}  // namespace sv

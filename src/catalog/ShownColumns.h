#pragma once
// The column chooser's record of which catalog columns are shown: entry i
// stands for catalog column i, ccArtist to ccFileSize.
#include <vector>

#include "catalog/CatalogColumn.h"
#include "platform/StringGrid.h"

namespace sv {

// Which of the chooser's columns the grid shows now.
std::vector<bool> ShownCatalogColumns(const platform::StringGrid& sg);

// Shows and hides by real column index, whatever was hidden before.
void ApplyColumnChoice(platform::StringGrid& sg, const std::vector<bool>& shown);

}  // namespace sv

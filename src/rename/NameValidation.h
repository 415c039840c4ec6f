#pragma once
// The checks a proposed file name passes before anything happens on disk.
#include <string>
#include <string_view>

#include "platform/StringGrid.h"
#include "rename/RenameStatus.h"

namespace sv {

class FolderListings;

// The most bytes one name may take on the file systems the program writes to.
inline constexpr size_t MaxFileNameBytes = 255;

// The checks of the name text alone, None when it passes: characters no name
// may hold (the eight reserved ones, NUL, invalid UTF-8), then the length in
// bytes, then a name part before the extension.
RenameStatus CheckNameText(std::string_view name);

// Checks rows first to end - 1 of the names grid and writes their status codes
// and texts. Every folder is listed once for the whole run.
void ValidateNewNames(platform::StringGrid& names, int first, int end);

// The check of a New File Name the user typed into `row`; nothing (None) when
// the row is "File Not Found" or its name did not change from `nameBeforeEdit`.
RenameStatus CheckHandEditedName(const platform::StringGrid& names, int row, std::string_view nameBeforeEdit);

}  // namespace sv

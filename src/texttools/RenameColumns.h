#pragma once
// The columns of Tag to File Name's names grid, which the text tools edit too.
namespace sv {

// The folder ends with its delimiter.
enum RenameColumn : int {
    rcFilePath = 0,
    rcNewName,
    rcOldName,
    rcStatus,
    rcCatalogRow,  // hidden: the catalog row the file came from, or "-1" / empty
};
inline constexpr int RenameColumnCount = rcCatalogRow + 1;

}  // namespace sv

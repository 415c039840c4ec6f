#pragma once
// Writing an exported file: an existing file the user may not write is
// refused, never replaced; otherwise the file is replaced in one piece.
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// Throws platform::FileError on failure; nothing is left half-written.
void WriteExportFile(const std::string& path, std::string_view bytes);
// Throws platform::FileError when `path` names a file the user may not write.
void RefuseReadOnlyExport(const std::string& path);

// Grid rows as a message names them: "row 3", "rows 3, 7 and 12"; past ten
// rows, "and N more".
std::string NamedRows(const std::vector<int>& rows);

}  // namespace sv

#pragma once
// Writing an exported file: an existing file the user may not write is
// refused, never replaced; otherwise the file is replaced in one piece.
#include <string>
#include <string_view>

namespace sv {

// Throws platform::FileError on failure; nothing is left half-written.
void WriteExportFile(const std::string& path, std::string_view bytes);
// Throws platform::FileError when `path` names a file the user may not write.
void RefuseReadOnlyExport(const std::string& path);

}  // namespace sv

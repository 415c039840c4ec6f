#pragma once
// The desktop's default application for a MIME type, as the freedesktop
// lists name it (mimeapps.list, defaults.list, mimeinfo.cache), and the
// program its desktop file starts.
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// `configDirs` and `dataDirs` most important first (the XDG home folder, then
// the system folders). The program as its desktop entry's Exec names it (a
// name looked up on PATH or a full path); empty when no entry is found.
std::string DefaultApplicationProgram(std::string_view mimeType, const std::vector<std::string>& configDirs,
                                      const std::vector<std::string>& dataDirs);

// The program of a desktop entry's Exec line; empty when it has none.
std::string DesktopExecProgram(std::string_view desktopEntry);

}  // namespace sv

#pragma once
// File name and folder helpers. Folder texts end with the path delimiter, so a
// folder and a file name join by plain concatenation.
#include <string>
#include <string_view>

namespace sv::platform {

inline constexpr char PathDelim = '/';

std::string includeTrailingPathDelimiter(std::string_view path);
// The root "/" keeps its delimiter: without it, it would name the current folder.
std::string excludeTrailingPathDelimiter(std::string_view path);

// Where the file name starts: after the last delimiter, else at 0. The two
// parts are extractFilePath and extractFileName, without copies.
size_t fileNameStart(std::string_view path);
// The part after the last delimiter.
std::string extractFileName(std::string_view path);
// Everything up to and including the last delimiter; empty without one.
std::string extractFilePath(std::string_view path);
// From the last '.' of the file name on, dot included; empty without a dot.
std::string extractFileExt(std::string_view path);

bool isAbsolutePath(std::string_view path);

// XDG base folders, without a trailing delimiter: $XDG_CONFIG_HOME or
// ~/.config, $XDG_DATA_HOME or ~/.local/share, $XDG_STATE_HOME or
// ~/.local/state. A relative or empty variable is
// ignored, as the XDG rules say. Throws std::runtime_error when no home folder
// is known.
std::string xdgConfigHome();
std::string xdgDataHome();
std::string xdgStateHome();

// The program's own folders below those, with a trailing delimiter.
std::string programConfigFolder();
std::string programDataFolder();
std::string programStateFolder();

// The folder of the running executable, with a trailing delimiter.
std::string executableFolder();

}  // namespace sv::platform

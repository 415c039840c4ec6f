#pragma once
// Where a path written in a playlist points, and how a catalog file is written
// into a playlist. Playlists name files relative to the list ("a.mp3",
// "../Music/a.mp3") or absolutely ("/home/u/Music/a.mp3"). Paths of lists made
// on Windows ("X:\Music\a.mp3", "\Music\a.mp3") are kept as they stand: they
// name no file here and count as missing.
#include <string>
#include <string_view>

namespace sv {

// The full path of the entry `written` in the playlist at `playlistPath`.
std::string ResolvePlaylistPath(std::string_view written, std::string_view playlistPath);

// The path line of a catalog file in an M3U list: the bare file name when the
// file lies in the list's folder, else the full path.
std::string M3UPathLine(std::string_view folder, std::string_view fileName, std::string_view playlistPath);

}  // namespace sv

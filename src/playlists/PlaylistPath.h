#pragma once
// Where a path written in a playlist points, and how a file's path is written
// into one. Playlists name files relative to the list ("a.mp3",
// "../Music/a.mp3", or with backslashes as lists made on Windows write them:
// "..\Music\a.mp3"), absolutely ("/home/u/Music/a.mp3") or as file URLs
// ("file:///home/u/a%20b.mp3"). Windows paths ("X:\Music\a.mp3",
// "\Music\a.mp3") and other URLs are kept as they stand: they name no file
// here and count as missing.
#include <cstddef>
#include <string>
#include <string_view>

namespace sv {

// No system names a file by a longer path (Linux takes 4,096 bytes, Windows
// 32,767 characters; a file URL spells each byte in three): a longer text
// names no file, and copying it would cost the list's line over again.
inline constexpr std::size_t MaxWrittenPathBytes = std::size_t{128} << 10;

// The full path of the entry `written` in the playlist at `playlistPath`;
// empty for a path that holds a NUL or is longer than MaxWrittenPathBytes,
// which names no file.
std::string ResolvePlaylistPath(std::string_view written, std::string_view playlistPath);

// "file://" and the full path, every byte but letters, digits and "/-._~"
// percent-encoded: it names the file whatever bytes its name holds.
std::string FileUrl(std::string_view path);

// A full path as a list line can carry it: the path itself, or a file URL
// when the path would not come back unchanged from a line (a line break or
// other control character, a backslash, blanks at either end, bytes that are
// not UTF-8). A path that is not absolute here is written as text.
std::string PlaylistPathText(std::string_view path);

// The path line of a file in an M3U list: the bare file name when the file
// lies in the list's folder, else the full path (as PlaylistPathText writes it).
std::string M3UPathLine(std::string_view path, std::string_view playlistPath);

// Text for one line of a list: valid UTF-8 (a text that is not is read as
// Windows-1252), a line break and every other control character but the tab
// written as a blank, so no text can end its line early.
std::string PlaylistLineText(std::string_view text);

}  // namespace sv

#pragma once
// The playlist pane's own files: the program's grid text form (.svp), the
// extended M3U list and the PLS list, chosen by the file's extension. Lists
// are read whole before the playlist changes, so a bad file leaves the
// playlist as it was.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"
#include "player/Playlist.h"

namespace sv {

enum class PlaylistFileKind { Svp, M3u, Pls, Other };
PlaylistFileKind PlaylistFileKindOf(std::string_view path);

// A list whose seconds are not a number, or a grid file that cannot be read.
class PlaylistFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The entries of an M3U list: the first line is dropped, then each pair of
// lines is an info line "#EXTINF:seconds,title" and a path (relative paths
// are taken from the list's folder). An odd last line is ignored.
std::vector<PlaylistEntry> ReadM3uPlaylist(std::string_view bytes, const std::string& listPath);
// The entries of a PLS list: the first line is dropped, then File, Title and
// Length lines by position, as many as "NumberOfEntries" says and the file holds.
std::vector<PlaylistEntry> ReadPlsPlaylist(std::string_view bytes);

// A path line of a list: absolute as written, relative from the list's folder.
std::string ResolveListEntryPath(std::string_view line, const std::string& listPath);

std::string WriteM3uPlaylist(const platform::StringGrid& playlist, const std::string& listPath);
std::string WritePlsPlaylist(const platform::StringGrid& playlist);

// Replaces the playlist with the file's items, with no current item, and
// renumbers; another extension reads nothing but still clears the current
// item. Throws PlaylistFileError or platform::FileError with the playlist
// untouched.
void OpenPlaylistFile(platform::StringGrid& playlist, const std::string& path,
                      const PlaylistHeaders& headers);
// Writes the playlist in the form of the extension; false (nothing written)
// for another one. Throws platform::FileError.
bool SavePlaylistFile(const platform::StringGrid& playlist, const std::string& path);

// The playlist kept between runs: an empty playlist deletes the file.
void StoreKeptPlaylist(const platform::StringGrid& playlist, const std::string& path);
// Loads the kept playlist with its current item; false when there is none or
// it cannot be read (the playlist is then left as it was).
bool LoadKeptPlaylist(platform::StringGrid& playlist, const std::string& path,
                      const PlaylistHeaders& headers);

}  // namespace sv

#pragma once
// The playlist pane's own files: the program's grid text form (.svp), the
// extended M3U list and the PLS list, chosen by the file's extension
// (player/PlaylistPaneKinds). A list
// is read through once before the playlist changes, so a bad file (a length
// that is not a number among them) leaves the playlist as it was; it is
// never held whole.
#include <stdexcept>
#include <string>
#include <vector>

#include "jobs/ReadProgress.h"
#include "platform/StringGrid.h"
#include "player/Playlist.h"
#include "player/PlaylistPaneKinds.h"
#include "playlists/PlaylistReadWrite.h"

namespace sv {

// A list whose seconds are not a number, or a grid file that cannot be read.
class PlaylistFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// M3U and PLS lists go through the program's one playlist reader and writer;
// these map their entries to the playlist's rows and back. An entry without a title shows its
// file name; an unknown length stays empty.
PaneEntry PaneEntryOf(const PlaylistEntry& entry);
// The rows that name a file, in order; an empty length is an unknown one.
std::vector<PlaylistEntry> PlaylistEntriesOf(const platform::StringGrid& playlist);

// Replaces the playlist with the file's items, with no current item, and
// renumbers; another extension reads nothing but still clears the current
// item. Throws PlaylistFileError or platform::FileError with the playlist
// untouched, and so does a `step` that stops the reading (ImportStopped):
// an M3U or PLS list goes into the playlist only once it was read whole.
void OpenPlaylistFile(platform::StringGrid& playlist, const std::string& path, const PlaylistHeaders& headers,
                      const ReadStep& step = {});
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

#pragma once
// Playlist entries into catalog rows: directly from the list's own texts, or
// by reading every listed file as a scan does (the import job). Both replace
// the rows of the view from row 1 and leave one row per imported entry.
#include <optional>
#include <string>
#include <vector>

#include "catalog/CellTexts.h"
#include "playlists/PlaylistFiles.h"
#include "jobs/TimerJobBodies.h"
#include "platform/StringGrid.h"

namespace sv {

enum class PlaylistForm { M3U, Pls, Wpl };

// By the lower-cased extension: ".m3u", ".pls", ".wpl".
std::optional<PlaylistForm> PlaylistFormOfPath(const std::string& path);

std::vector<PlaylistEntry> ReadPlaylistEntries(PlaylistForm form, const std::string& playlistPath,
                                               const std::vector<std::string>& lines);

// An entry's artist and title as the import splits them: an M3U text at the
// first of " - ", "_-_", "-", " . ", ". ", "."; a PLS text at " - ".
ArtistTitle EntryArtistTitle(PlaylistForm form, std::string_view text);

// A playlist entry names a file that is there to be read.
bool PlaylistFileExists(const std::string& path);

// The entries' own texts into rows 1, 2, ...; a WPL entry, which has only its
// path, gets zero bit rate, frequency, length and size. With `existingOnly`
// entries whose file is missing leave no row. Returns the rows filled.
int FillRowsFromEntries(platform::StringGrid& sg, const std::vector<PlaylistEntry>& entries,
                        PlaylistForm form, bool existingOnly);

// The import job: every file (full paths, in list order) read into rows 1,
// 2, ...; stops after the file at hand when cancelled. Returns the rows filled.
int ImportPlaylistFiles(platform::StringGrid& sg, const std::vector<std::string>& files, bool existingOnly,
                        const CellFormat& format, TimerJobView& view);

}  // namespace sv

#pragma once
// Playlist entries into catalog rows: directly from the list's own texts, or
// by reading every listed file as a scan does (the import job). Both replace
// the rows of the view from row 1 and leave one row per imported entry. The
// list is read as it streams in, entry by entry, straight into the rows.
#include <cstddef>
#include <string>
#include <string_view>

#include "catalog/CellTexts.h"
#include "jobs/TimerJobBodies.h"
#include "platform/StringGrid.h"
#include "playlists/PlaylistFiles.h"

namespace sv {

// An entry's artist and title as the import splits them: an M3U text at the
// first of " - ", "_-_", "-", " . ", ". ", "."; a PLS text at " - ".
ArtistTitle EntryArtistTitle(PlaylistForm form, std::string_view text);

// A playlist entry names a file that is there to be read.
bool PlaylistFileExists(const std::string& path);

// The entries of the list file, counted without keeping them: before the
// catalog changes, so that a list that names no file changes nothing.
std::size_t CountPlaylistEntries(PlaylistForm form, const ByteSource& list, const std::string& playlistPath);

// The list's entries with their own texts into rows 1, 2, ...; a WPL entry,
// which has only its path, gets zero bit rate, frequency, length and size.
// With `existingOnly` entries whose file is missing leave no row. Returns the
// rows filled. Throws platform::FileError when the list cannot be read.
int FillRowsFromPlaylist(platform::StringGrid& sg, PlaylistForm form, const ByteSource& list,
                         const std::string& playlistPath, bool existingOnly);

// The import job: every listed file, in list order, read into rows 1, 2,
// ...; `count` entries move the progress; stops after the file at hand when
// cancelled. Returns the rows filled.
int ImportPlaylistFiles(platform::StringGrid& sg, PlaylistForm form, const ByteSource& list,
                        const std::string& playlistPath, std::size_t count, bool existingOnly,
                        const CellFormat& format, TimerJobView& view);

}  // namespace sv

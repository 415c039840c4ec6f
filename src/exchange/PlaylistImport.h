#pragma once
// Playlist entries into catalog rows: directly from the list's own texts, or
// by reading every listed file as a scan does (the import job). Both replace
// the rows of a grid from row 1 and leave one row per imported entry. The
// list is read as it streams in, entry by entry, straight into the rows.
#include <cstddef>
#include <string>
#include <string_view>

#include "catalog/CellTexts.h"
#include "jobs/ReadProgress.h"
#include "platform/StringGrid.h"
#include "playlists/PlaylistReadWrite.h"

namespace sv {

// An entry's artist and title as the import splits them: an M3U text at the
// first of " - ", "_-_", "-", " . ", ". ", "."; a PLS text at " - ".
ArtistTitle EntryArtistTitle(PlaylistKind form, std::string_view text);

// A playlist entry names a file that is there to be read.
bool PlaylistFileExists(const std::string& path);

// What an import took from a list: the rows it filled, and the entries the
// list names (none: the list names no file, and the catalog should stay).
struct PlaylistRows {
    int filled = 0;
    std::size_t named = 0;
};

// The list's entries with their own texts into rows 1, 2, ...; a WPL entry,
// which has only its path, gets zero bit rate, frequency, length and size.
// With `existingOnly` entries whose file is missing leave no row. Throws
// platform::FileError when the list cannot be read. `step` hears of each
// entry and piece of the list read.
PlaylistRows FillRowsFromPlaylist(platform::StringGrid& sg, PlaylistKind form, const ByteSource& list,
                                  const std::string& playlistPath, bool existingOnly,
                                  const ReadStep& step = {});

// The import job: every listed file, in list order, read into rows 1, 2, ...
// as a scan reads it. `step` hears of each entry and piece of the list read.
PlaylistRows ImportPlaylistFiles(platform::StringGrid& sg, PlaylistKind form, const ByteSource& list,
                                 const std::string& playlistPath, bool existingOnly, const CellFormat& format,
                                 const ReadStep& step);

}  // namespace sv

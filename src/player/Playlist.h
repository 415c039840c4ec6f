#pragma once
// The playlist grid's shared routines: the current item, numbering, the empty
// form, adding files and catalog rows, removing and moving rows, and the
// totals of the selection. Every writer of the playlist goes through these.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"
#include "player/PlaylistColumn.h"

namespace sv {

// The current item; NoPlaylistItem when the header cell holds no number.
int CurrentPlaylistItem(const platform::StringGrid& playlist);
// A number below 1 makes the header cell empty (no current item).
void SetCurrentPlaylistItem(platform::StringGrid& playlist, int item);

// Two rows and an empty first row: the header and nothing else.
bool IsPlaylistEmpty(const platform::StringGrid& playlist, PlaylistColumn tested = plcFileName);

struct PlaylistHeaders {
    std::string title = "Artist - Title";
    std::string length = "Length";
};

// The empty form: header and one empty row, no current item, row 1 selected.
void ClearPlaylist(platform::StringGrid& playlist, const PlaylistHeaders& headers);

// Drops rows whose title and length are both empty, numbers the others
// "1.", "2.", ..., colours the current item's row and sizes the number column.
// Nothing left gives the empty form.
void RenumberPlaylist(platform::StringGrid& playlist, const PlaylistHeaders& headers);

// "h:mm:ss" (3725 gives 1:02:05).
std::string SecondsToHMS(int64_t seconds);
// A length cell "m:ss" in seconds; a text that is no stored duration counts 0.
int64_t PlaylistLengthSeconds(std::string_view length);

// The six types the built-in player is offered: mp3, wav, wma, mpc, ac3, ape.
bool IsPlayableFile(std::string_view name);
// Sets FileTypeEnabled to exactly those types (left so afterwards).
void SelectPlayableScanFormats();
// Appends the playable files of `folders` and of every folder below them,
// folder by folder in sorted order, with SelectPlayableScanFormats. Returns the
// number of folders and files passed over because their paths are too long.
int FindPlayableFilesBelow(const std::vector<std::string>& folders, std::vector<std::string>& files);

// The file name without its extension (from the last '.' on); empty without a dot.
std::string NameWithoutExtension(std::string_view path);

struct PaneEntry {
    std::string title;
    std::string length;
    std::string path;
};

// Title and length of one existing file from its tags: "Artist - Title", or the
// file name without extension when both are empty.
PaneEntry ReadPlaylistEntry(const std::string& path);

// Appends the files (reusing the empty row of an empty playlist) and
// renumbers. A file that does not exist gets no row and is told to
// `missingFile`.
void AddFilesToPlaylist(platform::StringGrid& playlist, const std::vector<std::string>& files,
                        const PlaylistHeaders& headers,
                        const std::function<void(const std::string&)>& missingFile);

// Appends the given catalog rows of `catalog`; with `playableOnly` rows whose
// file is not playable are skipped. Returns the first row written.
int AddCatalogRowsToPlaylist(platform::StringGrid& playlist, const platform::StringGrid& catalog,
                             const std::vector<int>& catalogRows, bool playableOnly,
                             const PlaylistHeaders& headers);

// Removes these rows and no other; the current item follows its row or
// becomes none when it was removed. Removing every item gives the empty form.
void RemovePlaylistRows(platform::StringGrid& playlist, std::vector<int> rows,
                        const PlaylistHeaders& headers);

// Moves these rows, in their order and however far apart, so that they stand
// together before row `before` (counted before the move; rowCount() moves
// them to the end); the rows between them stay where they were among the
// others. The current item moves with its row. The moved rows end selected;
// returns the first of them (0 when none was given).
int MovePlaylistRows(platform::StringGrid& playlist, std::vector<int> rows, int before,
                     const PlaylistHeaders& headers);

struct PlaylistTotals {
    int selected = 0;
    int items = 0;
    int64_t selectedSeconds = 0;
    int64_t totalSeconds = 0;
};
PlaylistTotals PlaylistSelectionTotals(const platform::StringGrid& playlist);

// The top row for showing row `item` in a view of `visibleRows` rows whose
// top row is `topRow`; unchanged when the row is already in view.
int PlaylistScrollTop(int item, int topRow, int visibleRows, int rowCount);

}  // namespace sv

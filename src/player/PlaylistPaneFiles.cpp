/*
 * Moves the playlist grid to and from disk, with the file kind taken from the path's extension.
 * Both readers fill a separate grid first and touch the visible playlist after the reading has
 * succeeded, so an exception while reading leaves it as it was. Opening then restores the
 * selection, clears the current item and renumbers, in that order. M3U and PLS go through
 * PlaylistEntry values in both directions, while the grid form stores the cells themselves.
 */
#include "player/PlaylistPaneFiles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

#include "catalog/GridTextFile.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/records/FileTags.h"
#include "platform/Duration.h"
#include "platform/KeptSelection.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"

namespace sv {

using platform::StringGrid;

namespace {

// An M3U or PLS list, read twice as it streams in: once to find a length that
// is not a number, which refuses the list with the playlist untouched, then
// into rows aside, which take the playlist's place once the list was read.
void ReadListInto(StringGrid& playlist, PlaylistFileKind kind, const std::string& path,
                  const PlaylistHeaders& headers, const ReadStep& step) {
    const PlaylistKind form = kind == PlaylistFileKind::M3u ? PlaylistKind::M3U : PlaylistKind::Pls;
    const PlaylistFileSource list(path);
    try {
        // The first of two passes over the file: PassSteps is given pass 0 of 2 here and pass 1 of
        // 2 below, so one `step` serves both. The entries are dropped, because this pass is run
        // for the strict length check alone.
        const CountedSource checked(list, PassSteps(step, 0, 2), PlaylistReadPasses(form));
        ReadPlaylist(form, checked, path, LengthRule::Strict, [&](PlaylistEntry&) {
            checked.step();
            return true;
        });
    } catch (const PlaylistLengthError& error) {
        // Callers see one exception type for a bad list, whichever reader found the fault.
        throw PlaylistFileError(error.what());
    }
    StringGrid rows(playlist.colCount(), 2);
    ClearPlaylist(rows, headers);
    const CountedSource filled(list, PassSteps(step, 1, 2), PlaylistReadPasses(form));
    // Row 0 is the header, so entries start at row 1.
    int row = 1;
    ReadPlaylist(form, filled, path, LengthRule::Lenient, [&](PlaylistEntry& entry) {
        filled.step();
        const PaneEntry pane = PaneEntryOf(entry);
        const std::array<std::string_view, PlaylistColumnCount> cells{"", pane.title, pane.length, pane.path};
        rows.setRowCells(row++, cells);
        return true;
    });
    // The playlist changes here for the first time; a `step` that throws in either pass leaves
    // before this line.
    playlist.swapRows(rows);
}

// The cells of the four playlist columns of a grid file, read aside first.
void ReadSvpInto(StringGrid& playlist, const std::string& path) {
    StringGrid scratch(PlaylistColumnCount, 2);
    try {
        // Loading into the scratch grid keeps a damaged file away from the playlist, which is
        // resized further down.
        LoadGridTextFile(scratch, path, {.multiLineCells = false});
    } catch (const GridTextError& error) {
        throw PlaylistFileError(error.what());
    }
    platform::GridUpdate update(playlist);
    // Two rows are the least the playlist keeps: the header and one row below it, which is blank
    // when there are no items.
    playlist.setRowCount(std::max(scratch.rowCount(), 2));
    for (int row = 0; row < scratch.rowCount(); ++row) {
        std::array<std::string_view, PlaylistColumnCount> cells;
        for (int col = 0; col < PlaylistColumnCount; ++col) cells[col] = scratch.cellView(col, row);
        playlist.setRowCells(row, cells);
        // The row may carry a colour from the item it showed before, which would otherwise stay
        // with the new one.
        playlist.clearRowColor(row);
    }
}

}  // namespace

PaneEntry PaneEntryOf(const PlaylistEntry& entry) {
    const std::string name = platform::extractFileName(entry.path);
    const std::string bare = NameWithoutExtension(name);
    // The title falls back in steps: the entry's own text, the file name without extension, then
    // the whole file name when nothing is left without the extension. Negative seconds mean an
    // unknown length and give an empty cell.
    return {entry.text.empty() ? (bare.empty() ? name : bare) : entry.text,
            entry.seconds < 0 ? std::string() : platform::durationText(entry.seconds), entry.path};
}

std::vector<PlaylistEntry> PlaylistEntriesOf(const StringGrid& playlist) {
    std::vector<PlaylistEntry> entries;
    for (int row = 1; row < playlist.rowCount(); ++row) {
        // This also drops the blank row of an empty playlist, which then yields no entries.
        if (playlist.cellView(plcFileName, row).empty())
            continue;
        // An empty length (the list it came from knew none) is written as unknown, not as 0:00.
        const std::string_view length = playlist.cellView(plcLength, row);
        // The clamp keeps the value inside an int, so 3000000000 seconds becomes 2147483647. A
        // negative result becomes 0, because PaneEntryOf would take a negative number for an
        // unknown length.
        const int seconds =
            length.empty()
                ? UnknownLength
                : static_cast<int>(std::clamp<int64_t>(PlaylistLengthSeconds(length), 0, INT32_MAX));
        entries.push_back({playlist.cell(plcFileName, row), playlist.cell(plcTitle, row), seconds});
    }
    return entries;
}

void OpenPlaylistFile(StringGrid& playlist, const std::string& path, const PlaylistHeaders& headers,
                      const ReadStep& step) {
    // The files picked stay picked where the list read holds them.
    const platform::KeptSelection picked(playlist, {plcFileName});
    switch (PlaylistFileKindOf(path)) {
        case PlaylistFileKind::Svp:
            ReadSvpInto(playlist, path);
            break;
        case PlaylistFileKind::M3u:
        case PlaylistFileKind::Pls:
            ReadListInto(playlist, PlaylistFileKindOf(path), path, headers, step);
            break;
        case PlaylistFileKind::Other:
            break;
    }
    // The selection is put back once the new rows are in place, since it is matched by the file
    // name column and not by row number.
    picked.restoreTo(playlist);
    // A current item from the old list would point at an unrelated row of the new one.
    SetCurrentPlaylistItem(playlist, -1);
    RenumberPlaylist(playlist, headers);
}

bool SavePlaylistFile(const StringGrid& playlist, const std::string& path) {
    switch (PlaylistFileKindOf(path)) {
        case PlaylistFileKind::Svp:
            // Hidden columns are saved too, so the file does not depend on which columns the user
            // shows.
            SaveGridTextFile(playlist, path, {.saveHiddenCells = true});
            return true;
        case PlaylistFileKind::M3u:
            platform::writeFileAtomically(path, WriteM3U(path, PlaylistEntriesOf(playlist)));
            return true;
        case PlaylistFileKind::Pls:
            platform::writeFileAtomically(path, WritePLS(PlaylistEntriesOf(playlist)));
            return true;
        case PlaylistFileKind::Other:
            return false;
    }
    return false;
}

void StoreKeptPlaylist(const StringGrid& playlist, const std::string& path) {
    // An empty playlist still has a header and one blank row, so the row count alone can't tell it
    // from a playlist with one item.
    if (playlist.rowCount() < 3 && playlist.cellView(plcFileName, 1).empty()) {
        std::error_code ignored;
        // The error code overload keeps a failed removal from throwing; a file that is already
        // absent is no error.
        std::filesystem::remove(path, ignored);
        return;
    }
    SaveGridTextFile(playlist, path, {.saveHiddenCells = true});
}

bool LoadKeptPlaylist(StringGrid& playlist, const std::string& path, const PlaylistHeaders& headers) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    try {
        // Any failure to read counts as having no kept playlist, so a damaged file does not stop
        // the caller. The current item is not reset here, unlike in OpenPlaylistFile.
        ReadSvpInto(playlist, path);
    } catch (const std::exception&) {
        return false;
    }
    RenumberPlaylist(playlist, headers);
    playlist.setSelectedRows({1});
    return true;
}

}  // namespace sv

/*
 * Keeps a playlist in a string grid: row 0 holds the headers, the items start at row 1, and the
 * header row's path cell stores the number of the current item. Adding, removing and moving rows
 * change the grid first and end in RenumberPlaylist, which drops empty rows, numbers the rest and
 * colours the current one. The current item's number must therefore be corrected before that call.
 * Other functions find playable files below folders, read a file's tags into an entry, and work
 * out totals and the scroll position.
 */
#include "player/Playlist.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <optional>

#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogColumn.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypes.h"
#include "platform/Duration.h"
#include "platform/Paths.h"

namespace sv {

using platform::StringGrid;

namespace {

constexpr int NumberWidthThreshold = 999;

// An optional sign and decimal digits: the whole text, nothing else.
std::optional<int64_t> ReadWholeInteger(std::string_view text) {
    // std::from_chars accepts a minus sign but no plus sign, so the plus is taken off first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters, as in "12a"; the error test covers text without
    // digits and numbers too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as not
    // existing, and a folder is not a regular file.
    return std::filesystem::is_regular_file(path, error);
}

// The row count at which appending starts: 1 for an empty playlist.
int AppendRow(const StringGrid& playlist, PlaylistColumn tested) {
    // A cleared playlist still has one blank row, so the first new item is written over row 1 and
    // not below it.
    return IsPlaylistEmpty(playlist, tested) ? 1 : playlist.rowCount();
}

// The data rows among `rows`, ascending, each once.
std::vector<int> PlaylistDataRows(const StringGrid& playlist, std::vector<int> rows) {
    // The header row and rows past the end are dropped. Sorting and removing duplicates is what
    // lets the callers use binary searches and compare the size with the row count.
    std::erase_if(rows, [&](int row) { return row < 1 || row >= playlist.rowCount(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// How many of `rows` (ascending) lie above `row`.
int RowsAbove(const std::vector<int>& rows, int row) {
    // For rows 2 and 5 the answer is 1 at row 5 and 2 at row 6: a row equal to `row` is not
    // counted.
    return static_cast<int>(std::lower_bound(rows.begin(), rows.end(), row) - rows.begin());
}

}  // namespace

int CurrentPlaylistItem(const StringGrid& playlist) {
    const auto value = ReadWholeInteger(playlist.cellView(plcFileName, 0));
    // Blank text, other text and numbers outside the 32-bit range all mean that there is no
    // current item; the range is tested before the value is narrowed.
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return NoPlaylistItem;
    return static_cast<int>(*value);
}

void SetCurrentPlaylistItem(StringGrid& playlist, int item) {
    // A number below 1 is stored as a blank cell, which CurrentPlaylistItem reads back as
    // NoPlaylistItem.
    playlist.setCell(plcFileName, 0, item >= 1 ? std::to_string(item) : std::string());
}

bool IsPlaylistEmpty(const StringGrid& playlist, PlaylistColumn tested) {
    // A single data row counts as empty when its `tested` cell is blank, whatever its other cells
    // hold. Two or more data rows are never taken as empty.
    return playlist.rowCount() <= 1 || (playlist.rowCount() == 2 && playlist.cellView(tested, 1).empty());
}

void ClearPlaylist(StringGrid& playlist, const PlaylistHeaders& headers) {
    platform::GridUpdate update(playlist);
    // Shrinking to the header row first drops the old items; the second call then makes the one
    // blank row that stands for an empty playlist.
    playlist.setRowCount(1);
    playlist.setRowCount(2);
    for (int col = 0; col < PlaylistColumnCount; ++col) playlist.setCell(col, 1, "");
    playlist.clearRowColor(1);
    // The blank fourth header is the cell that stores the current item, so clearing also forgets
    // that item. A caller that wants to keep it must read it before and write it back after.
    const std::array<std::string_view, PlaylistColumnCount> header{"#", headers.title, headers.length, ""};
    playlist.setRowCells(0, header);
    playlist.setSelectedRows({1});
}

void RenumberPlaylist(StringGrid& playlist, const PlaylistHeaders& headers) {
    platform::GridUpdate update(playlist);
    // Read before any change, since ClearPlaylist below blanks the cell it comes from.
    const int current = CurrentPlaylistItem(playlist);
    // Empty rows are found first and removed in runs, so a long list is not
    // shifted once per empty row.
    for (int row = playlist.rowCount() - 1; row >= 1; --row) {
        // Title and length decide whether a row is empty; its path is not looked at.
        if (!playlist.cellView(plcTitle, row).empty() || !playlist.cellView(plcLength, row).empty())
            continue;
        int first = row;
        while (first > 1 && playlist.cellView(plcTitle, first - 1).empty() &&
               playlist.cellView(plcLength, first - 1).empty())
            --first;
        // With rows 4 to 6 empty, `first` moves from 6 to 4, three rows go in one call, and the
        // loop continues at row 3. Working from the bottom up keeps the numbers of the rows still
        // to be tested valid.
        playlist.removeRows(first, row - first + 1);
        row = first;
    }
    if (playlist.rowCount() <= 1) {
        ClearPlaylist(playlist, headers);
        SetCurrentPlaylistItem(playlist, current);
        return;
    }
    for (int row = 1; row < playlist.rowCount(); ++row) {
        playlist.setCell(plcNumber, row, std::to_string(row) + ".");
        // Each row is either coloured or cleared, so a highlight left behind where the current
        // item used to be disappears.
        if (row == current)
            playlist.setRowColor(row, CurrentRowColor);
        else
            playlist.clearRowColor(row);
    }
    // The row count includes the header. At exactly 999 neither branch runs and the column keeps
    // the width it has.
    if (playlist.rowCount() < NumberWidthThreshold)
        playlist.setColumnWidth(plcNumber, NumberColumnWidth);
    else if (playlist.rowCount() > NumberWidthThreshold)
        playlist.setColumnWidth(plcNumber, WideNumberColumnWidth);
}

std::string SecondsToHMS(int64_t seconds) {
    return platform::hoursDurationText(seconds);
}

int64_t PlaylistLengthSeconds(std::string_view length) {
    // A length that cannot be read counts as zero seconds, so one bad cell does not stop a total.
    return platform::readDuration(length).value_or(0);
}

bool IsPlayableFile(std::string_view name) {
    // An extension without a row in the type table gives a null pointer, which reads as not
    // playable.
    const FileTypeRow* type = FileTypeOfExtension(LowerCaseExtension(std::string(name)));
    return type && type->playable;
}

void SelectPlayableScanFormats() {
    // Sets the flag of each listed type in a shared table, so a choice of formats made there
    // earlier is overwritten.
    for (const FileTypeRow& row : FileTypeRows())
        FileTypeEnabled[static_cast<size_t>(row.type)] = row.playable;
}

int FindPlayableFilesBelow(const std::vector<std::string>& folders, std::vector<std::string>& files) {
    int tooLongPaths = 0;
    std::vector<std::string> search;
    for (const std::string& folder : folders) {
        std::string root = platform::includeTrailingPathDelimiter(folder);
        // A root that is too long is counted once and left out, and its subfolders are not listed.
        // The result adds these to the counts returned by ListSubFolders and FindAudioFiles.
        if (IsPathTooLong(root)) {
            ++tooLongPaths;
            continue;
        }
        search.push_back(std::move(root));
        tooLongPaths += ListSubFolders(folder, search);
    }
    SortPathList(search);
    SelectPlayableScanFormats();
    return tooLongPaths + FindAudioFiles(search, files);
}

std::string NameWithoutExtension(std::string_view path) {
    const std::string name = platform::extractFileName(path);
    const size_t dot = name.rfind('.');
    // "song.live.mp3" gives "song.live": only the part from the last dot is cut. A name without a
    // dot gives an empty text.
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

PaneEntry ReadPlaylistEntry(const std::string& path) {
    StructTags tags;
    StructHeaderInfo info;
    ReadFileInfo(path, tags, info);
    PaneEntry entry;
    // One of the two tag texts is enough to use the tags, so a file with only an artist reads
    // "Artist - ". The file name is used when both are blank.
    entry.title = tags.Artist.empty() && tags.Title.empty() ? NameWithoutExtension(path)
                                                            : tags.Artist + " - " + tags.Title;
    entry.length = info.Duration;
    entry.path = path;
    return entry;
}

void AddFilesToPlaylist(StringGrid& playlist, const std::vector<std::string>& files,
                        const PlaylistHeaders& headers,
                        const std::function<void(const std::string&)>& missingFile) {
    platform::GridUpdate update(playlist);
    // The path column is tested here because a row written by this function always has a path,
    // while its title or length may be blank.
    int row = AppendRow(playlist, plcFileName);
    for (const std::string& path : files) {
        // A missing file takes up no row: it is reported if the caller passed a callback, and the
        // next file uses the same row.
        if (!FileExists(path)) {
            if (missingFile)
                missingFile(path);
            continue;
        }
        const PaneEntry entry = ReadPlaylistEntry(path);
        // The number cell stays blank here; RenumberPlaylist fills it in once the rows are in
        // place.
        const std::array<std::string_view, PlaylistColumnCount> cells{"", entry.title, entry.length,
                                                                      entry.path};
        playlist.setRowCells(row, cells);
        playlist.clearRowColor(row);
        ++row;
    }
    RenumberPlaylist(playlist, headers);
}

int AddCatalogRowsToPlaylist(StringGrid& playlist, const StringGrid& catalog,
                             const std::vector<int>& catalogRows, bool playableOnly,
                             const PlaylistHeaders& headers) {
    platform::GridUpdate update(playlist);
    // Returned to the caller as the row where adding began, even when no catalog row passes the
    // filter.
    const int first = AppendRow(playlist, plcTitle);
    int row = first;
    for (int catalogRow : catalogRows) {
        const std::string fileName = catalog.cell(ccFileName, catalogRow);
        if (playableOnly && !IsPlayableFile(fileName))
            continue;
        const std::string artist = catalog.cell(ccArtist, catalogRow);
        const std::string title = catalog.cell(ccTitle, catalogRow);
        // A dragged row needs both parts; a queued one takes whatever the tags hold.
        const bool fromTags = playableOnly ? !artist.empty() && !title.empty() : true;
        // When `playableOnly` is off and both tags are blank the text is " - ". It is not empty,
        // so RenumberPlaylist keeps the row.
        const std::string text = fromTags ? artist + " - " + title : NameWithoutExtension(fileName);
        // Nothing is put between the parts, so the catalog's folder cell has to end with its
        // delimiter.
        const std::string path = catalog.cell(ccFilePath, catalogRow) + fileName;
        const std::string length = catalog.cell(ccDuration, catalogRow);
        const std::array<std::string_view, PlaylistColumnCount> cells{"", text, length, path};
        playlist.setRowCells(row, cells);
        playlist.clearRowColor(row);
        ++row;
    }
    RenumberPlaylist(playlist, headers);
    return first;
}

void RemovePlaylistRows(StringGrid& playlist, std::vector<int> rows, const PlaylistHeaders& headers) {
    rows = PlaylistDataRows(playlist, std::move(rows));
    if (rows.empty())
        return;
    // The rows are unique and within range by now, so equal counts mean that each item is to go.
    // ClearPlaylist then leaves the blank row and forgets the current item.
    if (static_cast<int>(rows.size()) == playlist.rowCount() - 1) {
        ClearPlaylist(playlist, headers);
        return;
    }
    platform::GridUpdate update(playlist);
    const int current = CurrentPlaylistItem(playlist);
    // The current item is settled while `rows` still holds its values, as removeRowSet takes them
    // over below. With item 7 current, removing rows 2 and 5 makes it 5; removing row 7 itself
    // leaves no current item.
    if (std::binary_search(rows.begin(), rows.end(), current))
        SetCurrentPlaylistItem(playlist, -1);
    else if (current > 0)
        SetCurrentPlaylistItem(playlist, current - RowsAbove(rows, current));
    playlist.removeRowSet(std::move(rows));
    RenumberPlaylist(playlist, headers);
}

int MovePlaylistRows(StringGrid& playlist, std::vector<int> rows, int before,
                     const PlaylistHeaders& headers) {
    rows = PlaylistDataRows(playlist, std::move(rows));
    if (rows.empty())
        return 0;
    // `before` is a row number from before the move; the row count itself means the end of the
    // list.
    before = std::clamp(before, 1, playlist.rowCount());
    // The rows that stay keep their order; the moved ones come, in theirs,
    // after the staying rows above `before`.
    std::vector<int> order;
    for (int row = 1; row < playlist.rowCount(); ++row)
        if (!std::binary_search(rows.begin(), rows.end(), row))
            order.push_back(row);
    // With five items, moving rows 2 and 4 before row 5 leaves 1, 3, 5 in `order`. Two moved rows
    // lie above row 5, so the target is 3 and the order becomes 1, 3, 2, 4, 5.
    const int target = before - RowsAbove(rows, before);
    order.insert(order.begin() + (target - 1), rows.begin(), rows.end());
    platform::GridUpdate update(playlist);
    const int current = CurrentPlaylistItem(playlist);
    playlist.reorderRows(order);
    // Position i of `order` holds the old number of the row that is now i + 1. In the example
    // above, current item 3 stands at position 1 and becomes item 2. The range test makes sure
    // that the search finds it.
    if (current > 0 && current < playlist.rowCount())
        SetCurrentPlaylistItem(
            playlist, 1 + static_cast<int>(std::find(order.begin(), order.end(), current) - order.begin()));
    RenumberPlaylist(playlist, headers);
    std::vector<int> selected;
    // The moved rows stand together from `target` on, so they are selected as one block.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) selected.push_back(target + i);
    playlist.setSelectedRows(selected);
    return target;
}

PlaylistTotals PlaylistSelectionTotals(const StringGrid& playlist) {
    PlaylistTotals totals;
    // The blank row of an empty playlist would otherwise count as an item.
    if (IsPlaylistEmpty(playlist))
        return totals;
    totals.items = playlist.rowCount() - 1;
    for (int row = 1; row < playlist.rowCount(); ++row)
        totals.totalSeconds += PlaylistLengthSeconds(playlist.cellView(plcLength, row));
    for (int row : playlist.selectedRows()) {
        // The grid's selection may include the header row or a row past the end; neither is an
        // item.
        if (row < 1 || row >= playlist.rowCount())
            continue;
        ++totals.selected;
        totals.selectedSeconds += PlaylistLengthSeconds(playlist.cellView(plcLength, row));
    }
    return totals;
}

int PlaylistScrollTop(int item, int topRow, int visibleRows, int rowCount) {
    // An item already in view leaves the scroll position alone.
    if (item >= topRow && item <= topRow + visibleRows)
        return topRow;
    // Otherwise the item is put in the middle. With 10 visible rows of 100, item 50 gives top row
    // 45, item 3 gives -2 and so 1, and item 98 gives 93, which is held at 90.
    const int top = item - visibleRows / 2;
    if (top <= 0)
        return 1;
    if (top < rowCount - visibleRows)
        return top;
    // With fewer rows than fit in view the difference is zero or negative, and row 1 is the lowest
    // answer since row 0 is the header.
    return std::max(1, rowCount - visibleRows);
}

}  // namespace sv

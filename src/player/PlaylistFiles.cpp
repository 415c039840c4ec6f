/*
 * Reads and writes playlist grids as grid text, extended M3U or PLS, with the path's extension
 * choosing the form. M3U and PLS bytes are split into lines, turned into a vector of entries and
 * only then put into the grid, while grid text goes through a scratch grid, so a parse error is
 * thrown before the playlist changes. Both routes end in RenumberPlaylist, which fills the number
 * column that the list readers leave empty. Opening a file drops the current item, whereas loading
 * the kept playlist brings its current item back.
 */
#include "player/PlaylistFiles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>

#include "catalog/GridTextFile.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTags.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "platform/TextCase.h"

namespace sv {

using platform::StringGrid;

namespace {

// Accepts CR, LF and CRLF line ends. Empty lines inside the text are kept, because the list
// readers go by line position, but a final line break adds no empty line: "a\r\n\r\nb\r\n" gives
// "a", "" and "b". The views point into `bytes`, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// Strict on purpose: an empty text, trailing characters as in "12.5" or a number too large for int
// throws, which stops the whole list from loading. A negative number passes and is dealt with by
// ListLengthText.
int ListSeconds(std::string_view text) {
    const std::string_view number = Trimmed(text);
    std::string_view digits = number;
    // std::from_chars takes a minus sign but no plus sign.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw PlaylistFileError("'" + std::string(number) + "' is not a valid integer value");
    return value;
}

// A list gives whole seconds; an unknown length (-1 in many lists) stays empty.
std::string ListLengthText(int seconds) {
    return seconds < 0 ? std::string() : DurationText(seconds);
}

std::string_view AfterEquals(std::string_view line) {
    const size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
}

// Only the first NumberOfEntries line within the [playlist] section counts, wherever it stands
// there. Unlike ListSeconds this is lenient: "3x" reads as 3, and an unreadable or negative count
// gives 0, so the result can be cast to size_t.
int DeclaredPlsEntries(const std::vector<std::string_view>& lines) {
    bool inPlaylist = false;
    for (std::string_view line : lines) {
        line = Trimmed(line);
        if (!line.empty() && line.front() == '[') {
            inPlaylist = platform::sameTextIgnoreCase(line, "[playlist]");
            continue;
        }
        const size_t equals = line.find('=');
        if (!inPlaylist || equals == std::string_view::npos ||
            !platform::sameTextIgnoreCase(Trimmed(line.substr(0, equals)), "NumberOfEntries"))
            continue;
        int value = 0;
        const std::string_view number = Trimmed(line.substr(equals + 1));
        std::from_chars(number.data(), number.data() + number.size(), value);
        return std::max(value, 0);
    }
    return 0;
}

// Whole seconds of a row for a list; an unreadable length writes 0.
int64_t RowSeconds(const StringGrid& playlist, int row) {
    return PlaylistLengthSeconds(playlist.cellView(plcLength, row));
}

// ClearPlaylist leaves the header and one empty row, so the first entry goes to row 1. The number
// cell is written empty; the caller has to renumber afterwards.
void FillPlaylist(StringGrid& playlist, const std::vector<PlaylistEntry>& entries,
                  const PlaylistHeaders& headers) {
    platform::GridUpdate update(playlist);
    ClearPlaylist(playlist, headers);
    int row = 1;
    for (const PlaylistEntry& entry : entries) {
        const std::array<std::string_view, PlaylistColumnCount> cells{"", entry.title, entry.length,
                                                                      entry.path};
        playlist.setRowCells(row++, cells);
    }
}

// The cells of the four playlist columns of a grid file, read aside first.
void ReadSvpInto(StringGrid& playlist, const std::string& path) {
    // Loading into a scratch grid keeps the playlist intact when the file turns out to be
    // unreadable. Only GridTextError is translated; other exceptions pass through as they are.
    StringGrid scratch(PlaylistColumnCount, 2);
    try {
        LoadGridTextFile(scratch, path, {.multiLineCells = false});
    } catch (const GridTextError& error) {
        throw PlaylistFileError(error.what());
    }
    platform::GridUpdate update(playlist);
    playlist.setRowCount(std::max(scratch.rowCount(), 2));
    // Row 0 is copied too: its file cell carries the current item's number, which LoadKeptPlaylist
    // keeps and OpenPlaylistFile clears.
    for (int row = 0; row < scratch.rowCount(); ++row) {
        std::array<std::string_view, PlaylistColumnCount> cells;
        for (int col = 0; col < PlaylistColumnCount; ++col) cells[col] = scratch.cellView(col, row);
        playlist.setRowCells(row, cells);
        // Colours belong to the rows of the previous playlist; RenumberPlaylist colours the
        // current item's row anew.
        playlist.clearRowColor(row);
    }
}

}  // namespace

PlaylistFileKind PlaylistFileKindOf(std::string_view path) {
    const std::string extension = LowerCaseExtension(std::string(path));
    if (extension == ".svp")
        return PlaylistFileKind::Svp;
    if (extension == ".m3u")
        return PlaylistFileKind::M3u;
    if (extension == ".pls")
        return PlaylistFileKind::Pls;
    return PlaylistFileKind::Other;
}

// An empty line stays empty, since joining it would turn the list's folder into an entry path.
std::string ResolveListEntryPath(std::string_view line, const std::string& listPath) {
    if (line.empty() || platform::isAbsolutePath(line))
        return std::string(line);
    return platform::extractFilePath(listPath) + std::string(line);
}

std::vector<PlaylistEntry> ReadM3uPlaylist(std::string_view bytes, const std::string& listPath) {
    const std::vector<std::string_view> lines = SplitLines(bytes);
    std::vector<PlaylistEntry> entries;
    for (size_t info = 1; info + 1 < lines.size(); info += 2) {
        const std::string_view infoLine = lines[info];
        const size_t colon = infoLine.find(':');
        const size_t comma =
            colon == std::string_view::npos ? std::string_view::npos : infoLine.find(',', colon);
        // For "#EXTINF:215,A, B" the colon is at 7 and the first comma at 11, so 3 characters,
        // "215", are taken and the title keeps its own comma. Without a comma the length is huge
        // and substr stops at the line end; without a colon the seconds are empty and ListSeconds
        // throws.
        const std::string_view seconds = colon == std::string_view::npos
                                             ? std::string_view()
                                             : infoLine.substr(colon + 1, comma - colon - 1);
        PlaylistEntry entry;
        entry.length = ListLengthText(ListSeconds(seconds));
        entry.title =
            comma == std::string_view::npos ? std::string() : std::string(infoLine.substr(comma + 1));
        entry.path = ResolveListEntryPath(lines[info + 1], listPath);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<PlaylistEntry> ReadPlsPlaylist(std::string_view bytes) {
    const std::vector<std::string_view> lines = SplitLines(bytes);
    // One header line and three lines per entry: 9 lines hold (9 - 1) / 3 = 2 entries, the
    // remainder being the closing lines. Taking the smaller of this and the declared count keeps
    // the indexes below within `lines`.
    const size_t complete = lines.empty() ? 0 : (lines.size() - 1) / 3;
    const size_t count = std::min(static_cast<size_t>(DeclaredPlsEntries(lines)), complete);
    std::vector<PlaylistEntry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        PlaylistEntry entry;
        entry.path = std::string(AfterEquals(lines[1 + 3 * i]));
        entry.title = std::string(AfterEquals(lines[2 + 3 * i]));
        entry.length = ListLengthText(ListSeconds(AfterEquals(lines[3 + 3 * i])));
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string WriteM3uPlaylist(const StringGrid& playlist, const std::string& listPath) {
    const std::string listFolder = platform::extractFilePath(listPath);
    std::string text = "#EXTM3U\r\n";
    for (int row = 1; row < playlist.rowCount(); ++row) {
        const std::string path = playlist.cell(plcFileName, row);
        // The seconds end at the first comma, so a title may contain commas and still be read back
        // whole.
        text += "#EXTINF:" + std::to_string(RowSeconds(playlist, row)) + "," + playlist.cell(plcTitle, row) +
                "\r\n";
        // A file beside the list is written by its name, so the pair can move together.
        text +=
            (platform::extractFilePath(path) == listFolder ? platform::extractFileName(path) : path) + "\r\n";
    }
    return text;
}

// Row numbers serve as entry numbers because row 0 is the header. File, Title and Length must keep
// this order, which ReadPlsPlaylist relies on; the count may come last because it is searched for
// by key.
std::string WritePlsPlaylist(const StringGrid& playlist) {
    std::string text = "[playlist]\r\n";
    for (int row = 1; row < playlist.rowCount(); ++row) {
        const std::string n = std::to_string(row);
        text += "File" + n + "=" + playlist.cell(plcFileName, row) + "\r\n";
        text += "Title" + n + "=" + playlist.cell(plcTitle, row) + "\r\n";
        text += "Length" + n + "=" + std::to_string(RowSeconds(playlist, row)) + "\r\n";
    }
    text += "NumberOfEntries=" + std::to_string(playlist.rowCount() - 1) + "\r\n";
    text += "Version=2\r\n";
    return text;
}

void OpenPlaylistFile(StringGrid& playlist, const std::string& path, const PlaylistHeaders& headers) {
    switch (PlaylistFileKindOf(path)) {
        case PlaylistFileKind::Svp:
            ReadSvpInto(playlist, path);
            break;
        case PlaylistFileKind::M3u:
            // The arguments are evaluated before FillPlaylist starts, so a failed read or parse
            // leaves the grid untouched.
            FillPlaylist(playlist, ReadM3uPlaylist(platform::readWholeFile(path), path), headers);
            break;
        case PlaylistFileKind::Pls:
            FillPlaylist(playlist, ReadPlsPlaylist(platform::readWholeFile(path)), headers);
            break;
        case PlaylistFileKind::Other:
            break;
    }
    // Must come before renumbering, which colours the row of the current item; a grid text file
    // may have brought in a number of its own.
    SetCurrentPlaylistItem(playlist, -1);
    RenumberPlaylist(playlist, headers);
}

bool SavePlaylistFile(const StringGrid& playlist, const std::string& path) {
    switch (PlaylistFileKindOf(path)) {
        case PlaylistFileKind::Svp:
            // The file column is hidden, yet it holds the paths and, in its header cell, the
            // current item's number, so hidden cells have to be saved.
            SaveGridTextFile(playlist, path, {.saveHiddenCells = true});
            return true;
        case PlaylistFileKind::M3u:
            platform::writeFileAtomically(path, WriteM3uPlaylist(playlist, path));
            return true;
        case PlaylistFileKind::Pls:
            platform::writeFileAtomically(path, WritePlsPlaylist(playlist));
            return true;
        case PlaylistFileKind::Other:
            return false;
    }
    return false;
}

void StoreKeptPlaylist(const StringGrid& playlist, const std::string& path) {
    // Two rows with a file name in row 1 are a playlist of one item and are saved. For the empty
    // form the file is removed, and a file that is already gone counts as no error.
    if (playlist.rowCount() < 3 && playlist.cellView(plcFileName, 1).empty()) {
        std::error_code ignored;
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
        ReadSvpInto(playlist, path);
    } catch (const std::exception&) {
        return false;
    }
    // SetCurrentPlaylistItem is not called here, unlike in OpenPlaylistFile, so the stored current
    // item survives.
    RenumberPlaylist(playlist, headers);
    playlist.setSelectedRows({1});
    return true;
}

}  // namespace sv

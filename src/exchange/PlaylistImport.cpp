#include "exchange/PlaylistImport.h"

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "formats/dispatch/FileSession.h"
#include "platform/Duration.h"
#include "platform/Paths.h"

namespace sv {

ArtistTitle EntryArtistTitle(PlaylistForm form, std::string_view text) {
    static const std::vector<std::string_view> m3u = {" - ", "_-_", "-", " . ", ". ", "."};
    static const std::vector<std::string_view> pls = {" - "};
    return SplitArtistTitle(text, form == PlaylistForm::M3U ? m3u : pls);
}

bool PlaylistFileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::size_t CountPlaylistEntries(PlaylistForm form, const ByteSource& list, const std::string& playlistPath) {
    return ReadPlaylist(form, list, playlistPath, LengthRule::Lenient, [](PlaylistEntry&) { return true; });
}

int FillRowsFromPlaylist(platform::StringGrid& sg, PlaylistForm form, const ByteSource& list,
                         const std::string& playlistPath, bool existingOnly) {
    platform::GridUpdate update(sg);
    sg.setRowCount(2);
    int row = 0;
    std::array<std::string_view, CatalogFileColumnCount> cells{};
    std::string folder;
    std::string name;
    std::string duration;
    ArtistTitle names;
    ReadPlaylist(form, list, playlistPath, LengthRule::Lenient, [&](PlaylistEntry& entry) {
        if (existingOnly && !PlaylistFileExists(entry.path))
            return true;
        folder = platform::extractFilePath(entry.path);
        name = platform::extractFileName(entry.path);
        cells.fill({});
        cells[ccFilePath] = folder;
        cells[ccFileName] = name;
        if (form == PlaylistForm::Wpl) {
            cells[ccBitrate] = "0";
            cells[ccFrequency] = "0";
            cells[ccDuration] = "0:00";
            cells[ccFileSize] = "0,00 MB";
        } else {
            names = EntryArtistTitle(form, entry.text);
            duration = platform::durationText(entry.seconds);
            cells[ccArtist] = names.artist;
            cells[ccTitle] = names.title;
            cells[ccDuration] = duration;
        }
        sg.setRowCells(++row, cells);
        return true;
    });
    sg.setRowCount(std::max(row, 1) + 1);
    return row;
}

int ImportPlaylistFiles(platform::StringGrid& sg, PlaylistForm form, const ByteSource& list,
                        const std::string& playlistPath, std::size_t count, bool existingOnly,
                        const CellFormat& format, TimerJobView& view) {
    sg.setRowCount(2);
    const int steps = std::max(static_cast<int>(std::min<std::size_t>(count, INT_MAX)) - 1, 1);
    const FileSession session;
    int counter = 0;
    int cursor = 1;
    int index = 0;
    StructTags tags;
    StructHeaderInfo info;
    ReadPlaylist(form, list, playlistPath, LengthRule::Lenient, [&](PlaylistEntry& entry) {
        if (!existingOnly || PlaylistFileExists(entry.path))
            FillCatalogRow(sg, entry.path, true, counter, cursor, format, tags, info);
        view.Step(index++, steps);
        return !view.Cancelled();
    });
    const int filled = cursor - 1;
    sg.setRowCount(filled + 1);
    return filled;
}

}  // namespace sv

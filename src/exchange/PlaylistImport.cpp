/*
 * Fills a catalog grid from a playlist, in one of two ways. Both hand ReadPlaylist a callback that
 * gets one entry at a time, skip entries whose file is missing when asked to, and fit the row
 * count once the list has been read. FillRowsFromPlaylist builds the cells from the entry itself,
 * while ImportPlaylistFiles passes its path to FillCatalogRow.
 */
#include "exchange/PlaylistImport.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "formats/dispatch/FileSession.h"
#include "platform/Duration.h"
#include "platform/Paths.h"

namespace sv {

ArtistTitle EntryArtistTitle(PlaylistKind form, std::string_view text) {
    // ReadM3UEntries holds the same separators in the same order; a change to one list belongs in
    // both.
    static const std::vector<std::string_view> m3u = {" - ", "_-_", "-", " . ", ". ", "."};
    static const std::vector<std::string_view> pls = {" - "};
    return SplitArtistTitle(text, form == PlaylistKind::M3U ? m3u : pls);
}

bool PlaylistFileExists(const std::string& path) {
    // With an error code, a path that can't be looked up gives false instead of an exception. A
    // folder gives false too.
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

PlaylistRows FillRowsFromPlaylist(platform::StringGrid& sg, PlaylistKind form, const ByteSource& list,
                                  const std::string& playlistPath, bool existingOnly, const ReadStep& step) {
    platform::GridUpdate update(sg);
    sg.setRowCount(2);
    PlaylistRows rows;
    std::array<std::string_view, CatalogFileColumnCount> cells{};
    // These texts live outside the callback because `cells` holds only views into them, which must
    // stay valid until setRowCells has run.
    std::string folder;
    std::string name;
    std::string duration;
    ArtistTitle names;
    const CountedSource read(list, step, PlaylistReadPasses(form));
    rows.named = ReadPlaylist(form, read, playlistPath, LengthRule::Lenient, [&](PlaylistEntry& entry) {
        // Comes before the check, so skipped entries count as progress too.
        read.step();
        if (existingOnly && !PlaylistFileExists(entry.path))
            return true;
        folder = platform::extractFilePath(entry.path);
        name = platform::extractFileName(entry.path);
        // Clears the views left from the previous entry, so columns not set below come out empty.
        cells.fill({});
        cells[ccFilePath] = folder;
        cells[ccFileName] = name;
        if (form == PlaylistKind::Wpl) {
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
        sg.setRowCells(++rows.filled, cells);
        return true;
    });
    // One more than the filled rows, for the header. When nothing was filled, one row still stays
    // below it: max(0, 1) + 1 = 2.
    sg.setRowCount(std::max(rows.filled, 1) + 1);
    return rows;
}

PlaylistRows ImportPlaylistFiles(platform::StringGrid& sg, PlaylistKind form, const ByteSource& list,
                                 const std::string& playlistPath, bool existingOnly, const CellFormat& format,
                                 const ReadStep& step) {
    sg.setRowCount(2);
    const FileSession session;
    int counter = 0;
    // The next row to fill, passed on for each file; the number of rows is taken from it at the
    // end.
    int cursor = 1;
    StructTags tags;
    StructHeaderInfo info;
    const CountedSource read(list, step, PlaylistReadPasses(form));
    PlaylistRows rows;
    rows.named = ReadPlaylist(form, read, playlistPath, LengthRule::Lenient, [&](PlaylistEntry& entry) {
        if (!existingOnly || PlaylistFileExists(entry.path))
            FillCatalogRow(sg, entry.path, true, counter, cursor, format, tags, info);
        read.step();
        return true;
    });
    // The cursor started at 1, so a final value of 4 means 3 filled rows.
    rows.filled = cursor - 1;
    sg.setRowCount(rows.filled + 1);
    return rows;
}

}  // namespace sv

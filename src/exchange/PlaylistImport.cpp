#include "exchange/PlaylistImport.h"

#include <algorithm>
#include <filesystem>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/mpeg/Id3Tags.h"
#include "platform/Duration.h"
#include "platform/Paths.h"

namespace sv {

std::optional<PlaylistForm> PlaylistFormOfPath(const std::string& path) {
    const std::string extension = LowerCaseExtension(path);
    if (extension == ".m3u")
        return PlaylistForm::M3U;
    if (extension == ".pls")
        return PlaylistForm::Pls;
    if (extension == ".wpl")
        return PlaylistForm::Wpl;
    return std::nullopt;
}

std::vector<PlaylistEntry> ReadPlaylistEntries(PlaylistForm form, const std::string& playlistPath,
                                               const std::vector<std::string>& lines) {
    switch (form) {
        case PlaylistForm::M3U:
            return ReadM3UEntries(playlistPath, lines);
        case PlaylistForm::Pls:
            return ReadPLSEntries(playlistPath, lines);
        case PlaylistForm::Wpl:
            return ReadWPLEntries(playlistPath, lines);
    }
    return {};
}

ArtistTitle EntryArtistTitle(PlaylistForm form, std::string_view text) {
    static const std::vector<std::string_view> m3u = {" - ", "_-_", "-", " . ", ". ", "."};
    static const std::vector<std::string_view> pls = {" - "};
    return SplitArtistTitle(text, form == PlaylistForm::M3U ? m3u : pls);
}

bool PlaylistFileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

int FillRowsFromEntries(platform::StringGrid& sg, const std::vector<PlaylistEntry>& entries,
                        PlaylistForm form, bool existingOnly) {
    platform::GridUpdate update(sg);
    int row = 0;
    for (const PlaylistEntry& entry : entries) {
        if (existingOnly && !PlaylistFileExists(entry.path))
            continue;
        ++row;
        sg.setCell(ccFilePath, row, platform::extractFilePath(entry.path));
        sg.setCell(ccFileName, row, platform::extractFileName(entry.path));
        if (form == PlaylistForm::Wpl) {
            sg.setCell(ccBitrate, row, "0");
            sg.setCell(ccFrequency, row, "0");
            sg.setCell(ccDuration, row, "0:00");
            sg.setCell(ccFileSize, row, "0,00 MB");
        } else {
            const ArtistTitle names = EntryArtistTitle(form, entry.text);
            sg.setCell(ccArtist, row, names.artist);
            sg.setCell(ccTitle, row, names.title);
            sg.setCell(ccDuration, row, platform::durationText(entry.seconds));
        }
        sg.setCell(ccChanged, row, "");
    }
    sg.setRowCount(std::max(row, 1) + 1);
    return row;
}

int ImportPlaylistFiles(platform::StringGrid& sg, const std::vector<std::string>& files, bool existingOnly,
                        const CellFormat& format, TimerJobView& view) {
    sg.setRowCount(2);
    const int count = static_cast<int>(files.size());
    if (count > 0)
        OpenID3Components(files.front());
    int counter = 0;
    int cursor = 1;
    for (int i = 0; i < count; ++i) {
        if (!existingOnly || PlaylistFileExists(files[static_cast<std::size_t>(i)]))
            FillCatalogRow(sg, files[static_cast<std::size_t>(i)], true, counter, cursor, format);
        view.Step(i, std::max(count - 1, 1));
        if (view.Cancelled())
            break;
    }
    const int filled = cursor - 1;
    sg.setRowCount(filled + 1);
    return filled;
}

}  // namespace sv

/*
 * Turns a parsed CD entry into plain disc texts and writes such texts into audio files and their
 * catalog rows. For each row the file is saved first; its cells in the view, and then the row of
 * the master grid, follow only when that worked. Files that could not be written are collected and
 * returned, and the job can be cancelled between two rows.
 */
#include "cddb/DiscTitles.h"
#include "jobs/SaveCatalogTags.h"

#include <charconv>
#include <filesystem>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/FileSession.h"
#include "formats/dispatch/TagSave.h"

namespace sv {

namespace {

// Cells 0 to 23: the columns a catalog file holds, ccChanged excluded.
constexpr int kCopiedColumns = ccFileDate + 1;

// The whole cell must be a number: "12" gives 12, while an empty cell or "12x" gives -1.
int masterRowOf(const platform::StringGrid& view, int row) {
    const std::string_view text = view.cellView(ccMasterRow, row);
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

// Row 0 and rows past the end are refused, so a stale row number changes nothing in the master
// grid.
void copyToMaster(const platform::StringGrid& view, int row, platform::StringGrid& master, int masterRow) {
    if (masterRow < 1 || masterRow >= master.rowCount())
        return;
    for (int col = 0; col < kCopiedColumns && col < master.colCount(); ++col)
        master.setCell(col, masterRow, view.cell(col, row));
    master.setCell(ccChanged, masterRow, "");
}

}  // namespace

DiscTexts DiscTextsOfEntry(const TCDInfo& entry, int trackCount) {
    DiscTexts texts;
    // The parser keeps a disc title without " / " as the artist.
    const bool split = !entry.DiscTitle.empty();
    // Without a split the parser's artist text is really the album: DiscArtist "Live" with no
    // DiscTitle gives the album "Live" and no artist.
    texts.Artist = split ? entry.DiscArtist : std::string();
    texts.Album = split ? entry.DiscTitle : entry.DiscArtist;
    texts.Genre = entry.DiscGenre;
    texts.Year = entry.DiscYear;
    // Titles past the track count are left out; an entry with fewer titles gives a shorter list.
    for (int i = 0; i < trackCount && i < static_cast<int>(entry.TrackTitles.size()); ++i)
        texts.Titles.push_back(entry.TrackTitles[i]);
    return texts;
}

std::vector<int> CddbTargetRows(const platform::StringGrid& view, std::vector<int> selectedRows) {
    return IsCatalogEmpty(view) ? std::vector<int>() : selectedRows;
}

TagWriteFailures WriteCddbTags(platform::StringGrid& view, platform::StringGrid& master,
                               const CddbWriteRequest& request, TimerJobView& jobView) {
    const FileSession session;
    StructTags tags;
    TagWriteFailures failures;
    const int n = static_cast<int>(request.rows.size());
    // A disc list with fewer than four texts counts as having empty ones at its end.
    auto discText = [&](size_t i) { return i < request.disc.size() ? request.disc[i] : std::string(); };
    for (int i = 0; i < n; ++i) {
        jobView.Step(i, n);
        if (jobView.Cancelled())
            break;
        const int row = request.rows[static_cast<size_t>(i)];
        if (row < 1 || row >= view.rowCount())
            continue;
        // The two cells are joined without a separator, so the path cell has to end with one.
        const std::string path = view.cell(ccFilePath, row) + view.cell(ccFileName, row);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            continue;
        jobView.ShowItem(path);
        CopyRowToTags(view, row, tags);
        tags.Artist = discText(0);
        tags.Album = discText(1);
        tags.Genre = discText(2);
        tags.Year = discText(3);
        // Counted by place in the request, not by files written: when the second row is skipped,
        // the third still gets track 3.
        tags.Track = std::to_string(i + 1);
        tags.Title = i < static_cast<int>(request.titles.size()) ? request.titles[static_cast<size_t>(i)]
                     : request.titles.empty()                    ? std::string()
                                                                 : request.titles.back();
        // The disc's texts are what changes; the row's other cells stay as the file has them.
        tags.Fields.reset();
        // Only these six fields are marked for writing. The set is cleared for each row because
        // tags is reused from row to row.
        for (const TagField field : {tfArtist, tfAlbum, tfGenre, tfYear, tfTrack, tfTitle})
            tags.Fields.set(field);
        try {
            // A type that takes no tags keeps its cells as well, and is listed.
            if (std::string passedOver =
                    SaveFileTags(path, {.asked = TagsAsked::ShownTags, .full = &tags}).passedOver;
                !passedOver.empty()) {
                failures.files.push_back({path, std::move(passedOver)});
                continue;
            }
        } catch (...) {
            // The row keeps its cells: they must not show what the file does not hold.
            failures.addCurrent(path);
            continue;
        }
        // The cells are set only after the save, so they show what the file now holds.
        view.setCell(ccArtist, row, tags.Artist);
        view.setCell(ccTitle, row, tags.Title);
        view.setCell(ccAlbum, row, tags.Album);
        view.setCell(ccYear, row, tags.Year);
        view.setCell(ccTrack, row, tags.Track);
        view.setCell(ccGenre, row, tags.Genre);
        // Writing tags can change the file's size and date, so these cells are read again.
        ShowFileSizeAndDate(view, row, path, SystemCellFormat());
        CatalogSaved = false;
        const int masterRow = request.filtered ? masterRowOf(view, row) : row;
        // With -1 the row has no master row; its changed mark then stays and the master grid is
        // left alone.
        if (masterRow != -1) {
            view.setCell(ccChanged, row, "");
            copyToMaster(view, row, master, masterRow);
        }
    }
    return failures;
}

}  // namespace sv

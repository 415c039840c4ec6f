/*
 * Brings the catalog in line with the disk in up to three passes: drop rows whose files are gone,
 * read again those whose date text differs, add files no row lists. Pass 1 leaves the files it
 * found in listed_, and both later passes work from that list. UpdateStopped, cleared at the start
 * and checked as the passes go, ends them early; rows already changed stay changed. A filtered
 * view reaches the master grid through the row numbers in ccMasterRow, while an unfiltered one is
 * copied over it at the end.
 */
#include "jobs/CatalogUpdate.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "formats/dispatch/FileSession.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"
#include "platform/TextFormat.h"

namespace sv {
namespace {

using platform::StringGrid;

// A file a catalog row lists, with what the disk said of it in the first pass.
struct ListedFile {
    std::string path;
    // The text of the row's ccFileDate cell, which pass 2 compares with a text made from
    // `written`.
    std::string dateText;
    time_t written = 0;
    // The row's number in the view once pass 1 has removed the missing ones, not the number it was
    // read at.
    int row = 0;
};

// Turns the steps of a pass into percentages. The view gets a value only when it differs from the
// last one, but its messages are processed at every step.
class PassProgress {
  public:
    explicit PassProgress(CatalogUpdateView& view) : view_(view) {}
    void start() { show(0); }
    void step(size_t done, size_t total) {
        // Rounded down: 3 of 8 gives 37. A pass that counts from 0 ends short of 100, as 4 files
        // show 0, 25, 50 and 75.
        show(total == 0 ? 100 : static_cast<int>(done * 100 / total));
        view_.processMessages();
    }
    void show(int percent) {
        if (percent != last_) {
            last_ = percent;
            view_.showPercent(percent);
        }
    }

  private:
    CatalogUpdateView& view_;
    // No percentage equals -1, so the first value shown always reaches the view, 0 included.
    int last_ = -1;
};

std::string rowPath(const StringGrid& grid, int row) {
    return grid.cell(ccFilePath, row) + grid.cell(ccFileName, row);
}

// A folder or a name in row 1 is enough; the lone blank row of an empty catalog has neither.
bool catalogHasRows(const StringGrid& sg) {
    return sg.rowCount() > 1 && !(sg.cellView(ccFilePath, 1).empty() && sg.cellView(ccFileName, 1).empty());
}

// Looks at the folder cell alone, and a grid of three or more rows is not empty even when row 1 is
// blank.
bool catalogIsEmptyForAdding(const StringGrid& sg) {
    return sg.rowCount() <= 2 && (sg.rowCount() < 2 || sg.cellView(ccFilePath, 1).empty());
}

// The master row that a view row is linked to. The whole text has to be one number, so an empty
// cell, "12a" or " 12" gives none. The number is not checked against the master's size here; the
// callers' later steps do that.
std::optional<int> masterRowOf(const StringGrid& sg, int row) {
    const std::string_view text = sg.cellView(ccMasterRow, row);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Removes the given rows (ascending, no repeats) in as few moves as their runs allow.
void removeRowsDescending(StringGrid& grid, const std::vector<int>& rows) {
    // Works from the bottom up, so that a removal does not shift the rows still to be removed.
    // Rows 2, 3, 4 and 7 take two calls: one row at 7, then three at 2.
    for (size_t end = rows.size(); end > 0;) {
        size_t start = end - 1;
        while (start > 0 && rows[start - 1] == rows[start] - 1) --start;
        grid.removeRows(rows[start], static_cast<int>(end - start));
        end = start;
    }
}

class CatalogUpdate {
  public:
    CatalogUpdate(StringGrid& sg, StringGrid& sgtmp, bool filtered, const CatalogUpdateOptions& options,
                  const CellFormat& format, CatalogUpdateView& view)
        : sg_(sg), sgtmp_(sgtmp), filtered_(filtered), options_(options), format_(format), view_(view) {}

    CatalogUpdateCounts run() {
        // Both texts stand in row 0 and are put back after the passes, whatever removing and
        // restoring rows did to that row.
        const std::string sourceFolder = sg_.cell(CatalogSourceFolderColumn, 0);
        const std::string subfolderMark = sg_.cell(ScanSubfoldersColumn, 0);
        UpdateStopped = false;
        view_.showPhase(Text(texts::MakingFileList));
        {
            platform::GridUpdate painting(sg_);
            listAndRemove();
            if (!UpdateStopped && options_.rereadChanged && !listed_.empty())
                rereadChanged();
            // Pass 3 needs listed_ to cover the whole catalog. Under a filter it holds just the
            // view's rows, and after a stop in pass 1 just a part of them, so the files of the
            // other rows would be taken for new.
            if (!UpdateStopped && options_.addNew && !filtered_ && !sourceFolder.empty())
                addNewFiles(sourceFolder, !subfolderMark.empty());
            EnsureEmptyCatalogRow(sg_);
            sg_.setCell(CatalogSourceFolderColumn, 0, sourceFolder);
            sg_.setCell(ScanSubfoldersColumn, 0, subfolderMark);
        }
        // Rows that were merely read again do not set this, as the list of files is the same.
        if (counts_.removed > 0 || counts_.added > 0)
            ExplorerOutdated = true;
        if (counts_.any())
            CatalogSaved = false;
        // An unfiltered view is the whole catalog: the master follows it, whatever
        // the source folder says.
        if (!filtered_)
            CopyCatalogToMaster(sg_, sgtmp_);
        // A fresh PassProgress has shown nothing yet, so 100 goes out whatever the last pass
        // showed.
        PassProgress(view_).show(100);
        return counts_;
    }

  private:
    // Pass 1: every row whose file exists is listed with its date; the others go
    // when the option says so.
    void listAndRemove() {
        PassProgress progress(view_);
        progress.start();
        if (!catalogHasRows(sg_))
            return;
        // Unfiltered, the master is walked and thinned out, and the view is then rebuilt from it;
        // the row numbers noted here hold for the view only if both grids have the same rows in
        // the same order. Filtered, the view is walked and the master follows through the links.
        StringGrid& walked = filtered_ ? sg_ : sgtmp_;
        const int total = std::max(1, sg_.rowCount());
        std::vector<int> goneRows;
        std::vector<int> goneMasterRows;
        for (int row = 1; row < walked.rowCount(); ++row) {
            std::string path = rowPath(walked, row);
            struct stat file {};
            if (::stat(path.c_str(), &file) == 0) {
                // Removal waits until the loop is over, so the number is reduced by the rows to go
                // above it: with rows 2 and 4 missing, the file in row 5 is noted at 3.
                listed_.push_back({std::move(path), walked.cell(ccFileDate, row), file.st_mtime,
                                   row - static_cast<int>(goneRows.size())});
            } else if (options_.removeMissing) {
                if (filtered_) {
                    // A view row without a readable link stays, since the master row to remove
                    // with it is unknown.
                    const std::optional<int> master = masterRowOf(sg_, row);
                    if (master) {
                        goneRows.push_back(row);
                        goneMasterRows.push_back(*master);
                        ++counts_.removed;
                    }
                } else {
                    goneRows.push_back(row);
                    ++counts_.removed;
                }
            }
            progress.step(static_cast<size_t>(row), static_cast<size_t>(total));
            if (UpdateStopped)
                break;
        }
        progress.show(100);
        // This runs after a stop too: the row numbers in listed_ already count on these removals.
        removeRowsDescending(walked, goneRows);
        if (filtered_) {
            removeMasterRows(goneMasterRows);
        } else if (options_.removeMissing) {
            sg_.setRowCount(sgtmp_.rowCount());
            RestoreCatalogFromMaster(sg_, sgtmp_);
        }
        EnsureEmptyCatalogRow(sg_);
    }

    // The master loses the rows of the removed view rows; the view's links to the
    // master rows below them move up by as many rows as went above them.
    void removeMasterRows(std::vector<int>& gone) {
        // Both removeRowsDescending and the search below need the numbers ascending and distinct.
        // Row 0 and numbers past the end are dropped, as they name no file row of the master.
        std::sort(gone.begin(), gone.end());
        gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
        std::erase_if(gone, [this](int row) { return row < 1 || row >= sgtmp_.rowCount(); });
        if (gone.empty())
            return;
        removeRowsDescending(sgtmp_, gone);
        for (int row = 1; row < sg_.rowCount(); ++row) {
            const std::optional<int> master = masterRowOf(sg_, row);
            if (!master)
                continue;
            // Counts the removed rows above the linked one: with 3 and 5 gone, a link to 4 becomes
            // 3 and a link to 6 becomes 4.
            const auto above = std::lower_bound(gone.begin(), gone.end(), *master) - gone.begin();
            if (above > 0)
                sg_.setCell(ccMasterRow, row, std::to_string(*master - above));
        }
    }

    // Pass 2: a row whose file was written since the row was read is read again.
    // The date text is made by the formatter of the ccFileDate cells, so an
    // unchanged file always compares equal.
    void rereadChanged() {
        view_.showPhase(Text(texts::RefreshingTags));
        PassProgress progress(view_);
        progress.start();
        for (size_t i = 0; i < listed_.size(); ++i) {
            const ListedFile& file = listed_[i];
            if (FileDateTextAt(file.written, format_) != file.dateText) {
                ++counts_.updated;
                int counter = 0;
                // FillCatalogRow moves its cursor on, so it gets a copy, and file.row still names
                // the row to copy to the master.
                int cursor = file.row;
                FillCatalogRow(sg_, file.path, true, counter, cursor, format_, tags_, info_);
                if (filtered_)
                    copyRowToMaster(file.row);
            }
            progress.step(i, listed_.size());
            if (UpdateStopped)
                break;
        }
    }

    void copyRowToMaster(int row) {
        const std::optional<int> master = masterRowOf(sg_, row);
        if (!master || *master < 1 || *master >= sgtmp_.rowCount())
            return;
        for (int col = ccArtist; col <= ccChanged; ++col)
            sgtmp_.setCell(col, *master, sg_.cellView(col, row));
        // Has to follow the loop, which also copies this column and would put the view's text
        // back.
        sgtmp_.setCell(ccChanged, *master, "");
    }

    // Pass 3: the audio files of the source folder (and its sub-folders) that no
    // row lists, at their folder's place in the catalog or after the last row.
    void addNewFiles(const std::string& sourceFolder, bool withSubfolders) {
        const std::string searching = Text(texts::SearchingNewFiles);
        const std::string adding = Text(texts::AddingNewFiles);
        view_.showPhase(searching);

        std::vector<std::string> folders{sourceFolder};
        {
            // The walk sorts the list and keeps what it saw of each folder, so
            // that the check for repeated folders need not look at them again.
            FolderListings listed;
            if (withSubfolders)
                counts_.tooLongPaths += ListSubFolders(sourceFolder, folders, &listed);
            DropRepeatedFolders(folders, &listed);
        }

        std::unordered_set<std::string> known;
        known.reserve(listed_.size());
        for (const ListedFile& file : listed_) known.insert(file.path);
        std::vector<std::pair<std::wstring, std::string>> knownFolders = catalogFolders();

        std::vector<std::string> atEnd;
        PassProgress progress(view_);
        progress.start();
        for (size_t j = 0; j < folders.size(); ++j) {
            std::vector<std::string> found = newFilesOf(folders[j], known);
            // Rows placed by folder are filled at once, so a stop keeps the folders already done.
            // Files meant for the end are only gathered here, and a stop during the search adds
            // none of them.
            if (!options_.addAtEnd && !found.empty()) {
                const int row = insertionRow(knownFolders, folders[j]);
                // Files placed by folder are sorted by path; those for the end keep the mask order
                // of newFilesOf.
                SortPathList(found);
                view_.showPhase(adding);
                view_.processMessages();
                insertAndFill(row, found);
                view_.showPhase(searching);
                view_.processMessages();
            } else {
                atEnd.insert(atEnd.end(), std::make_move_iterator(found.begin()),
                             std::make_move_iterator(found.end()));
            }
            progress.step(j, folders.size());
            if (UpdateStopped)
                break;
        }
        if (options_.addAtEnd && !UpdateStopped && !atEnd.empty())
            appendAtEnd(atEnd, adding);
    }

    // New files of one folder, in mask order and then as the folder lists them;
    // each file once, however many masks or folder paths reach it.
    std::vector<std::string> newFilesOf(const std::string& folder, std::unordered_set<std::string>& known) {
        const std::vector<std::string_view>& masks = AllAudioFileMasks();
        std::vector<std::string> found;
        counts_.tooLongPaths +=
            CollectNewFiles(found, known, platform::includeTrailingPathDelimiter(folder), masks);
        // The position of the first mask that the file name matches. A name that matches none gets
        // the number of masks and sorts last. Files with the same position keep their listed order
        // only because the sort is stable.
        const auto maskIndex = [&masks](const std::string& path) {
            const std::string_view name = std::string_view(path).substr(path.find_last_of('/') + 1);
            return std::find_if(masks.begin(), masks.end(),
                                [name](std::string_view mask) { return MatchesFileMask(name, mask); }) -
                   masks.begin();
        };
        std::stable_sort(found.begin(), found.end(), [&](const std::string& a, const std::string& b) {
            return maskIndex(a) < maskIndex(b);
        });
        for (const std::string& path : found) known.insert(path);
        return found;
    }

    // The distinct folders of the view's rows in the catalog's folder order.
    std::vector<std::pair<std::wstring, std::string>> catalogFolders() const {
        std::vector<std::string> paths;
        for (int row = 1; row < sg_.rowCount(); ++row)
            if (!sg_.cellView(ccFilePath, row).empty())
                paths.push_back(sg_.cell(ccFilePath, row));
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        std::vector<std::pair<std::wstring, std::string>> keyed;
        keyed.reserve(paths.size());
        // The key is made before the pair takes the text over, as std::move by itself moves
        // nothing.
        for (std::string& path : paths) keyed.emplace_back(platform::caselessSortKey(path), std::move(path));
        // Orders by caseless key and then by exact path, the same order insertionRow searches in.
        // Folders that differ only in case stay separate entries.
        std::sort(keyed.begin(), keyed.end());
        return keyed;
    }

    // New rows of `folder` go before the first row of the folder that follows it
    // in the catalog's folder order; after the last row when none follows.
    int insertionRow(std::vector<std::pair<std::wstring, std::string>>& knownFolders,
                     const std::string& folder) {
        const std::string path = platform::includeTrailingPathDelimiter(folder);
        std::pair<std::wstring, std::string> entry{platform::caselessSortKey(path), path};
        auto at = std::lower_bound(knownFolders.begin(), knownFolders.end(), entry);
        // The folder joins the list, so that a later folder sorting before it can be placed ahead
        // of its new rows. The insert invalidates `at`, which is why its result is taken.
        if (at == knownFolders.end() || *at != entry)
            at = knownFolders.insert(at, std::move(entry));
        // With rows 1 to 3 in /m/a/ and 4 to 6 in /m/c/, new files of /m/b/ go to row 4.
        if (const auto next = std::next(at); next != knownFolders.end())
            for (int row = 1; row < sg_.rowCount(); ++row)
                if (sg_.cellView(ccFilePath, row) == next->second)
                    return row;
        return catalogIsEmptyForAdding(sg_) ? 1 : sg_.rowCount();
    }

    void insertAndFill(int row, const std::vector<std::string>& files) {
        const bool empty = catalogIsEmptyForAdding(sg_);
        // The blank row of an empty catalog takes one file, so 3 files need 2 new rows there and a
        // single file needs none. The fill loop below has no stop, as leaving it early would leave
        // inserted rows blank.
        const int inserted = static_cast<int>(files.size()) - (empty ? 1 : 0);
        if (inserted > 0) {
            RemovingRows = true;
            sg_.insertRows(row, inserted);
            RemovingRows = false;
        }
        int counter = 0;
        int cursor = row;
        for (const std::string& path : files) {
            FillCatalogRow(sg_, path, true, counter, cursor, format_, tags_, info_);
            ++counts_.added;
        }
    }

    void appendAtEnd(const std::vector<std::string>& files, const std::string& adding) {
        view_.showPhase(adding);
        PassProgress progress(view_);
        progress.start();
        int cursor = catalogIsEmptyForAdding(sg_) ? 1 : sg_.rowCount();
        int counter = 0;
        for (size_t i = 0; i < files.size(); ++i) {
            ++counts_.added;
            FillCatalogRow(sg_, files[i], true, counter, cursor, format_, tags_, info_);
            progress.step(i, files.size());
            if (UpdateStopped)
                break;
        }
        // The cursor stands just past the last row filled, after a stop as well, so the grid ends
        // there.
        sg_.setRowCount(cursor);
    }

    StringGrid& sg_;
    StringGrid& sgtmp_;
    const bool filtered_;
    const CatalogUpdateOptions options_;
    const CellFormat& format_;
    CatalogUpdateView& view_;
    // In the order of the rows walked. Rows inserted in pass 3 make the row numbers stale, so pass
    // 2 has to come before it; pass 3 itself uses the paths alone.
    std::vector<ListedFile> listed_;
    CatalogUpdateCounts counts_;
    // What each file is read into, kept from file to file.
    StructTags tags_;
    StructHeaderInfo info_;
};

}  // namespace

CatalogUpdateCounts UpdateCatalog(StringGrid& sg, StringGrid& sgtmp, bool filtered,
                                  const CatalogUpdateOptions& options, const CellFormat& format,
                                  CatalogUpdateView& view) {
    const FileSession session;
    // One object serves one run: listed_ and the counts start out empty and are not cleared in
    // between.
    return CatalogUpdate(sg, sgtmp, filtered, options, format, view).run();
}

std::string CatalogUpdateSummary(const CatalogUpdateCounts& counts) {
    // The order has to match the placeholders of the text: removed, updated, added.
    return FormatText(texts::UpdateCounts, {counts.removed, counts.updated, counts.added});
}

}  // namespace sv

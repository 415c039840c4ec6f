// The worker modes that fill the two renaming windows: from the catalog
// selection, and from files chosen on disk. Files are read into the worker's own records; the
// rows reach the window's grids on the user-interface thread.
#include <unordered_set>

#include "catalog/gui/MainWindowServices.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/mpeg/Id3Tags.h"
#include "jobs/gui/Progress.h"
#include "jobs/gui/Thprogrpos.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/gui/QtText.h"
#include "rename/FNameTagRows.h"
#include "rename/TagFNameRows.h"

#include <QLabel>

namespace sv {

namespace {

// Rows handed over in one call when nothing is read from disk.
constexpr size_t CatalogRowsPerHandOver = 4096;

// Sets both grids to the same number of rows, as one row index addresses a file in both. The
// callers pass the row after the last one filled, which is also the count because rows start at 0:
// files in rows 1 to 3 leave 4, so 4 rows. The floor of 2 keeps row 0 and one row below it when
// nothing was listed.
void SetRenamingRowCount(platform::StringGrid& names, platform::StringGrid& tags, int rows) {
    names.setRowCount(std::max(rows, 2));
    tags.setRowCount(std::max(rows, 2));
}

}  // namespace

void ProgressPos::SyncExplorerSelection() {
    ExplorerRows = MainWindow().SelectedFileRows();
}

// Both callers run this inside their own Synchronize call, since it reads the selection of the
// main window directly.
std::vector<int> ProgressPos::RowsToLoad() {
    std::vector<int> rows;
    if (MainWindow().ExplorerPageShowing()) {
        SyncExplorerSelection();
        rows = ExplorerRows;
    } else {
        rows = MainWindow().CatalogView().selectedRows();
    }
    const int count = MainWindow().CatalogView().rowCount();
    // Row 0 and rows past the end of the catalog view are dropped from either source, as the
    // callers go on to read these rows from that same view. With 5 rows in the view, only 1 to 4
    // pass.
    std::erase_if(rows, [count](int row) { return row < 1 || row >= count; });
    return rows;
}

// Replaces the contents of the renaming grids: filling starts at row 1 whatever they held, and the
// last step cuts them to the rows written. With no tag option set, the cells come from the catalog
// alone and no file is opened.
void ProgressPos::LoadTagFName() {
    auto [names, tags] = inputs_.renamingGrids;
    if (names == nullptr || tags == nullptr)
        return;
    const TagReadOptions options{inputs_.readID3v1, inputs_.readID3v2};
    // The catalog's rows are copied out once; the catalog does not change while the dialog is up.
    std::vector<TagFNameRow> files;
    Synchronize([&] {
        const platform::StringGrid& view = MainWindow().CatalogView();
        for (const int row : RowsToLoad()) files.push_back(TagFNameRowFromCatalog(view, row));
    });
    int nextRow = 1;
    int position = 0;
    int last = 0;
    try {
        if (!options.any()) {
            // The rows go over in slices, so the user-interface thread gets a turn between them:
            // 10000 files make three calls of 4096, 4096 and 1808 rows.
            for (size_t first = 0; first < files.size(); first += CatalogRowsPerHandOver) {
                const size_t end = std::min(files.size(), first + CatalogRowsPerHandOver);
                Synchronize([&] {
                    platform::GridUpdate namesUpdate(*names);
                    platform::GridUpdate tagsUpdate(*tags);
                    // The row counter moves on inside the call, so it carries over from one slice
                    // to the next.
                    for (size_t i = first; i < end; ++i) PutTagFNameRow(*names, *tags, nextRow++, files[i]);
                });
            }
        } else {
            const CellFormat& format = SystemCellFormat();
            for (size_t i = 0; i < files.size(); ++i) {
                TagFNameRow& file = files[i];
                const std::string path = file.folder + file.name;
                // A failed read only marks the record. The file keeps its row here, whereas
                // LoadFNameTag leaves such a file out.
                file.missing = !ReadTagFNameFields(path, options, file, format);
                const int row = nextRow++;
                Synchronize([&] {
                    frmProgress->lblProgress->setText(platform::toQString(path));
                    PutTagFNameRow(*names, *tags, row, file);
                });
                // The index counts from 0, so four files report 0 to 3 of 4, and the full bar is
                // left to EndSteps.
                SetPercent(position, last, static_cast<int>(i), static_cast<int>(files.size()));
                if (Terminated())
                    break;
            }
        }
    } catch (...) {
        // The rows written so far stay, in both grids alike.
    }
    // Also runs after Cancel or an exception, so the grids end at the rows reached and not at the
    // size they had before.
    Synchronize([&] { SetRenamingRowCount(*names, *tags, nextRow); });
}

// Adds files chosen on disk from the start row on, leaving the rows above it alone. Paths already
// in the starter's list are skipped; without such a list none are.
void ProgressPos::AddToTagFName() {
    auto [names, tags] = inputs_.renamingGrids;
    if (names == nullptr || tags == nullptr || inputs_.files == nullptr)
        return;
    const std::vector<std::string>& files = *inputs_.files;
    // Paths name files exactly: two spellings in another letter case are two files.
    std::unordered_set<std::string> present;
    if (inputs_.present)
        present.insert(inputs_.present->begin(), inputs_.present->end());
    // Neither option or both: the whole file is read.
    TagReadOptions options{inputs_.readID3v1, inputs_.readID3v2};
    if (options.id3v1 && options.id3v2)
        options = {};
    const CellFormat& format = SystemCellFormat();
    // A start below 1 is raised to 1, which keeps row 0 from being overwritten.
    int nextRow = std::max(inputs_.start, 1);
    int position = 0;
    int last = 0;
    try {
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string& path = files[i];
            if (present.contains(path)) {
                // The message appears only when a single file was asked for; in a longer list the
                // known paths are passed over silently, so a large job is not halted by message
                // boxes.
                if (files.size() == 1)
                    Synchronize([&] { WarnAlreadyListed(inputs_.owner, texts::FileAlreadyInList); });
                continue;
            }
            TagFNameRow file;
            file.folder = platform::extractFilePath(path);
            file.name = platform::extractFileName(path);
            // The result is not looked at, so the file gets its row whether or not its tags could
            // be read.
            ReadTagFNameFields(path, options, file, format);
            const int row = nextRow++;
            Synchronize([&] {
                frmProgress->lblProgress->setText(platform::toQString(path));
                PutTagFNameRow(*names, *tags, row, file);
            });
            SetPercent(position, last, static_cast<int>(i), static_cast<int>(files.size()));
            if (Terminated())
                break;
        }
    } catch (...) {
        // The rows written so far stay, in both grids alike.
    }
    Synchronize([&] {
        // When every file was skipped, the grids keep their row count. Otherwise, with start 5 and
        // two new files, rows 5 and 6 are filled and the count becomes 7.
        if (nextRow > std::max(inputs_.start, 1))
            SetRenamingRowCount(*names, *tags, nextRow);
    });
}

// Unlike LoadTagFName, this appends to what the grids already list, so it has to look for
// duplicates in the grid itself.
void ProgressPos::LoadFNameTag() {
    auto [sg1, sg2] = inputs_.renamingGrids;
    if (sg1 == nullptr || sg2 == nullptr)
        return;
    const TagReadOptions options{inputs_.readID3v1, inputs_.readID3v2};
    std::vector<FNameTagRow> files;
    std::unordered_set<std::string> present;
    int firstRow = 1;
    // The catalog rows, the listed paths and the first free row are all taken in one call, so they
    // describe the same state of the grids, and the worker then runs on its own copies.
    Synchronize([&] {
        const platform::StringGrid& view = MainWindow().CatalogView();
        for (const int row : RowsToLoad()) files.push_back(FNameTagRowFromCatalog(view, row));
        for (std::string& path : ListedFNameTagPaths(*sg1)) present.insert(std::move(path));
        // An empty path in row 1 means the list is still blank, and that row is used. Otherwise
        // rows are appended: with rows 1 to 3 filled the count is 4, so the next file goes into
        // row 4.
        firstRow = sg1->cellView(ftPath, 1).empty() ? 1 : sg1->rowCount();
    });
    int nextRow = firstRow;
    bool duplicate = false;
    int position = 0;
    int last = 0;
    try {
        for (size_t i = 0; i < files.size(); ++i) {
            FNameTagRow& file = files[i];
            const std::string path = file.folder + file.name;
            // A file of another type is left out without a message and takes no row number.
            if (IsTaggableFile(path)) {
                if (present.contains(path)) {
                    if (files.size() == 1) {
                        duplicate = true;
                        Synchronize([&] {
                            if (!sg1->cellView(ftName, 1).empty())
                                WarnAlreadyListed(frmProgress, texts::RowAlreadyInList);
                        });
                    }
                } else {
                    SetPercent(position, last, static_cast<int>(i), static_cast<int>(files.size()));
                    bool listed = true;
                    if (options.any()) {
                        // The tags are cleared before the read, so values from the catalog cannot
                        // remain beside those read from the file. With no option set, the record
                        // stays as the catalog gave it.
                        file.id3v1.reset();
                        file.id3v2.reset();
                        listed = ReadFNameTagTags(path, options, file);
                    }
                    // A file that is not on disk gives its row to the next one.
                    if (listed) {
                        // The number is taken only once the file is known to be listed, so the
                        // filled rows have no gaps between them.
                        const int row = nextRow++;
                        Synchronize([&] {
                            frmProgress->lblProgress->setText(platform::toQString(path));
                            PutFNameTagRow(*sg1, *sg2, row, file);
                        });
                    }
                }
            }
            if (Terminated())
                break;
        }
    } catch (...) {
        // The rows written so far stay, in both grids alike.
    }
    Synchronize([&] {
        if (!duplicate && nextRow > firstRow)
            SetRenamingRowCount(*sg1, *sg2, nextRow);
    });
}

// The counterpart of AddToTagFName for the other window. Here no option means no tags are read at
// all, and the row holds just the folder and name.
void ProgressPos::AddToFNameTag() {
    auto [sg1, sg2] = inputs_.renamingGrids;
    if (sg1 == nullptr || sg2 == nullptr || inputs_.files == nullptr)
        return;
    const std::vector<std::string>& files = *inputs_.files;
    std::unordered_set<std::string> present;
    if (inputs_.present)
        present.insert(inputs_.present->begin(), inputs_.present->end());
    const TagReadOptions options{inputs_.readID3v1, inputs_.readID3v2};
    const int firstRow = std::max(inputs_.start, 1);
    int nextRow = firstRow;
    int position = 0;
    int last = 0;
    try {
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string& path = files[i];
            if (present.contains(path)) {
                if (files.size() == 1)
                    Synchronize([&] { WarnAlreadyListed(inputs_.owner, texts::FileAlreadyInList); });
                continue;
            }
            SetPercent(position, last, static_cast<int>(i), static_cast<int>(files.size()));
            FNameTagRow file;
            file.folder = platform::extractFilePath(path);
            file.name = platform::extractFileName(path);
            if (options.any())
                ReadFNameTagTags(path, options, file);
            // The row is taken whatever the read returned, so a file picked by the user is listed
            // even without tags.
            const int row = nextRow++;
            Synchronize([&] {
                frmProgress->lblProgress->setText(platform::toQString(path));
                PutFNameTagRow(*sg1, *sg2, row, file);
            });
            if (Terminated())
                break;
        }
    } catch (...) {
        // The rows written so far stay, in both grids alike.
    }
    Synchronize([&] {
        // The count changes only if at least one row was added; otherwise the grids stay as the
        // starter left them.
        if (nextRow > firstRow)
            SetRenamingRowCount(*sg1, *sg2, nextRow);
    });
}

}  // namespace sv

#include "rename/gui/RenamingWorker.h"

#include <QLabel>

#include <exception>
#include <functional>
#include <unordered_set>

#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/TagSave.h"
#include "jobs/TagWriteFailures.h"
#include "jobs/gui/Progress.h"
#include "jobs/gui/ProgressPos.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "rename/FileNameToTagRows.h"
#include "rename/TagToFileNameRows.h"

namespace sv {

namespace {

// Rows handed over in one call when nothing is read from disk.
constexpr size_t CatalogRowsPerHandOver = 4096;

void SetRenamingRowCount(platform::StringGrid& names, platform::StringGrid& tags, int rows) {
    names.setRowCount(std::max(rows, 2));
    tags.setRowCount(std::max(rows, 2));
}

// Runs `fill` on the worker, then `finish` on the user-interface thread even
// when `fill` throws: the rows written so far stay, in both grids alike, and
// the job reports why it stopped.
void FillThenFinish(ProgressPos& worker, const std::function<void()>& fill,
                    const std::function<void()>& finish) {
    std::exception_ptr failure;
    try {
        fill();
    } catch (...) {
        failure = std::current_exception();
    }
    worker.Synchronize(finish);
    if (failure)
        std::rethrow_exception(failure);
}

// Puts a file's row into the grids on the user-interface thread, naming the
// file under the progress bar.
void PutListedRow(ProgressPos& worker, const std::string& path, const std::function<void()>& put) {
    worker.Synchronize([&] {
        frmProgress->lblProgress->setText(platform::toQString(path));
        put();
    });
}

// The rows the load steps list: the explorer's selection while its page
// shows, else the catalog grid's selected rows. View rows, never master rows:
// the renaming windows write their results back into the view row they keep.
// Runs on the user-interface thread.
std::vector<int> RowsToLoad() {
    std::vector<int> rows;
    if (MainWindow().ExplorerPageShowing()) {
        rows = MainWindow().SelectedFileRows();
    } else {
        rows = MainWindow().CatalogView().selectedRows();
    }
    const int count = MainWindow().CatalogView().rowCount();
    std::erase_if(rows, [count](int row) { return row < 1 || row >= count; });
    return rows;
}

// The add steps of both windows: each chosen file not listed yet gets the
// next row of both grids, read as `read` says; a single file already listed
// is refused with a warning.
template <class Row, class Read, class Put>
void AddChosenFiles(ProgressPos& worker, const RenamingWorkerInputs& inputs, Read read, Put put) {
    auto [first, second] = inputs.grids;
    if (first == nullptr || second == nullptr || inputs.files == nullptr)
        return;
    const std::vector<std::string>& files = *inputs.files;
    // Paths name files exactly: two spellings in another letter case are two files.
    std::unordered_set<std::string> present;
    if (inputs.present)
        present.insert(inputs.present->begin(), inputs.present->end());
    const int firstRow = std::max(inputs.start, 1);
    int nextRow = firstRow;
    int position = 0;
    int last = 0;
    FillThenFinish(
        worker,
        [&] {
            for (size_t i = 0; i < files.size(); ++i) {
                const std::string& path = files[i];
                if (present.contains(path)) {
                    if (files.size() == 1)
                        worker.Synchronize(
                            [&] { WarnAlreadyListed(inputs.owner, texts::FileAlreadyInList); });
                    continue;
                }
                worker.SetPercent(position, last, static_cast<int>(i), static_cast<int>(files.size()));
                Row file;
                file.folder = platform::extractFilePath(path);
                file.name = platform::extractFileName(path);
                read(path, file);
                const int row = nextRow++;
                PutListedRow(worker, path, [&] { put(*first, *second, row, file); });
                if (worker.Terminated())
                    break;
            }
        },
        [&] {
            if (nextRow > firstRow)
                SetRenamingRowCount(*first, *second, nextRow);
        });
}

}  // namespace

void LoadTagFNameRows(ProgressPos& worker, const RenamingWorkerInputs& inputs) {
    auto [names, tags] = inputs.grids;
    if (names == nullptr || tags == nullptr)
        return;
    const TagReadOptions options{inputs.readID3v1, inputs.readID3v2};
    // The catalog's rows are copied out once; the catalog does not change while the dialog is up.
    std::vector<TagFNameRow> files;
    worker.Synchronize([&] {
        const platform::StringGrid& view = MainWindow().CatalogView();
        for (const int row : RowsToLoad()) files.push_back(TagFNameRowFromCatalog(view, row));
    });
    int nextRow = 1;
    int position = 0;
    int last = 0;
    FillThenFinish(
        worker,
        [&] {
            if (!options.any()) {
                for (size_t first = 0; first < files.size(); first += CatalogRowsPerHandOver) {
                    const size_t end = std::min(files.size(), first + CatalogRowsPerHandOver);
                    worker.Synchronize([&] {
                        platform::GridUpdate namesUpdate(*names);
                        platform::GridUpdate tagsUpdate(*tags);
                        for (size_t i = first; i < end; ++i)
                            PutTagFNameRow(*names, *tags, nextRow++, files[i]);
                    });
                }
            } else {
                const CellFormat& format = SystemCellFormat();
                for (size_t i = 0; i < files.size(); ++i) {
                    TagFNameRow& file = files[i];
                    const std::string path = file.folder + file.name;
                    file.missing = !ReadTagFNameFields(path, options, file, format);
                    const int row = nextRow++;
                    PutListedRow(worker, path, [&] { PutTagFNameRow(*names, *tags, row, file); });
                    worker.SetPercent(position, last, static_cast<int>(i), static_cast<int>(files.size()));
                    if (worker.Terminated())
                        break;
                }
            }
        },
        [&] { SetRenamingRowCount(*names, *tags, nextRow); });
}

void AddTagFNameFiles(ProgressPos& worker, const RenamingWorkerInputs& inputs) {
    // Neither option or both: the whole file is read.
    TagReadOptions options{inputs.readID3v1, inputs.readID3v2};
    if (options.id3v1 && options.id3v2)
        options = {};
    const CellFormat& format = SystemCellFormat();
    AddChosenFiles<TagFNameRow>(
        worker, inputs,
        [&](const std::string& path, TagFNameRow& file) { ReadTagFNameFields(path, options, file, format); },
        PutTagFNameRow);
}

void LoadFNameTagRows(ProgressPos& worker, const RenamingWorkerInputs& inputs) {
    auto [sg1, sg2] = inputs.grids;
    if (sg1 == nullptr || sg2 == nullptr)
        return;
    const TagReadOptions options{inputs.readID3v1, inputs.readID3v2};
    std::vector<FNameTagRow> files;
    std::unordered_set<std::string> present;
    int firstRow = 1;
    worker.Synchronize([&] {
        const platform::StringGrid& view = MainWindow().CatalogView();
        for (const int row : RowsToLoad()) files.push_back(FNameTagRowFromCatalog(view, row));
        for (std::string& path : ListedFNameTagPaths(*sg1)) present.insert(std::move(path));
        firstRow = sg1->cellView(ftPath, 1).empty() ? 1 : sg1->rowCount();
    });
    int nextRow = firstRow;
    int position = 0;
    int last = 0;
    // Files the window does not list, each with the reason.
    TagWriteFailures leftOut;
    FillThenFinish(
        worker,
        [&] {
            for (size_t i = 0; i < files.size(); ++i) {
                FNameTagRow& file = files[i];
                const std::string path = file.folder + file.name;
                if (!IsTaggableFile(path)) {
                    leftOut.files.push_back({path, PassedOverReason(path)});
                } else {
                    if (present.contains(path)) {
                        if (files.size() == 1)
                            worker.Synchronize([&] {
                                if (!sg1->cellView(ftName, 1).empty())
                                    WarnAlreadyListed(frmProgress, texts::RowAlreadyInList);
                            });
                    } else {
                        worker.SetPercent(position, last, static_cast<int>(i),
                                          static_cast<int>(files.size()));
                        bool listed = true;
                        if (options.any()) {
                            file.id3v1.reset();
                            file.id3v2.reset();
                            listed = ReadFNameTagTags(path, options, file);
                        }
                        // A file that is not on disk gives its row to the next one.
                        if (listed) {
                            const int row = nextRow++;
                            PutListedRow(worker, path, [&] { PutFNameTagRow(*sg1, *sg2, row, file); });
                        }
                    }
                }
                if (worker.Terminated())
                    break;
            }
        },
        [&] {
            if (nextRow > firstRow)
                SetRenamingRowCount(*sg1, *sg2, nextRow);
            if (!leftOut.empty())
                platform::ShowInformation(frmProgress, platform::toQString(ProductTitle),
                                          platform::toQString(TagWriteFailureText(
                                              leftOut, "File Name to Tag leaves out these files:")));
        });
}

void AddFNameTagFiles(ProgressPos& worker, const RenamingWorkerInputs& inputs) {
    const TagReadOptions options{inputs.readID3v1, inputs.readID3v2};
    AddChosenFiles<FNameTagRow>(
        worker, inputs,
        [&](const std::string& path, FNameTagRow& file) {
            if (options.any())
                ReadFNameTagTags(path, options, file);
        },
        PutFNameTagRow);
}

void RemoveRenamingRows(ProgressPos& worker, const RenamingWorkerInputs& inputs) {
    auto [first, second] = inputs.grids;
    if (inputs.selection != nullptr && first != nullptr && second != nullptr)
        RemoveSelectedPairedRows(worker, *inputs.selection, *first, *second);
}

}  // namespace sv

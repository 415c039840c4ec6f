// Tag to File Name: listing files from the catalog and from disk, and removing rows.
#include <QAction>
#include <QCheckBox>

#include "catalog/CatalogColumn.h"
#include "catalog/RowRemoval.h"
#include "formats/dispatch/FileTypeFilters.h"
#include "jobs/AddItems.h"
#include "jobs/gui/Additems.h"
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "rename/gui/Tagtofilename.h"

namespace sv {

// The grid whose selection counts is chosen from the focus at the moment of the call, so the same
// command acts on `sg` or `sgTmp` depending on where the user last was. The tag check boxes are
// read then too, so a later click doesn't reach a running job.
RenamingWorkerInputs TfrmTagFName::ListWorkerInputs() {
    return {.grids = {&sg, &sgTmp},
            .selection = NamesGridFocused() ? &sg : &sgTmp,
            .readID3v1 = cbReadID3v1->isChecked(),
            .readID3v2 = cbReadID3v2->isChecked()};
}

void TfrmTagFName::OpenFromCatalog() {
    const platform::StringGrid& view = MainWindow().CatalogView();
    // The worker lists the catalog's selected rows, or the explorer's selected items.
    const bool catalogEmpty = view.rowCount() <= 2 && view.cellView(ccFilePath, 1).empty();
    // A catalog of two rows with a blank path in row 1 counts as empty and starts no job; with
    // three rows the path isn't looked at. The main window owns this job because this window isn't
    // shown yet.
    if (!catalogEmpty)
        RunListWorker(LoadTagFNameRows, MainWindow().Window(), Text(texts::ScanningTags), "");
    platform::ShowModal(this);
}

void TfrmTagFName::mAddFilesClick() {
    const AudioOpenFilter filter = AudioFileOpenFilter(AudioFilterUse::EveryType);
    const auto choice = platform::ChooseOpenFiles(this, {.title = QStringLiteral("Add Files"),
                                                         .filter = platform::toQString(filter.text),
                                                         .startPath = QString(),
                                                         .filterIndex = filter.allKnownIndex});
    // A cancelled dialog gives no value; that and an empty choice both leave the list and status
    // bar untouched.
    if (!choice || choice->paths.isEmpty())
        return;
    std::vector<std::string> files;
    for (const QString& path : choice->paths) files.push_back(platform::toStdString(path));
    AddFiles(files);
}

// Both lists reach the worker as pointers, and `present` is a local, so this relies on
// RunListWorker returning after the step has ended.
void TfrmTagFName::AddFiles(const std::vector<std::string>& files) {
    const std::vector<std::string> present = ListedTagFNamePaths(sg);
    RunListWorker(AddTagFNameFiles, this, Text(texts::ScanningTags), "", &files, &present,
                  FirstNewTagFNameRow(sg));
    UpdateTagFNameStatusBar();
}

// The add-items window asks for the folder itself, starting from the one it
// shows last, and lists the folder tree's audio files through the worker.
void TfrmTagFName::mAddFolderClick() {
    const AddItemsWindow target{.target = AddItemsTarget::TagToFileName,
                                .grid = &sg,
                                .folderColumn = rcFilePath,
                                .nameColumn = rcOldName,
                                .addFiles = [this](const std::vector<std::string>& files,
                                                   const std::vector<std::string>& present, int firstRow) {
                                    // `firstRow` comes from the add-items window on each call, so
                                    // a later batch need not start at the row computed below.
                                    RunListWorker(AddTagFNameFiles, this, Text(texts::ScanningTags), "",
                                                  &files, &present, firstRow);
                                }};
    frmAddItems->OpenForWindow(target, FirstNewTagFNameRow(sg), QString());
    UpdateTagFNameStatusBar();
}

void TfrmTagFName::mDelRowClick() {
    holdChecks = true;
    RunListWorker(RemoveRenamingRows, this, Text(texts::RemovingItems), Text(texts::PleaseWait));
    // Fewer than two rows means no data row is left below the header. Both grids are reset
    // together even if one ran out, which keeps them paired.
    if (sg.rowCount() < 2 || sgTmp.rowCount() < 2)
        EmptyTagFNameGrids(sg, sgTmp);
    holdChecks = false;
    EnableRenameCommand();
    UpdateTagFNameStatusBar();
}

// Unlike mDelRowClick, this takes the rows from `sgTmp` whatever has the focus, and removes them
// directly without the worker.
void TfrmTagFName::pDelRowID3Click() {
    const std::vector<int> rows = SelectedDataRows(sgTmp);
    holdChecks = true;
    // Going backwards keeps the remaining indices valid when the list ascends: for rows 2 and 4,
    // removing 2 first would move row 4 to 3. A row must exist in both grids, since the pair is
    // removed under one index.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (*row < sg.rowCount() && *row < sgTmp.rowCount())
            RemovePairedRow(sg, sgTmp, *row);
    if (sg.rowCount() < 2 || sgTmp.rowCount() < 2)
        EmptyTagFNameGrids(sg, sgTmp);
    holdChecks = false;
    EnableRenameCommand();
    UpdateTagFNameStatusBar();
}

void TfrmTagFName::TerminateTagJob() {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument.
    sv::TerminateTagJob(this);
}

}  // namespace sv

// Tag to File Name: its file list and removing rows.
#include <QAction>
#include <QCheckBox>

#include "catalog/RowRemoval.h"
#include "formats/dispatch/FileTypeFilters.h"
#include "jobs/AddItems.h"
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "platform/gui/GridView.h"
#include "rename/gui/TagToFileName.h"

namespace sv {

// The selection comes from the focused grid, or from the tag grid when the names do not have the
// focus.
RenamingWorkerInputs TfrmTagFName::ListWorkerInputs() {
    return {.grids = {&sg, &sgTmp},
            .selection = NamesGridFocused() ? &sg : &sgTmp,
            .readID3v1 = cbReadID3v1->isChecked(),
            .readID3v2 = cbReadID3v2->isChecked()};
}

TemplateWindow::FileListing TfrmTagFName::Listing() {
    return {.fromCatalog = LoadTagFNameRows,
            .addFiles = AddTagFNameFiles,
            .openFilter = AudioFilterUse::EveryType,
            .addItemsTarget = AddItemsTarget::TagToFileName,
            .names = &sg,
            .folderColumn = rcFilePath,
            .nameColumn = rcOldName,
            .listedPaths = ListedTagFNamePaths,
            .firstNewRow = FirstNewTagFNameRow};
}

void TfrmTagFName::mDelRowClick() {
    // Held from before the first removal; RowsRemoved lifts it.
    holdChecks = true;
    RunListWorker(RemoveRenamingRows, this, Text(texts::RemovingItems), Text(texts::PleaseWait));
    RowsRemoved();
}

void TfrmTagFName::pDelRowID3Click() {
    const std::vector<int> rows = SelectedDataRows(sgTmp);
    holdChecks = true;
    // Goes from the last row to the first: removing row 2 before row 5 would turn row 5 into row
    // 4. A row must exist in both grids, so that they stay paired.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (*row < sg.rowCount() && *row < sgTmp.rowCount())
            RemovePairedRow(sg, sgTmp, *row);
    RowsRemoved();
}

void TfrmTagFName::RowsRemoved() {
    // Fewer than two rows means only the header is left; the blank data row that UpdateStatusBar
    // reads has to be put back.
    if (sg.rowCount() < 2 || sgTmp.rowCount() < 2)
        EmptyTagFNameGrids(sg, sgTmp);
    holdChecks = false;
    EnableRenameCommand();
    UpdateStatusBar();
}

void TfrmTagFName::TerminateTagJob() {
    // The sv:: is needed, since the plain name would find this method itself, which takes no
    // argument.
    sv::TerminateTagJob(this);
}

}  // namespace sv

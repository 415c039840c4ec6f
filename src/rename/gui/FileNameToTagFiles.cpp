// File Name to Tag: its file list, removing rows, Preview and Apply.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "formats/dispatch/FileTypeFilters.h"
#include "jobs/AddItems.h"
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "platform/gui/QtText.h"
#include "rename/FileNameParser.h"
#include "rename/FileNameToTagGrids.h"
#include "rename/FileNameToTagRows.h"
#include "rename/gui/FileNameToTag.h"
#include "rename/gui/FileNameToTagWindowJob.h"
#include "texttools/TextTools.h"
#include "texttools/gui/TrimSpaces.h"

namespace sv {

// Both grids go to the worker because a row must leave the two together, while the shown tab alone
// says which rows are selected.
RenamingWorkerInputs TfrmFNameTag::ListWorkerInputs() {
    return {.grids = {&sg1, &sg2},
            .selection = &ActiveGrid(),
            .readID3v1 = Item("mReadID3v1")->isChecked(),
            .readID3v2 = Item("mReadID3v2")->isChecked()};
}

TemplateWindow::FileListing TfrmFNameTag::Listing() {
    // sg1 stands for both grids here, as the folder and name are read from its columns.
    return {.fromCatalog = LoadFNameTagRows,
            .addFiles = AddFNameTagFiles,
            .openFilter = AudioFilterUse::TagWindows,
            .addItemsTarget = AddItemsTarget::FileNameToTag,
            .names = &sg1,
            .folderColumn = ftPath,
            .nameColumn = ftName,
            .listedPaths = ListedFNameTagPaths,
            .firstNewRow = FirstNewFNameTagRow};
}

void TfrmFNameTag::mDelRowClick() {
    RunListWorker(RemoveRenamingRows, this, Text(texts::RemovingItems), Text(texts::PleaseWait));
    // Fewer than two rows means that only the header is left; both grids are then put back into
    // their common empty state.
    if (sg1.rowCount() < 2 || sg2.rowCount() < 2)
        EmptyFNameTagGrids(sg1, sg2);
    UpdateStatusBar();
}

void TfrmFNameTag::TerminateTagJob() {
    // Without `sv::` the name would find this member function, which takes no argument.
    sv::TerminateTagJob(this);
}

void TfrmFNameTag::mPreViewClick() {
    // Works on the two grids only; the job started by mApplyClick writes the tags.
    ParseFileNames(sg1, sg2, platform::toStdString(ComboBox->currentText()), ParseOptions());
}

void TfrmFNameTag::mApplyClick() {
    // Trimming runs before the job, so that the trimmed texts are the ones saved. Default options
    // stand in while the trim window does not exist.
    if (Item("mDelSpacesAuto")->isChecked())
        TrimChangedFNameTagCells(sg1, sg2, frmDelSpaces ? frmDelSpaces->Options() : TrimOptions{});
    if (!RunTimerJob(Text(texts::SavingTags), "",
                     [this](ProgressJobView& view) { ApplyFileNameTagsJob(view, *this); }))
        return;
    UpdateStatusBar();
}

}  // namespace sv

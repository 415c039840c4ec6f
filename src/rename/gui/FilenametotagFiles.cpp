// File Name to Tag: listing files from the catalog and from disk, removing
// rows, Preview and Apply.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "catalog/CatalogColumn.h"
#include "formats/dispatch/FileTypeFilters.h"
#include "jobs/AddItems.h"
#include "jobs/gui/Additems.h"
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "rename/FNameTagGrids.h"
#include "rename/FNameTagRows.h"
#include "rename/FileNameParser.h"
#include "rename/gui/Filenametotag.h"
#include "rename/gui/FilenametotagJob.h"
#include "texttools/TextTools.h"
#include "texttools/gui/Removespaces.h"

namespace sv {

// Gathers the worker's inputs from the controls as they stand at the moment of the call. The file
// list, the list of present paths, the start row and the owner keep their defaults here; the add
// step returns without listing anything while the file list is null, so a caller that adds files
// has to supply it.
RenamingWorkerInputs TfrmFNameTag::ListWorkerInputs() {
    // The shown tab supplies the selection, yet removal takes the rows out of both grids, because
    // row r must stay the same file in each.
    return {.grids = {&sg1, &sg2},
            .selection = &ActiveGrid(),
            .readID3v1 = Item("mReadID3v1")->isChecked(),
            .readID3v2 = Item("mReadID3v2")->isChecked()};
}

void TfrmFNameTag::OpenFromCatalog() {
    const platform::StringGrid& view = MainWindow().CatalogView();
    // The worker lists the catalog's selected rows, or the explorer's selected items.
    const bool catalogEmpty = view.rowCount() <= 2 && view.cellView(ccFilePath, 1).empty();
    // With a read option checked, the loader drops the catalog's tag values and reads them from
    // the file; with both unchecked the catalog's values are listed as they are. Paths already in
    // the grid are skipped, so opening the window twice on one selection does not double its rows.
    if (!catalogEmpty)
        RunListWorker(LoadFNameTagRows, MainWindow().Window(), Text(texts::ScanningTags), "");
    platform::ShowModal(this);
}

void TfrmFNameTag::mAddFilesClick() {
    const AudioOpenFilter filter = AudioFileOpenFilter(AudioFilterUse::TagWindows);
    const auto choice = platform::ChooseOpenFiles(this, {.title = QStringLiteral("Add Files"),
                                                         .filter = platform::toQString(filter.text),
                                                         .startPath = QString(),
                                                         .filterIndex = filter.allKnownIndex});
    if (!choice || choice->paths.isEmpty())
        return;
    std::vector<std::string> files;
    for (const QString& path : choice->paths) files.push_back(platform::toStdString(path));
    AddFiles(files);
}

void TfrmFNameTag::AddFiles(const std::vector<std::string>& files) {
    const std::vector<std::string> present = ListedFNameTagPaths(sg1);
    // Both lists go over by address and must live until the worker ends. Numbering example: with
    // first row 5 and three files of which one is already listed, the new files take rows 5 and 6
    // and both grids end with a row count of 7.
    RunListWorker(AddFNameTagFiles, this, Text(texts::ScanningTags), "", &files, &present,
                  FirstNewFNameTagRow(sg1));
    UpdateFNameTagStatusBar();
}

// The add-items window asks for the folder itself, starting from the one it
// shows last, and lists the folder tree's audio files through the worker.
void TfrmFNameTag::mAddFolderClick() {
    const AddItemsWindow target{.target = AddItemsTarget::FileNameToTag,
                                .grid = &sg1,
                                .folderColumn = ftPath,
                                .nameColumn = ftName,
                                .addFiles = [this](const std::vector<std::string>& files,
                                                   const std::vector<std::string>& present, int firstRow) {
                                    // The captured window and the caller's two lists are used by
                                    // address, so they have to outlast the worker run.
                                    RunListWorker(AddFNameTagFiles, this, Text(texts::ScanningTags), "",
                                                  &files, &present, firstRow);
                                }};
    frmAddItems->OpenForWindow(target, FirstNewFNameTagRow(sg1), QString());
    UpdateFNameTagStatusBar();
}

void TfrmFNameTag::mDelRowClick() {
    RunListWorker(RemoveRenamingRows, this, Text(texts::RemovingItems), Text(texts::PleaseWait));
    // File rows start at 1, so a count below 2 means that none is left; both grids are then reset
    // together to stay paired.
    if (sg1.rowCount() < 2 || sg2.rowCount() < 2)
        EmptyFNameTagGrids(sg1, sg2);
    UpdateFNameTagStatusBar();
}

void TfrmFNameTag::TerminateTagJob() {
    // The qualifier is needed: inside the class the bare name finds this member, which takes no
    // argument.
    sv::TerminateTagJob(this);
}

void TfrmFNameTag::mPreViewClick() {
    ParseFileNames(sg1, sg2, platform::toStdString(ComboBox->currentText()), ParseOptions());
}

void TfrmFNameTag::mApplyClick() {
    // Trimming comes before the save job, so the job finds the trimmed cells. The cells stay
    // trimmed in the grids even when the job below reports false.
    if (Item("mDelSpacesAuto")->isChecked()) {
        const TrimOptions options = frmDelSpaces ? frmDelSpaces->Options() : TrimOptions{};
        const auto trim = [&](platform::StringGrid& grid, int first, int last) {
            platform::GridUpdate update(grid);
            for (int row = 1; row < grid.rowCount(); ++row)
                for (int col = first; col <= last; ++col) {
                    const std::string text = TrimSpaces(grid.cellView(col, row), options);
                    if (text != grid.cellView(col, row))
                        grid.setCell(col, row, text);
                }
        };
        trim(sg1, ftV1First, ftV1Last);
        trim(sg2, 1, FNameTagV2ColumnCount - 1);
    }
    if (!RunTimerJob(Text(texts::SavingTags), "",
                     [this](ProgressJobView& view) { ApplyFileNameTagsJob(view, *this); }))
        return;
    UpdateFNameTagStatusBar();
}

}  // namespace sv

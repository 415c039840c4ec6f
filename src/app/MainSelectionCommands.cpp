// The main window's commands on the selected files: the tag editor, removing
// rows, deleting files to the trash, copy and move, showing a file in the file
// manager or its properties, writing edited tags, and the converter hand-off.
// On the explorer page they act on the rows of the explorer's selected items.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include <exception>
#include <filesystem>

#include "app/ExplorerPane.h"
#include "app/Main.h"
#include "app/PlayerPart.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/CellTexts.h"
#include "catalog/ChangedMark.h"
#include "catalog/FileDeletion.h"
#include "catalog/RowRemoval.h"
#include "catalog/gui/ExploreFile.h"
#include "catalog/gui/FileProperties.h"
#include "catalog/gui/TagEditorRequest.h"
#include "exchange/gui/CopyMove.h"
#include "exchange/gui/Find.h"
#include "jobs/SaveCatalogTags.h"
#include "jobs/gui/Progress.h"
#include "jobs/gui/ProgressJobView.h"
#include "jobs/gui/ProgressPos.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/ProductTitle.h"
#include "platform/TextFormat.h"
#include "platform/Trash.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "player/Playlist.h"
#include "player/Ratings.h"
#include "player/gui/Player.h"
#include "player/gui/PlaylistPane.h"

namespace sv {

namespace {

// How many failed files a message lists before it only counts the rest.
constexpr size_t MaxListedFiles = 20;

QString FileNotFoundText(const std::string& path) {
    return platform::toQString(FormatText(texts::FileNotFound, {path}));
}

QString TrashQuestion(size_t count) {
    return platform::toQString(count == 1 ? Text(texts::TrashSelectedFile)
                                          : FormatText(texts::TrashSelectedFiles, {count}));
}

QString TrashFailureText(const std::vector<std::string>& failed) {
    std::string text = Text(texts::TrashRefusedInCatalog);
    for (size_t i = 0; i < failed.size() && i < MaxListedFiles; ++i) text += "\n" + failed[i];
    if (failed.size() > MaxListedFiles)
        text += "\n" + FormatText(texts::AndMoreFiles, {failed.size() - MaxListedFiles});
    return platform::toQString(text);
}

}  // namespace

void TfrmMain::ConnectSelectionCommands() {
    const auto connectCommand = [this](const char* name, auto command) {
        QAction* item = Item(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, command);
    };
    // Remove Items is enabled with the other grid commands, while the catalog has rows.
    for (const char* name : {"mRowsDel", "atbSGRemove"})
        connect(Item(name), &QAction::triggered, this, &TfrmMain::mRowsDelClick);
    connectCommand("mFileDel", &TfrmMain::mFileDelClick);
    connectCommand("mExplore", &TfrmMain::mExploreClick);
    connectCommand("mElProp", &TfrmMain::mElPropClick);
    connectCommand("mTagsRefresh", &TfrmMain::mTagsRefreshClick);

    // The grid's menu offers the same commands on its rows.
    AdvPopupMenuSG->addSeparator();
    for (const char* name : {"mID3Edit", "mTagFName", "mFNameTag"}) AdvPopupMenuSG->addAction(Item(name));
    AdvPopupMenuSG->addSeparator();
    for (const char* name : {"mRowsDel", "mFileDel", "mCopyMove", "mExplore"})
        AdvPopupMenuSG->addAction(Item(name));
    UpdateEditCommands();
}

std::vector<int> TfrmMain::SelectedFileRows() {
    std::vector<int> rows = ExplorerPageShowing()
                                ? ExplorerSelectionRows(sg, explorer_->Address(), explorer_->SelectedItems())
                                : sg.selectedRows();
    std::erase_if(rows, [this](int row) { return row < 1 || row >= sg.rowCount(); });
    return rows;
}

std::string TfrmMain::CurrentFile() {
    if (ExplorerPageShowing()) {
        const std::vector<int> rows = SelectedFileRows();
        return rows.empty() ? std::string()
                            : sg.cell(ccFilePath, rows.front()) + sg.cell(ccFileName, rows.front());
    }
    const int row = sg.selection().top;
    if (row < 1 || row >= sg.rowCount() || sg.cellView(ccFileName, row).empty())
        return {};
    return sg.cell(ccFilePath, row) + sg.cell(ccFileName, row);
}

void TfrmMain::AddExplorerSelectionToPlaylist() {
    player_->AddCatalogRows(ExplorerSelectionRows(sg, explorer_->Address(), explorer_->SelectedItems()));
}

void TfrmMain::mID3EditClick() {
    if (frmFind->isVisible() && frmFind->isActiveWindow()) {
        frmFind->pTagEditClick();
        return;
    }
    std::vector<TagEditorCandidate> candidates;
    if (!IsCatalogEmpty(sg))
        // View rows on both pages: the editor writes its tags back into the view
        // row, and into the master through the view row's link.
        for (const int row : SelectedFileRows())
            candidates.push_back({sg.cell(ccFilePath, row) + sg.cell(ccFileName, row), row});
    OpenTagEditorOn(candidates);
}

void TfrmMain::mRowsDelClick() {
    if (ExplorerPageShowing()) {
        if (!explorer_->List()->selectedItems().isEmpty())
            atbExpDeleteClick();
        return;
    }
    const RowsInBulk bulk;
    std::exception_ptr failure;
    try {
        const std::vector<int> rows = SelectedFileRows();
        if (IsCatalogEmpty(sg) || rows.empty()) {
            // Nothing to remove.
        } else if (!Filtered && static_cast<int>(rows.size()) == sg.rowCount() - 1) {
            platform::GridUpdate update(sg);
            ClearCatalogGrid(sg);
            sg.setRowCount(2);
            sg.setSelection({0, 1, 0, 1});
            CopyCatalogToMaster(sg, sgtmp);
        } else if (Filtered) {
            RunThreadedJob(Text(texts::RemovingItems), Text(texts::PleaseWait), this,
                           [this](ProgressPos& worker) { RemoveSelectedCatalogRows(worker, sg); });
        } else {
            sv::RemoveCatalogViewRows(sg, sgtmp, false, rows);
        }
    } catch (...) {
        // The closing steps run whatever was removed; then the failure is shown.
        failure = std::current_exception();
    }
    EnsureEmptyCatalogRow(sg);
    if (!Filtered && IsCatalogEmpty(sg)) {
        ResetUndoHistory();
        UpdateUndoButtons();
    }
    ExplorerOutdated = true;
    RefreshCatalogStatus();
    RefreshRatingColumn();
    CatalogSaved = false;
    if (failure)
        std::rethrow_exception(failure);
}

void TfrmMain::mFileDelClick() {
    const std::vector<FileToDelete> files = FilesOfRows(sg, SelectedFileRows());
    if (files.empty() ||
        !platform::AskYesNo(this, platform::toQString(ProductTitle), TrashQuestion(files.size())))
        return;
    FileDeletion deletion;
    std::exception_ptr failure;
    {
        const RowsInBulk bulk;
        try {
            deletion = TrashCatalogFiles(files, platform::MoveToTrash);
            if (!deletion.rowsToRemove.empty()) {
                sv::RemoveCatalogViewRows(sg, sgtmp, Filtered, deletion.rowsToRemove);
                CatalogSaved = false;
            }
        } catch (...) {
            // The rows of the files already gone may stay; the closing steps
            // still run, then the failure is shown.
            failure = std::current_exception();
        }
        ExplorerOutdated = true;
        EnsureEmptyCatalogRow(sg);
        UpdateUndoButtons();
        RefreshCatalogStatus();
        RefreshRatingColumn();
    }
    if (failure)
        std::rethrow_exception(failure);
    if (!deletion.failed.empty())
        platform::ShowError(this, platform::toQString(ProductTitle), TrashFailureText(deletion.failed));
}

void TfrmMain::mCopyMoveClick() {
    QString source = platform::toQString(Text(texts::MultipleFilesCopyMove));
    if (ExplorerPageShowing()) {
        const std::vector<ExplorerItem> items = explorer_->SelectedItems();
        if (items.size() == 1)
            source = platform::toQString(items.front().kind == ExplorerItemKind::File
                                             ? explorer_->Address() + items.front().caption
                                             : ExplorerItemFolder(explorer_->Address(), items.front()));
    } else if (const std::vector<int> rows = SelectedFileRows(); rows.size() == 1) {
        source = platform::toQString(sg.cell(ccFilePath, rows.front()) + sg.cell(ccFileName, rows.front()));
    }
    frmCopyMove->edSource->setText(source);
    ResetDragFlags();
    platform::ShowModal(frmCopyMove);
}

void TfrmMain::mExploreClick() {
    if (const std::string path = CurrentFile(); !path.empty())
        ExploreFile(this, path);
    ResetDragFlags();
}

void TfrmMain::mElPropClick() {
    const std::string path = CurrentFile();
    if (path.empty())
        return;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        platform::ShowError(this, platform::toQString(ProductTitle), FileNotFoundText(path));
    else
        ShowPropertiesOfFile(this, path);
}

void TfrmMain::mTagsRefreshClick() {
    ResetDragFlags();
    int filesSaved = 0;
    if (!RunTimerJob(Text(texts::SavingTags), "", [this, &filesSaved](ProgressJobView& view) {
            const CatalogTagsSave save = SaveCatalogTags(sg, view, SystemCellFormat());
            filesSaved = save.filesSaved;
            view.ReportFailures(save.failures);
        }))
        return;
    // The job shows each row it handled as its file now is, without the mark;
    // the master's copy of the row follows, so showing every row again brings
    // no old cell or mark back.
    for (int row = 1; row < sg.rowCount(); ++row) {
        if (sg.cellView(ccChanged, row) == ChangedMark)
            continue;
        const std::optional<int> master = Filtered ? MasterRowOf(sg, row, sgtmp) : std::optional<int>(row);
        if (master && *master < sgtmp.rowCount() && sgtmp.cellView(ccChanged, *master) == ChangedMark)
            CopyViewRowsToMaster(sg, sgtmp, row, row, Filtered);
    }
    RefreshRatingColumn();
    // Until the selection moves: what the save wrote, and the rows still marked
    // changed (failed, or hidden by the filter, which the save does not reach).
    int unsaved = 0;
    for (int row = 1; row < sgtmp.rowCount(); ++row) unsaved += sgtmp.cellView(ccChanged, row) == ChangedMark;
    SetStatusPanelText(1, platform::toQString(SaveStatusText(filesSaved, unsaved)));
}

}  // namespace sv

// The main window's Open command, which opens a file by its type, the table
// import into the catalog and Create New Catalog.
#include <QAction>
#include <QCheckBox>

#include <exception>

#include "app/LangMessageBox.h"
#include "app/Main.h"
#include "player/Ratings.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/RecentCatalogs.h"
#include "catalog/gui/Columns.h"
#include "catalog/gui/Splashscr.h"
#include "exchange/CsvTable.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTags.h"
#include "jobs/gui/Additems.h"
#include "jobs/gui/Newcatalog.h"
#include "jobs/gui/Refreshcatalog.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"
#include "rename/gui/Symbreplace.h"
#include "rename/gui/Tagtofilename.h"

namespace sv {

namespace {

// The playlist import tells M3U and PLS files apart by the import dialog's filter.
constexpr int ImportFilterM3U = 3;
constexpr int ImportFilterPLS = 4;

}  // namespace

void TfrmMain::ConnectFileCommands() {
    const auto connectCommand = [this](const char* name, void (TfrmMain::*command)(), bool enabled = true) {
        QAction* item = Item(name);
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, command);
    };
    connectCommand("mOpen", &TfrmMain::mOpenClick);
    connectCommand("tbOpen", &TfrmMain::mOpenClick);
    connectCommand("mSave", &TfrmMain::mSaveClick);
    connectCommand("tbSave", &TfrmMain::mSaveClick);
    connectCommand("mSaveAs", &TfrmMain::mSaveAsClick);
    connectCommand("mCols", &TfrmMain::mColsClick);
    connectCommand("mAutorepList", &TfrmMain::mAutorepListClick);
    connectCommand("mTagFName", &TfrmMain::mTagFNameClick);
    connectCommand("mCreate", &TfrmMain::mCreateClick);
    connectCommand("tbNew", &TfrmMain::mCreateClick);
    connectCommand("mAddFiles", &TfrmMain::mAddFilesClick);
    connectCommand("tbAddFiles", &TfrmMain::mAddFilesClick);
    connectCommand("mAddFolder", &TfrmMain::mAddFolderClick);
    connectCommand("tbAddFolder", &TfrmMain::mAddFolderClick);
    connectCommand("mRefreshDisk", &TfrmMain::mRefreshDiskClick);
    connectCommand("tbRefresh", &TfrmMain::mRefreshDiskClick);
    connectCommand("mID3Edit", &TfrmMain::mID3EditClick);
    connectCommand("tbTagEdit", &TfrmMain::mID3EditClick);
    mAutosave->setEnabled(true);
    BuildRecentMenus();
}

void TfrmMain::ShowNotice(const QString& text) {
    platform::ShowInformation(this, platform::toQString(ProductTitle), text);
}

void TfrmMain::mOpenClick() {
    if (!QuerySaveCatalog())
        return;
    const auto choice =
        platform::ChooseOpenFile(this, {.title = OpenDialog.title,
                                        .filter = OpenDialog.filter,
                                        .startPath = platform::toQString(OpenDialogFileName)});
    if (!choice || choice->paths.isEmpty())
        return;
    const std::string path = platform::toStdString(choice->paths.front());
    OpenDialogFileName = path;
    const std::string extension = LowerCaseExtension(path);
    if (extension == CatalogFileExtension) {
        UpdateRecentList(path);
        LoadCatalog(path);
        RefreshRatingColumn(sg);
    } else if (extension == ".svp") {
        OpenPlaylistInPane(path);
    } else if (extension == ".bin" || extension == ".csv" || extension == ".xls" || extension == ".sql") {
        ImportDialogFileName = path;
        ImportTableFile();
    } else if (extension == ".m3u" || extension == ".pls") {
        ImportDialogFilterIndex = extension == ".m3u" ? ImportFilterM3U : ImportFilterPLS;
        ShowNotice(QStringLiteral("Playlist import [M3U, PLS] is not available in this version."));
    } else {
        ShowLangMessage(this, MessageKind::Warning, "Main", "96", "Unknown File Format");
    }
}

void TfrmMain::ImportTableFile() {
    const std::string extension = LowerCaseExtension(ImportDialogFileName);
    if (extension == ".bin") {
        ShowNotice(QStringLiteral("Binary grid files [BIN] cannot be imported in this version."));
        return;
    }
    if (extension == ".xls") {
        ShowNotice(QStringLiteral(
            "Excel Book files [XLS] cannot be imported: this platform has no spreadsheet engine."));
        return;
    }
    if (extension == ".sql") {
        ShowNotice(
            QStringLiteral("SQL files [SQL] cannot be imported: this platform has no database engine."));
        return;
    }
    if (extension != ".csv" || !QuerySaveCatalog())
        return;
    std::vector<CsvRecord> records;
    // Nothing is touched before the file proved a table: the catalog stays as
    // it was, under its own name.
    try {
        records = ReadCsvTable(platform::readWholeFile(ImportDialogFileName));
    } catch (const NotATableError& error) {
        ShowFileError("The table could not be imported.", ImportDialogFileName + ": " + error.what());
        return;
    } catch (const std::exception& error) {
        ShowFileError("The table could not be imported.", error.what());
        return;
    }
    {
        platform::GridUpdate update(sg);
        ClearCatalogGrid(sg);
        sg.clearCells({ccMasterRow, 0, ccMasterRow, sg.rowCount() - 1});
        LoadCsvIntoGrid(sg, records, CatalogFileColumnCount);
    }
    ExplorerOutdated = true;
    RefreshAfterImport();
}

void TfrmMain::RefreshAfterImport() {
    CatalogSaved = false;
    Filtered = false;
    // The imported catalog is unnamed until it is saved.
    CatalogFileName.clear();
    OpenDialogFileName.clear();
    SetStatusPanelText(2, platform::toQString(ImportDialogFileName));
    ResetUndoHistory();
    UpdateUndoButtons();
    UpdateRecentList(RecentMenusOnly);
    EnsureEmptyCatalogRow(sg);
    CopyCatalogToMaster(sg, sgtmp);
    RefreshGroupValues();
    RefreshCatalogStatus();
}

void TfrmMain::mCreateClick() {
    ResetDragFlags();
    // Start-up is not over while the splash shows.
    if (frmSplashScr && frmSplashScr->isVisible())
        return;
    frmNewCatalog->cbRemoveSpaces->setChecked(RemoveUnwantedSpaces);
    try {
        platform::ShowModal(frmNewCatalog);
    } catch (const std::exception&) {
        // The window could not be shown; the catalog is as it was.
    }
}

void TfrmMain::mAddFilesClick() {
    frmAddItems->OpenForCatalog(AddItemsMode::Files);
}

void TfrmMain::mAddFolderClick() {
    frmAddItems->OpenForCatalog(AddItemsMode::Folder);
}

void TfrmMain::mRefreshDiskClick() {
    platform::ShowModal(frmRefresh);
}

void TfrmMain::mColsClick() {
    platform::ShowModal(frmColumns);
}

void TfrmMain::mAutorepListClick() {
    platform::ShowModal(frmSymbReplace);
}

void TfrmMain::mTagFNameClick() {
    frmTagFName->OpenFromCatalog();
}

}  // namespace sv

// The main window's Open command, which opens a file by its type, the recent
// catalogs' menus that open one of them, the table import into the catalog and
// Create New Catalog.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <optional>

#include "app/GroupsPanel.h"
#include "app/LangMessageBox.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "app/RecentCatalogMenus.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/Groups.h"
#include "catalog/ImportKinds.h"
#include "catalog/RecentCatalogs.h"
#include "catalog/WebLinks.h"
#include "catalog/gui/About.h"
#include "catalog/gui/AutoUpdate.h"
#include "catalog/gui/ColumnChooser.h"
#include "catalog/gui/Filter.h"
#include "catalog/gui/SplashScreen.h"
#include "exchange/CsvTable.h"
#include "exchange/ExportKinds.h"
#include "exchange/GridBinFile.h"
#include "exchange/XlsWorkbook.h"
#include "exchange/gui/Export.h"
#include "exchange/gui/Find.h"
#include "exchange/gui/ImportPlaylist.h"
#include "formats/dispatch/FileDispatch.h"
#include "jobs/gui/AddItemsWindow.h"
#include "jobs/gui/CatalogUpdateWindow.h"
#include "jobs/gui/ImportJob.h"
#include "jobs/gui/NewCatalog.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"
#include "player/Ratings.h"
#include "rename/gui/FileNameToTag.h"
#include "rename/gui/TagToFileName.h"
#include "settings/gui/Options.h"
#include "texttools/gui/AutoreplaceList.h"

namespace sv {

// Binds the main window's file commands to their handlers and takes a picked path to the code that
// reads it. ConnectFileCommands does the wiring and creates recent_, which ShowRecentMenus and
// UpdateRecentList dereference, so it has to run before them. mOpenClick, RecentItemClick and
// ImportTableFile ask QuerySaveCatalog and stop when it returns false. Table imports, from Open or
// from the import menu, meet in ImportTableFile, which fills a separate grid; TakeImportedCatalog
// then swaps that grid in and RefreshAfterImport brings the dependent state in line.
void TfrmMain::ConnectFileCommands() {
    // The item found by name is used unchecked, so each name passed here must belong to an
    // existing item.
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
    connectCommand("mFilter", &TfrmMain::mFilterClick);
    connectCommand("mAbout", &TfrmMain::mAboutClick);
    connectCommand("mCheckUpdates", &TfrmMain::mCheckUpdatesClick);
    connectCommand("mSvWWW", &TfrmMain::mAcWWWClick);
    connectCommand("mTellFriend", &TfrmMain::mTellFriendClick);
    connectCommand("mAutorepList", &TfrmMain::mAutorepListClick);
    connectCommand("mTagFName", &TfrmMain::mTagFNameClick);
    connectCommand("mFNameTag", &TfrmMain::mFNameTagClick);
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
    // The lambda hands the chosen item back to RecentItemClick. The mRecent menu is dereferenced
    // at once, so the menu bar must have been built by now.
    recent_ = std::make_unique<RecentCatalogMenus>(
        *menuBar()->findChild<QMenu*>(QStringLiteral("mRecent")),
        qobject_cast<QToolButton*>(AdvToolBar->widgetForAction(Item("tbOpen"))), *this,
        [this](QAction* item) { RecentItemClick(item); });
    // The index is captured by value, so each menu item keeps its own number and one handler can
    // serve a whole group of items.
    const auto connectIndexed = [this](const char* name, void (TfrmMain::*command)(int), int index) {
        QAction* item = Item(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, command, index] { (this->*command)(index); });
    };
    // The playlist import tells its forms apart by the import dialog's filter index.
    for (const ImportFileRow& form : ImportFileRows)
        connectIndexed(
            form.menuItem,
            form.kind == ImportKind::Table ? &TfrmMain::ImportTableClick : &TfrmMain::ImportPlaylistClick,
            ImportFilterIndexOf(form));
    // An export form needs no index lookup as the imports do: the numeric value of its format is
    // itself what ExportClick receives.
    for (const ExportFileRow& form : ExportFileRows())
        connectIndexed(form.menuItem, &TfrmMain::ExportClick, static_cast<int>(form.format));
    connectCommand("mFind", &TfrmMain::mFindClick);
    connectCommand("tbFind", &TfrmMain::mFindClick);
    connectCommand("mOptions", &TfrmMain::mOptionsClick);
    connectCommand("tbOptions", &TfrmMain::mOptionsClick);
}

void TfrmMain::ShowNotice(const QString& text) {
    platform::ShowInformation(this, platform::toQString(ProductTitle), text);
}

// The save question comes before the file dialog, so a refusal ends the command before a path is
// asked for. After that the lower-case extension alone decides which reader gets the file.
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
    // Remembered before the type is known, so the next dialog starts from this path even if the
    // file turns out to be of an unknown format. A completed table import clears it again in
    // RefreshAfterImport.
    OpenDialogFileName = path;
    const std::string extension = LowerCaseExtension(path);
    if (extension == CatalogFileExtension) {
        UpdateRecentList(path);
        LoadCatalog(path);
        RefreshRatingColumn();
    } else if (extension == ".svp") {
        OpenPlaylistInPane(path);
    } else if (const ImportFileRow* form = ImportFormOfPath(path); form && form->opensByName) {
        if (form->kind == ImportKind::Table) {
            ImportTableFile(path);
        } else {
            // The form index and the path are put in place before the import window opens, so it
            // starts with the file already chosen in the Open dialog.
            ImportDialogFilterIndex_ = ImportFilterIndexOf(*form);
            frmImportPlaylist->edPath->setText(platform::toQString(path));
            platform::ShowModal(frmImportPlaylist);
        }
    } else {
        ShowLangMessage(this, MessageKind::Warning, texts::UnknownFileFormat);
    }
}

void TfrmMain::ShowRecentMenus(bool shown) {
    recent_->Show(shown);
}

void TfrmMain::UpdateRecentList(const std::string& path) {
    recent_->Update(path);
}

void TfrmMain::RecentItemClick(QAction* item) {
    if (!QuerySaveCatalog())
        return;
    // The path comes from the item's tool tip, so the tool tip must hold the plain, full path. The
    // caption is display text and is not read here.
    const std::string path = platform::toStdString(item->toolTip());
    LoadCatalog(path);
    UpdateRecentList(path);
    RefreshRatingColumn();
}

void TfrmMain::ImportTableClick(int filterIndex) {
    ImportDialogFilterIndex_ = filterIndex;
    const auto choice =
        platform::ChooseOpenFile(this, {.title = Item("mImport")->text(),
                                        .filter = QString::fromLatin1(ImportDialogFilter()),
                                        .startPath = platform::toQString(ImportDialogFileName),
                                        .filterIndex = filterIndex});
    if (!choice || choice->paths.isEmpty())
        return;
    // The filter can be switched inside the dialog, so the index is taken back from it. It does
    // not choose the reader: ImportTableFile goes by the extension of the path.
    ImportDialogFilterIndex_ = choice->filterIndex;
    ImportTableFile(platform::toStdString(choice->paths.front()));
}

void TfrmMain::ImportPlaylistClick(int filterIndex) {
    ImportDialogFilterIndex_ = filterIndex;
    platform::ShowModal(frmImportPlaylist);
}

void TfrmMain::ImportTableFile(const std::string& path) {
    // Stored first because the overload without arguments reads the path from
    // ImportDialogFileName, as RefreshAfterImport does for the status panel.
    ImportDialogFileName = path;
    ImportTableFile();
}

void TfrmMain::mFindClick() {
    // The keys of a shortcut are released in the other window, never in the grid.
    ResetDragFlags();
    // Opened with show() and not through ShowModal like the option and export windows. raise() and
    // activateWindow() bring it forward when it is already open behind another window.
    frmFind->show();
    frmFind->raise();
    frmFind->activateWindow();
    frmFind->ComboBox->setFocus();
}

void TfrmMain::mOptionsClick() {
    ResetDragFlags();
    platform::ShowModal(frmOptions);
}

void TfrmMain::ExportClick(int filterIndex) {
    // Set before the window opens, so it starts from the format picked in the menu.
    frmExport->ExportDialogFilterIndex = filterIndex;
    platform::ShowModal(frmExport);
}

void TfrmMain::ImportTableFile() {
    const std::string extension = LowerCaseExtension(ImportDialogFileName);
    if (extension == ".sql") {
        ShowNotice(
            QStringLiteral("SQL files [SQL] cannot be imported: this platform has no database engine."));
        return;
    }
    const ImportFileRow* form = ImportFormOfPath(ImportDialogFileName);
    // The order of the tests matters: the save question is reached only when the file is known to
    // be a table, so a wrong file does not raise it.
    if (!form || form->kind != ImportKind::Table || !QuerySaveCatalog())
        return;
    // The table streams into rows aside: the catalog stays as it was, under
    // its own name, until the table was read whole, so Stop or a file that is
    // no table changes nothing. A damaged table brings the rows before the damage.
    const std::string path = ImportDialogFileName;
    platform::StringGrid rows(1, 1);
    PrepareImportRows(sg, rows);
    std::optional<CsvDamage> damage;
    const ImportRun run = RunImportJob(Text(texts::Main_mImport), path, [&](const ReadStep& step) {
        if (extension == ".csv") {
            try {
                // A CSV file is read twice, as passes 0 and 1 of 2, and PassSteps fits both into
                // the one progress report. The first pass is not given the rows; what it finds is
                // handed to the second.
                damage = CheckCsvFile(path, PassSteps(step, 0, 2));
            } catch (const NotATableError& error) {
                // Thrown again as the same type, so handlers for NotATableError still match, with
                // the path in front so that the message names the file.
                throw NotATableError(path + ": " + error.what());
            }
            damage = LoadCsvFile(rows, path, CatalogFileColumnCount, damage, PassSteps(step, 1, 2));
        } else if (extension == ".bin") {
            LoadFromBinFile(rows, path, CatalogFileColumnCount, step);
        } else {
            // Any table form that is neither .csv nor .bin ends up here. A new table form in
            // ImportFileRows needs its own branch above unless this loader can read it.
            LoadXlsIntoGrid(rows, path, CatalogFileColumnCount, MaxXlsTextBytes, step);
        }
    });
    // Reported before the whole() test, which returns without a message.
    if (run.failure)
        ShowFileError(texts::TableNotImported, *run.failure);
    if (!run.whole())
        return;
    // The rows go in before the damage is reported, so the message appears over the catalog it
    // speaks of.
    TakeImportedCatalog(rows);
    if (damage)
        platform::ShowError(this, platform::toQString(ProductTitle),
                            platform::toQString(DamagedTableMessage(path, *damage)));
}

// The contents change places with sg, so after this call the caller must not read rows as the
// imported table any more.
void TfrmMain::TakeImportedCatalog(platform::StringGrid& rows) {
    // A grouped view gives way to every row before the rows change under it.
    if (groups_->Grouped())
        ShowAllCatalogRows();
    // The picked files that the table lists stay picked.
    const platform::KeptSelection picked = KeepCatalogSelection(sg);
    {
        // The inner braces limit this guard: swapping, adding the empty row and restoring the
        // selection count as one update, which ends before RefreshAfterImport runs.
        platform::GridUpdate update(sg);
        // The smaller column count is the bound. With 30 columns in sg and 25 in rows, columns 0
        // to 24 get new widths and the rest keep theirs.
        for (int col = 0; col < std::min(sg.colCount(), rows.colCount()); ++col)
            sg.setColumnWidth(col, rows.columnWidth(col));
        sg.swapRows(rows);
        EnsureEmptyCatalogRow(sg);
        // Restored last, so the kept selection is matched against the final rows, including an
        // empty one just added.
        picked.restoreTo(sg);
    }
    ExplorerOutdated = true;
    RefreshAfterImport();
}

void TfrmMain::RefreshAfterImport() {
    // The rows have not been written as a catalog yet, so they count as unsaved.
    CatalogSaved = false;
    Filtered = false;
    // The imported catalog is unnamed until it is saved.
    CatalogFileName.clear();
    OpenDialogFileName.clear();
    SetStatusPanelText(2, platform::toQString(ImportDialogFileName));
    // The history belongs to the rows just replaced. It is reset before the buttons are updated,
    // so they show the empty state.
    ResetUndoHistory();
    UpdateUndoButtons();
    // RecentMenusOnly redraws the menus without adding an entry, as an unnamed catalog has no path
    // to list.
    UpdateRecentList(RecentMenusOnly);
    EnsureEmptyCatalogRow(sg);
    // Copied after EnsureEmptyCatalogRow, so that sgtmp receives the same rows as sg, the empty
    // one included.
    CopyCatalogToMaster(sg, sgtmp);
    RefreshGroupValues();
    RefreshCatalogStatus();
    // Every import form brings its ratings as text: the stars are drawn from it.
    RefreshRatingColumn();
}

// A visible splash that is not yet closing makes the command return without a message. A null
// splash pointer, or one whose window is closing, lets it through.
void TfrmMain::mCreateClick() {
    ResetDragFlags();
    // Start-up is not over while the splash shows.
    if (frmSplashScr && frmSplashScr->isVisible() && !frmSplashScr->IsClosing())
        return;
    try {
        platform::ShowModal(frmNewCatalog);
    } catch (const std::exception&) {
        // The window could not be shown; the catalog is as it was.
    }
}

// The windows that add or drop rows in bulk run with the cell-change handling held.
void TfrmMain::mAddFilesClick() {
    // The guard must be a named local. An unnamed temporary would be destroyed at the end of its
    // own statement, before the window opens.
    const RowsInBulk bulk;
    frmAddItems->OpenForCatalog(AddItemsMode::Files);
}

void TfrmMain::mAddFolderClick() {
    const RowsInBulk bulk;
    frmAddItems->OpenForCatalog(AddItemsMode::Folder);
}

void TfrmMain::mRefreshDiskClick() {
    const RowsInBulk bulk;
    platform::ShowModal(frmRefresh);
}

void TfrmMain::mColsClick() {
    platform::ShowModal(frmColumns);
}

void TfrmMain::mFilterClick() {
    platform::ShowModal(frmFilter);
}

void TfrmMain::mAboutClick() {
    platform::ShowModal(frmAbout);
}

void TfrmMain::mCheckUpdatesClick() {
    frmAutoUpdate->StartCheck(true);
}

void TfrmMain::mAcWWWClick() {
    OpenWebSitePage("Catalog");
}

void TfrmMain::mTellFriendClick() {
    // The link is built from the text of the About window's homepage label, so changing that label
    // changes this link too.
    platform::OpenUrl(
        platform::toQString(TellAFriendLink(platform::toStdString(frmAbout->lblHomepage->text()))));
}

void TfrmMain::mAutorepListClick() {
    platform::ShowModal(frmSymbReplace);
}

void TfrmMain::mTagFNameClick() {
    frmTagFName->OpenFromCatalog();
}

void TfrmMain::mFNameTagClick() {
    frmFNameTag->OpenFromCatalog();
}

}  // namespace sv

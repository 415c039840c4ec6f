// The main window's catalog file commands: load, save, save as, and the
// question before a catalog is replaced or the program ends.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>

#include <exception>
#include <optional>

#include "app/ExplorerPane.h"
#include "app/GroupsPanel.h"
#include "app/LangMessageBox.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "app/StartupCatalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogLoad.h"
#include "catalog/CatalogState.h"
#include "catalog/ShownColumns.h"
#include "catalog/gui/ColumnChooser.h"
#include "catalog/gui/Filter.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/Paths.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "player/Ratings.h"
#include "settings/SettingsSchema.h"

namespace sv {

void TfrmMain::ShowFileError(const TextKey& what, const std::string& detail) {
    platform::ShowError(this, platform::toQString(ProductTitle),
                        Translated(what) + QStringLiteral("\n\n") + platform::toQString(detail));
}

void TfrmMain::HideUncheckedColumns() {
    HideCatalogDataColumns(sg);
    // At start-up the chooser is made after the catalog loads; the settings hide its columns then.
    if (frmColumns)
        ApplyColumnChoice(sg, frmColumns->CheckedColumns());
}

void TfrmMain::AskToSaveUpgradedCatalog(const std::string& path) {
    if (ShowLangMessage(this, MessageKind::InformationQuestion, texts::CatalogUpgraded) !=
        platform::DialogAnswer::Yes)
        return;
    try {
        WriteCatalogView(sg, path);
    } catch (const std::exception& error) {
        ShowFileError(texts::CatalogNotSaved, error.what());
    }
}

void TfrmMain::ShowDamagedCatalog(const std::string& path, const MissingCatalogRows& missing) {
    platform::ShowError(this, platform::toQString(ProductTitle),
                        platform::toQString(DamagedCatalogMessage(path, missing)));
}

bool TfrmMain::LoadCatalog(const std::string& path) {
    // Update Catalog must wait until the new catalog is in.
    QAction* refresh = Item("mRefreshDisk");
    const bool refreshEnabled = refresh->isEnabled();
    refresh->setEnabled(false);
    std::optional<CatalogLoad> load;
    {
        platform::GridUpdate update(sg);
        Filtered = false;
        try {
            load = LoadCatalogFile(sg, path, &sgtmp);
            // A damaged file is never written over, upgraded or not.
            if (load->layoutUpgraded && !load->missing)
                AskToSaveUpgradedCatalog(path);
        } catch (const std::exception& error) {
            // Keeping the name of a file that was not read would let the next
            // Save overwrite it with whatever part of it arrived.
            load.reset();
            ResetToEmptyCatalog(sg);
            ShowFileError(texts::CatalogNotOpened, error.what());
        }
        HideUncheckedColumns();
    }
    // A catalog read brings the widths it was saved with.
    if (load)
        sgView->keepColumnWidths();
    const bool whole = load && !load->missing;
    CatalogFileName = whole ? path : std::string();
    SetStatusPanelText(2, platform::toQString(CatalogFileName));
    ResetExplorerForNewCatalog();
    // The whole rows of a damaged file are kept only by a save under a new name.
    CatalogSaved = !load || whole;
    refresh->setEnabled(refreshEnabled);

    // A catalog read took its master copy as it came in.
    if (!load)
        CopyCatalogToMaster(sg, sgtmp);
    RefreshGroupValues();
    ApplyColorHighlighting(true, true);
    ResetUndoHistory();
    UpdateUndoButtons();
    RefreshCatalogStatus();
    if (load && load->missing)
        ShowDamagedCatalog(path, *load->missing);
    return whole;
}

void TfrmMain::ResetExplorerForNewCatalog() {
    explorer_->Reset();
    ExplorerOutdated = true;
}

void TfrmMain::StartupCatalogReady() {
    ExplorerOutdated = true;
    RefreshCatalogStatus();
    CopyCatalogToMaster(sg, sgtmp);
    RefreshRatingColumn();
}

void TfrmMain::OpenChosenStartupCatalog() {
    StartupChoice choice;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        choice.arguments.push_back(platform::toStdString(arguments[i]));
    choice.currentFolder = platform::toStdString(QDir::currentPath());
    choice.onStartup = readSettingInteger(*RegIni, Setting::GeneralOnStartup);
    choice.recent = readSettingText(*RegIni, Setting::GeneralRecent);
    newCatalogAtStartup_ = ShowsNewCatalogAtStartup(choice);
    if (const auto path = ChooseStartupCatalog(choice))
        OpenStartupCatalog(*path);
}

void TfrmMain::OpenStartupCatalog(const std::string& path) {
    std::optional<CatalogLoad> load;
    try {
        load = LoadCatalogFile(sg, path);
    } catch (const std::exception&) {
        // Start-up stays silent; the catalog is left unnamed so that nothing
        // overwrites the file that could not be read.
        ResetToEmptyCatalog(sg);
    }
    // A catalog read brings the widths it was saved with.
    if (load)
        sgView->keepColumnWidths();
    const bool whole = load && !load->missing;
    CatalogFileName = whole ? path : std::string();
    SetStatusPanelText(2, platform::toQString(CatalogFileName));
    if (whole && load->layoutUpgraded)
        AskToSaveUpgradedCatalog(path);
    StartupCatalogReady();
    // A damaged catalog must not break every start in silence.
    startupCatalogDamaged_ = load && load->missing;
    if (startupCatalogDamaged_) {
        CatalogSaved = false;
        ShowDamagedCatalog(path, *load->missing);
    }
}

std::optional<std::string> TfrmMain::WriteCatalogFile(const std::string& path) {
    std::optional<std::string> failure;
    platform::GridUpdate update(sg);
    UnhideCatalogColumns();
    try {
        // A filtered view holds a subset; the master holds every row.
        if (Filtered)
            WriteCatalogMaster(sg, sgtmp, path);
        else
            WriteCatalogView(sg, path);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    RehideCatalogColumns();
    return failure;
}

bool TfrmMain::WriteCatalog(const std::string& path) {
    if (const std::optional<std::string> failure = WriteCatalogFile(path)) {
        ShowFileError(texts::CatalogNotSaved, *failure);
        return false;
    }
    return true;
}

bool TfrmMain::SaveCatalogTo(const std::string& path) {
    if (!WriteCatalog(path))
        return false;
    CatalogFileName = path;
    UpdateRecentList(path);
    SetStatusPanelText(2, platform::toQString(path));
    CatalogSaved = true;
    return true;
}

bool TfrmMain::SaveCatalog() {
    if (CatalogFileName.empty())
        return SaveCatalogAs();
    return SaveCatalogTo(CatalogFileName);
}

bool TfrmMain::SaveCatalogAs() {
    const auto choice = platform::ChooseSaveFile(this, {.title = SaveDialog.title,
                                                        .filter = SaveDialog.filter,
                                                        .startPath = platform::toQString(CatalogFileName)});
    if (!choice || choice->paths.isEmpty())
        return false;
    std::string path = platform::toStdString(choice->paths.front());
    if (platform::extractFileExt(path).empty())
        path += CatalogFileExtension;
    return SaveCatalogTo(path);
}

void TfrmMain::mSaveClick() {
    SaveCatalog();
}

void TfrmMain::mSaveAsClick() {
    SaveCatalogAs();
}

void TfrmMain::RestoreViewBeforeSave() {
    // The same path as choosing the first group entry, so Filtered and the
    // master-row links are reset with the view.
    if (Filtered || groups_->ValueChosen())
        ShowAllCatalogRows();
}

bool TfrmMain::QuerySaveCatalog() {
    if (CatalogSaved)
        return true;
    if (mAutosave->isChecked()) {
        RestoreViewBeforeSave();
        if (!CatalogFileName.empty())
            return SaveCatalog();
        // An unnamed catalog is kept in the data folder; it stays unnamed and unsaved.
        return WriteCatalog(DataFolder + AutosaveCatalogName);
    }
    const platform::DialogAnswer answer =
        CatalogFileName.empty()
            ? ShowLangMessage(this, MessageKind::SaveQuestion, texts::SaveCatalogQuestion)
            : ShowLangMessage(this, MessageKind::SaveQuestion, texts::SaveNamedCatalog, {CatalogFileName});
    if (answer == platform::DialogAnswer::No)
        return true;
    if (answer != platform::DialogAnswer::Yes)
        return false;
    RestoreViewBeforeSave();
    // A cancelled Save As saved nothing: the program must not go on as if it had.
    return SaveCatalog();
}

}  // namespace sv

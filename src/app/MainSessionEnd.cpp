// The end of a session with no one to ask: the desktop's signal or its
// session manager. The catalog is saved when Autosave says so, else kept as a
// recovery copy that the next start offers; the settings are written.
#include <QAction>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/LangMessageBox.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogState.h"
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "platform/gui/QtText.h"
#include "settings/SettingsSchema.h"
#include "settings/gui/Options.h"

namespace sv {

namespace {

// How often the end looks again whether a cancelled job has finished its item.
constexpr int JobEndPollMs = 50;

std::string RecoveryCopyPath() {
    return DataFolder + RecoveryCatalogName;
}

}  // namespace

void TfrmMain::ReportUnattended(const char* what, const std::string& detail) {
    std::fprintf(stderr, "sonvela: %s %s\n", what, detail.c_str());
}

void TfrmMain::EndSessionUnattended() {
    unattendedClose_ = true;
    // A job works on the catalog grids until it has ended; during start-up the
    // windows are still being made (the options window comes last).
    if (ProgressJobRunning() || !frmOptions) {
        CancelProgressJob();
        QTimer::singleShot(JobEndPollMs, this, &TfrmMain::EndSessionUnattended);
        return;
    }
    close();
}

void TfrmMain::KeepCatalogUnattended() {
    // A copy of an earlier request of this run is out of date either way.
    DiscardRecoveryCopy();
    if (CatalogSaved)
        return;
    const bool copyTaken = recoveryFromLastRun_;
    if (mAutosave->isChecked()) {
        // As at a close: an unnamed catalog goes to the data folder and stays unnamed.
        const std::string path = CatalogFileName.empty() ? DataFolder + AutosaveCatalogName : CatalogFileName;
        const std::optional<std::string> failure = WriteCatalogFile(path);
        if (!failure) {
            if (!CatalogFileName.empty())
                CatalogSaved = true;
            return;
        }
        ReportUnattended("The catalog could not be saved.", *failure);
    }
    if (copyTaken) {
        ReportUnattended("The catalog was not kept: the recovery copy of an earlier run is still there.",
                         RecoveryCopyPath());
        return;
    }
    if (const std::optional<std::string> failure = WriteCatalogFile(RecoveryCopyPath())) {
        ReportUnattended("The catalog's recovery copy could not be written.", *failure);
        return;
    }
    writeSettingText(*RegIni, Setting::GeneralRecoveryOf, CatalogFileName);
}

void TfrmMain::NoteRecoveredCatalog() {
    std::error_code error;
    recoveryFromLastRun_ = std::filesystem::is_regular_file(RecoveryCopyPath(), error);
}

void TfrmMain::DiscardRecoveryCopy() {
    std::error_code ignored;
    if (!recoveryFromLastRun_ && std::filesystem::remove(RecoveryCopyPath(), ignored))
        writeSettingText(*RegIni, Setting::GeneralRecoveryOf, "");
}

bool TfrmMain::OfferRecoveredCatalog() {
    if (!recoveryFromLastRun_)
        return false;
    const std::string copy = RecoveryCopyPath();
    const std::string original = readSettingText(*RegIni, Setting::GeneralRecoveryOf);
    const TextKey& question = original.empty() ? texts::RecoveredNewCatalog : texts::RecoveredCatalog;
    const bool open = ShowLangMessage(this, MessageKind::Question, question,
                                      original.empty() ? std::vector<platform::FormatArg>{}
                                                       : std::vector<platform::FormatArg>{original}) ==
                      platform::DialogAnswer::Yes;
    if (open) {
        // Cancel keeps the copy for the next start.
        if (!QuerySaveCatalog())
            return false;
        // The copy becomes the open catalog, unsaved and named as the catalog
        // it came from, so Save writes it there.
        if (LoadCatalog(copy)) {
            CatalogFileName = original;
            SetStatusPanelText(2, platform::toQString(original));
            CatalogSaved = false;
        }
        RefreshRatingColumn();
    }
    recoveryFromLastRun_ = false;
    DiscardRecoveryCopy();
    return open;
}

}  // namespace sv

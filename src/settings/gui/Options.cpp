#include "settings/gui/Options.h"

#include <filesystem>
#include <system_error>

#include <QComboBox>

#include "catalog/gui/MainWindowServices.h"
#include "app/MainGlobals.h"
#include "catalog/gui/MainWindowServices.h"
#include "catalog/CatalogColumn.h"
#include "catalog/gui/Columns.h"
#include "catalog/gui/Filter.h"
#include "catalog/gui/Splashscr.h"
#include "settings/gui/GridSettings.h"
#include "settings/gui/WindowPositions.h"
#include "settings/gui/WindowSettingRows.h"

namespace sv {

namespace {

// The section whose absence marks a first run: every exit writes it.
constexpr std::string_view kFirstRunMarker = "NewCatalog";

// Runs one start-up step; a failure abandons the rest of that step only.
template <typename Step>
void guarded(Step&& step) {
    try {
        step();
    } catch (...) {
        // Start-up goes on with the next step.
    }
}

}  // namespace

TfrmOptions::TfrmOptions(QWidget* owner) : TForm(owner, "frmOptions", QStringLiteral("Options"), {640, 520}) {
    cbLanguages = new QComboBox(this);
    cbLanguages->setObjectName(QStringLiteral("cbLanguages"));
    connect(cbLanguages, &QComboBox::activated, this, [this] { cbLanguagesChange(); });
    FormCreate();
}

void TfrmOptions::BindOwnSettings(SettingsBindings&) {
    // The General, Services, Grids, Colors and Fonts pages bind their controls
    // here when they are built; until then the grid look is kept by
    // CurrentGridLook() and the other options keep their stored values.
}

void TfrmOptions::FormCreate() {
    // The language first: every window exists, and the settings below may
    // select entries of lists the language pass refills.
    guarded([this] { FillLanguageList(); });
    MainWindow().BindSettings(bindings_);
    BindOwnSettings(bindings_);
    BindWindowSettings(bindings_);

    CurrentGridLook() = designGridAppearance();
    const SettingsStore& store = *RegIni;
    bool firstRun = false;
    // Steps 1 and 2: the working folders are the globals' own; the stored
    // language is applied here when language switching is built.
    guarded([&] { firstRun = !store.KeyExists(kFirstRunMarker); });
    for (StartupStep step : {StartupStep::OptionsBasics, StartupStep::MainWindow, StartupStep::Player,
                             StartupStep::WindowOptions, StartupStep::VisibleColumns,
                             StartupStep::FindAndScan, StartupStep::SymbolReplacement, StartupStep::Patterns})
        bindings_.readStep(store, step);
    guarded([&] {
        bindings_.readStep(store, StartupStep::ColumnWidthsAndLook);
        ApplyGridSettings();
    });
    guarded([&] {
        bindings_.readStep(store, StartupStep::Layout);
        if (firstRun)
            LayOutFirstRun();
        else
            RestoreWindowPositions(store);
    });
    // The start-up catalog was loaded before the colour switch was known.
    guarded([] { ApplyColorHighlighting(true, true); });
    // Step 13 is not guarded: the rating column comes with the player.
    if (frmSplashScr)
        frmSplashScr->close();
}

void TfrmOptions::WriteSettingsAtClose() {
    bindings_.writeAll(*RegIni);
    try {
        StoreWindowPositions(*RegIni);
    } catch (...) {
        // The other settings are still written.
    }
    // The list last handed to Winamp is of no use after the run; a missing one is fine.
    std::error_code ignored;
    std::filesystem::remove(DataFolder + "winamppls.m3u", ignored);
    // The playlist file and the print settings are written by the player and
    // printing features through their rows.
    RegIni->save();
}

}  // namespace sv

#include "app/Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QSessionManager>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>

#include <utility>

#include "app/ExplorerPane.h"
#include "app/GroupsPanel.h"
#include "app/MainGlobals.h"
#include "app/PlayerPart.h"
#include "app/RecentCatalogMenus.h"
#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogState.h"
#include "catalog/gui/AutoUpdate.h"
#include "catalog/gui/Filter.h"
#include "catalog/gui/SplashScreen.h"
#include "exchange/gui/Find.h"
#include "jobs/gui/AddItemsWindow.h"
#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "platform/FileError.h"
#include "platform/Paths.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SearchFooter.h"
#include "platform/gui/SessionEndSignals.h"
#include "player/gui/Player.h"
#include "player/gui/PlayerPanel.h"
#include "player/gui/PlaylistPane.h"
#include "rename/gui/FileNameToTag.h"
#include "rename/gui/TagToFileName.h"
#include "settings/SettingsSchema.h"
#include "settings/gui/Options.h"
#include "tagedit/gui/TagEditor.h"
#include "texttools/gui/AutoreplaceList.h"
#include "texttools/gui/TrimSpaces.h"

namespace sv {

namespace {

constexpr int AfterShowDelayMs = 100;

}  // namespace

TfrmMain::TfrmMain(QWidget* owner) : QMainWindow(owner) {
    setObjectName(QStringLiteral("frmMain"));
    if (!HasMainWindowServices())
        SetMainWindowServices(this);
    setWindowTitle(platform::toQString(ProductTitle));
    resize(1000, 680);

    SetupCatalogGrids();
    WatchCatalogEdits();
    BuildMainMenu();
    BuildToolBars();
    BuildSharedMenus();

    setCentralWidget(BuildBody());

    BuildStatusBar();
    ConnectEditCommands();
    SetupGridInput();

    TimerAfterShowProcess = new QTimer(this);
    TimerAfterShowProcess->setObjectName(QStringLiteral("TimerAfterShowProcess"));
    TimerAfterShowProcess->setSingleShot(true);
    TimerAfterShowProcess->setInterval(AfterShowDelayMs);
    connect(TimerAfterShowProcess, &QTimer::timeout, this, &TfrmMain::TimerAfterShowProcessTimer);

    // A session that ends keeps the catalog and the settings without asking:
    // the session manager asks for them first and may let the run go on; the
    // desktop's signals end it.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        KeepCatalogUnattended();
        WriteSettings();
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { WriteSettingsOnce(); });
    new platform::SessionEndSignals([this] { EndSessionUnattended(); }, this);

    // Files dropped on the window join the catalog; the player panels take their own.
    setAcceptDrops(true);
    FormCreate();
}

// The views go before the grids they show: the catalog grids are members and
// the playlist goes with the player, which would both go first. The panel
// shows the pane's state, so it goes before the pane.
TfrmMain::~TfrmMain() {
    if (HasMainWindowServices() && &MainWindow() == this)
        SetMainWindowServices(nullptr);
    delete sgView;
    player_.reset();
}

void TfrmMain::ForgetCatalogFile() {
    CatalogFileName.clear();
    OpenDialogFileName.clear();
    for (QLabel* panel : statusPanels_) panel->clear();
}

void TfrmMain::PopupCheckBoxMenu(CheckBoxGroup group, const QPoint& globalPos) {
    AdvPMCheckBoxesTag = group;
    AdvPMCheckBoxes->popup(globalPos);
}

void TfrmMain::SetTrayHint(const QString& hint) {
    if (auto* tray = findChild<QSystemTrayIcon*>(QStringLiteral("TrayIcon")))
        tray->setToolTip(hint);
}

void TfrmMain::FormCreate() {
    BuildLanguageMenu();
    ConnectFileCommands();
    ConnectExplorerCommands();
    ConnectSelectionCommands();
    recent_->Load();
    CatalogSaved = true;
    DataFolder = platform::programDataFolder();
    CreateFolderPath(DataFolder);
    NoteRecoveredCatalog();
    ConnectPlayerCommands();
    ConnectViewCommands();
    // After the tray menu, which gets the outside players' items.
    ConnectRemoteCommands();
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmMain::FormShow() {
    // A shown window keeps its taskbar button on this platform: the taskbar
    // option acts when the window goes to the tray.
    if (firstShowStatus_) {
        firstShowStatus_ = false;
        RefreshCatalogStatus();
        CatalogSaved = !startupCatalogDamaged_;
        SetToolBarTextMode(RegIni->ReadInteger("ToolBar", "ButtonsText", 1));
        UpdateUndoButtons();
    }
    if (frmSplashScr)
        frmSplashScr->SlowDownIndicator();
    TimerAfterShowProcess->start();
}

void TfrmMain::TimerAfterShowProcessTimer() {
    TimerAfterShowProcess->stop();
    if (AdvOfficePager->currentIndex() == 0) {
        platform::ShowSearchFooter(sgView, Item("mSearchFooter")->isChecked());
        sgView->setFocus();
    }
    player_->ShowKeptCurrentItem();
    // Polling Winamp and showing the playlist pane are the player's own
    // steps: it runs them as soon as the settings give it its target and pane.
    if (readSettingBool(*RegIni, Setting::GeneralCheckUpdates))
        frmAutoUpdate->StartCheck(false);
    const bool recovered = OfferRecoveredCatalog();
    // Once, and only while no catalog was chosen over it: the recovered copy
    // is the user's choice too.
    if (std::exchange(newCatalogAtStartup_, false) && !recovered)
        mCreateClick();
}

bool TfrmMain::FormCloseQuery() {
    // A job works on the catalog grids until it has ended.
    if (ProgressJobRunning())
        return false;
    if (unattendedClose_) {
        KeepCatalogUnattended();
    } else {
        if (!QuerySaveCatalog())
            return false;
        // The catalog was saved or the user chose not to: no copy is left to offer.
        DiscardRecoveryCopy();
    }
    hide();
    if (frmSplashScr)
        frmSplashScr->Dismiss();
    WriteSettingsOnce();
    if (auto* tray = findChild<QSystemTrayIcon*>(QStringLiteral("TrayIcon")))
        tray->hide();
    return true;
}

void TfrmMain::WriteSettingsOnce() {
    if (settingsWritten_ || !frmOptions)
        return;
    settingsWritten_ = true;
    WriteSettings();
}

void TfrmMain::WriteSettings() {
    if (!frmOptions)
        return;
    writeSettingText(*RegIni, Setting::GeneralLanguage, frmOptions->LanguageChoice());
    try {
        frmOptions->WriteSettingsAtClose();
    } catch (const platform::FileError& error) {
        if (unattendedClose_)
            ReportUnattended("The settings could not be saved.", error.what());
        else
            ShowFileError(texts::SettingsNotSaved, error.what());
    }
}

void TfrmMain::TerminateTagJob() {
    sv::TerminateTagJob(this);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Qt ends the loop by itself only when a shown window closes; a window
    // closed from the tray was hidden.
    QCoreApplication::quit();
}

}  // namespace sv

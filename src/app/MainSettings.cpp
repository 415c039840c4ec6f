// The main window's rows of the settings table.
#include <QAction>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include "app/Main.h"
#include "settings/gui/SettingsBinding.h"

namespace sv {

void TfrmMain::BindSettings(SettingsBindings& bindings) {
    using S = StartupStep;
    bindings.bindCheck(S::MainWindow, 1, Setting::GeneralToolBar, Item("mToolbar"));
    bindings.bindCheck(S::MainWindow, 1, Setting::GeneralStatusBar, Item("mStatusBar"));
    bindings.add({"frmMain.AdvToolBar",
                  S::MainWindow,
                  2,
                  [this](const SettingsStore&) {
                      AdvToolBar->setVisible(Item("mToolbar")->isChecked());
                      statusBar()->setVisible(Item("mStatusBar")->isChecked());
                  },
                  {},
                  {}});
    bindings.bindInteger(
        S::MainWindow, 3, Setting::GeneralGroupPanelWidth, [this] { return Panel->width(); },
        [this](int32_t width) {
            auto* splitter = findChild<QSplitter*>(QStringLiteral("SplitterGroups"));
            const QList<int> sizes = splitter->sizes();
            const int total = sizes.value(0) + sizes.value(1);
            const int left = std::clamp(width, 0, std::max(total, width));
            splitter->setSizes({left, std::max(total - left, 0)});
        });
    bindings.add({"frmMain.mGroups", S::MainWindow, 4,
                  [this](const SettingsStore& store) {
                      ShowGroupsPanel(readSettingBool(store, Setting::GeneralGroups));
                  },
                  [this](SettingsStore& store) {
                      writeSettingBool(store, Setting::GeneralGroups, Item("mGroups")->isChecked());
                  },
                  [](SettingsStore& store) { writeSettingBool(store, Setting::GeneralGroups, true); }});
    // "1" keeps the catalog grid in front, "0" the explorer page.
    bindings.add({"frmMain.AdvOfficePager",
                  S::MainWindow,
                  5,
                  [this](const SettingsStore& store) {
                      if (!readSettingBool(store, Setting::GeneralGridActivePage))
                          AdvOfficePager->setCurrentIndex(1);
                  },
                  [this](SettingsStore& store) {
                      writeSettingBool(store, Setting::GeneralGridActivePage,
                                       AdvOfficePager->currentIndex() == 0);
                  },
                  {}});
    bindings.bindCheck(S::MainWindow, 6, Setting::GeneralSearchFooter, Item("mSearchFooter"));
    bindings.bindCheck(S::MainWindow, 6, Setting::GeneralFooterAutoSearch, Item("mSFAutosearch"));
    bindings.bindCheck(S::MainWindow, 6, Setting::GeneralFooterSearchShowMatchCase, Item("mSFShowMatchCase"));
    bindings.bindCheck(S::MainWindow, 6, Setting::GeneralFooterSearchActiveCol, Item("mSFSearchActiveCol"));
    bindings.add({"frmMain.mSFSearchActiveCol",
                  S::MainWindow,
                  7,
                  [this](const SettingsStore&) {
                      Item("mSFSearchActiveCol")->setEnabled(Item("mSFAutosearch")->isChecked());
                  },
                  {},
                  {}});
    // The player's rows (target, volumes, playlist, shuffle and repeat, panel
    // width, the kept playlist file) and the explorer's view style come with
    // those features; the print settings with printing.
}

}  // namespace sv

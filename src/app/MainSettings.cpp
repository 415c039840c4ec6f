// The main window's rows of the settings table.
#include <QAction>
#include <QListWidget>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include "app/GroupsPanel.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "app/PlayerPart.h"
#include "app/RecentCatalogMenus.h"
#include "catalog/GridPrintSettings.h"
#include "player/Ratings.h"
#include "settings/gui/PaneSizes.h"
#include "settings/gui/SettingsBinding.h"

namespace sv {

// Adds the main window's rows to the settings table. A row names a start-up step, a number within
// it and up to three functions: one applies the stored value to the window, one writes the
// window's state back, one puts the default in the store; empty braces stand for a function the
// row does not have. Some rows build on those with lower numbers. The functions hold this window's
// pointer and use its fields, items and splitters when they run, so the window must still exist
// then.
void TfrmMain::BindSettings(SettingsBindings& bindings) {
    using S = StartupStep;
    // Read by the main window's creation and its first show; written here.
    bindings.add({"frmMain.mRecent",
                  S::MainWindow,
                  0,
                  {},
                  [this](SettingsStore&) { recent_->Store(OpenDialogFileName); },
                  {}});
    bindings.add({"frmMain.AdvPopupMenuToolbar",
                  S::MainWindow,
                  0,
                  {},
                  [this](SettingsStore& store) {
                      writeSettingInteger(store, Setting::ToolBarButtonsText, ToolBarButtonsText());
                  },
                  [](SettingsStore& store) {
                      writeSettingInteger(store, Setting::ToolBarButtonsText,
                                          settingDefaultInteger(Setting::ToolBarButtonsText));
                  }});
    bindings.bindCheck(S::MainWindow, 1, Setting::GeneralToolBar, Item("mToolbar"));
    bindings.bindCheck(S::MainWindow, 1, Setting::GeneralStatusBar, Item("mStatusBar"));
    bindings.add({"frmMain.AdvToolBar",
                  S::MainWindow,
                  2,
                  [this](const SettingsStore&) {
                      // Both bars follow the marks of mToolbar and mStatusBar, which are bound at
                      // number 1, so this row needs the higher number. It writes nothing, as those
                      // two rows already save the marks.
                      AdvToolBar->setVisible(Item("mToolbar")->isChecked());
                      statusBar()->setVisible(Item("mStatusBar")->isChecked());
                  },
                  {},
                  {}});
    bindings.bindInteger(
        S::MainWindow, 3, Setting::GeneralGroupPanelWidth, [this] { return groupPanelWidth_; },
        [this](int32_t width) {
            // Saving reads this field and not the splitter, so a loaded width has to be stored
            // here as well as shown.
            groupPanelWidth_ = width;
            SetFirstPaneSize(*findChild<QSplitter*>(QStringLiteral("SplitterGroups")), width);
        });
    bindings.bindInteger(
        S::MainWindow, 3, Setting::GeneralGroupPanelHeight, [this] { return groups_->KindListHeight(); },
        [this](int32_t height) {
            // The splitter must already carry this object name when the value is applied, as the
            // found pointer is dereferenced at once. Saving has no field to read here and asks the
            // groups panel for the height at that moment.
            SetFirstPaneSize(*findChild<QSplitter*>(QStringLiteral("SplitterGroupLists")), height);
        });
    bindings.add({"frmMain.mGroups", S::MainWindow, 4,
                  [this](const SettingsStore& store) {
                      groups_->Show(readSettingBool(store, Setting::GeneralGroups));
                  },
                  [this](SettingsStore& store) {
                      writeSettingBool(store, Setting::GeneralGroups, Item("mGroups")->isChecked());
                  },
                  [](SettingsStore& store) { writeSettingBool(store, Setting::GeneralGroups, true); }});
    // "1" keeps the catalog grid in front, "0" the explorer page.
    bindings.add(
        {"frmMain.AdvOfficePager", S::MainWindow, 5,
         [this](const SettingsStore& store) {
             // Only a stored false acts, by turning to page 1; a stored true leaves the page that
             // is in front. Saving mirrors this: index 0 is written as true, index 1 as false.
             if (!readSettingBool(store, Setting::GeneralGridActivePage))
                 AdvOfficePager->setCurrentIndex(1);
         },
         [this](SettingsStore& store) {
             writeSettingBool(store, Setting::GeneralGridActivePage, AdvOfficePager->currentIndex() == 0);
         },
         [](SettingsStore& store) { writeSettingBool(store, Setting::GeneralGridActivePage, true); }});
    bindings.add(
        {"frmMain.pExpViewList", S::MainWindow, 5,
         [this](const SettingsStore& store) {
             if (readSettingBool(store, Setting::GeneralViewStyleList))
                 pExpViewListClick();
             else
                 pExpViewMarksClick();
         },
         [this](SettingsStore& store) {
             writeSettingBool(store, Setting::GeneralViewStyleList, Item("pExpViewList")->isChecked());
         },
         [](SettingsStore& store) { writeSettingBool(store, Setting::GeneralViewStyleList, true); }});
    bindings.bindCheck(S::MainWindow, 6, Setting::GeneralSearchFooter, Item("mSearchFooter"));
    bindings.bindCheck(S::MainWindow, 6, Setting::GeneralFooterAutoSearch, Item("mSFAutosearch"));
    bindings.bindCheck(S::MainWindow, 6, Setting::GeneralFooterSearchShowMatchCase, Item("mSFShowMatchCase"));
    bindings.bindCheck(S::MainWindow, 6, Setting::GeneralFooterSearchActiveCol, Item("mSFSearchActiveCol"));
    bindings.add({"frmMain.mSFSearchActiveCol",
                  S::MainWindow,
                  7,
                  [this](const SettingsStore&) {
                      // Number 7 puts this after the four search marks of number 6, since the
                      // loaded mSFAutosearch mark decides whether the active-column item is
                      // enabled.
                      Item("mSFSearchActiveCol")->setEnabled(Item("mSFAutosearch")->isChecked());
                  },
                  {},
                  {}});
    bindings.add({"frmMain.sg.PrintSettings",
                  S::MainWindow,
                  8,
                  [this](const SettingsStore&) {
                      // Print settings live in a file of their own in the data folder, so both
                      // functions ignore the store they are given.
                      printSettings_ = LoadGridPrintSettings(DataFolder + PrintSettingsFileName);
                  },
                  [this](SettingsStore&) {
                      SaveGridPrintSettings(printSettings_, DataFolder + PrintSettingsFileName);
                  },
                  {}});
    player_->BindSettings(bindings);
    // The start-up catalog drew its stars before the visible columns were known.
    bindings.add({"frmMain.sg.ccRating",
                  S::Layout,
                  100,
                  [this](const SettingsStore&) { RefreshRatingColumn(); },
                  {},
                  {}});
}

}  // namespace sv

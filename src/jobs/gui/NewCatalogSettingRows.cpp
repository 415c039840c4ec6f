/*
 * Ties the new-catalog window's controls to the stored settings through a set of binding rows.
 * Registration hands over a callback that fills a SettingsBindings with these rows. The folder
 * list has its own load and save functions, the check boxes use plain check bindings, and one
 * load-only row runs a click handler.
 */
#include "jobs/gui/NewCatalogSettingRows.h"

#include <QCheckBox>
#include <QListWidget>

#include <algorithm>

#include "jobs/gui/NewCatalog.h"
#include "platform/gui/QtText.h"
#include "settings/FileTypeSettings.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {
namespace {

using S = StartupStep;

// The folder part of a stored path, its last delimiter included.
std::string folderPart(const std::string& path) {
    // Either slash counts as a delimiter: "/music/a.mp3" gives "/music/", "/music/" comes back
    // whole, and a text with no delimiter is returned unchanged.
    const size_t last = path.find_last_of("/\\");
    return last == std::string::npos ? path : path.substr(0, last + 1);
}

void bindRows(TfrmNewCatalog& window, SettingsBindings& bindings) {
    bindings.add({"frmNewCatalog.lvDirList",
                  S::FindAndScan,
                  3,
                  [&window](const SettingsStore& store) {
                      const int count = readSettingListLength(store, SettingList::ScanFolders);
                      for (int m = 0; m < count; ++m) {
                          const std::string path = readSettingListText(store, SettingList::ScanFolders, m);
                          // Empty entries are skipped. AddFolderToList selects a folder already
                          // listed, so two stored files of one folder give one row.
                          if (!path.empty())
                              window.AddFolderToList(folderPart(path));
                      }
                  },
                  [&window](SettingsStore& store) {
                      // Only the first ten are kept.
                      const int kept = std::min(window.lvDirList->count(),
                                                settingSpec(Setting::NewCatalogPathsCount).maxCount);
                      // With 14 rows min(14, 10) gives 10, so rows 0 to 9 are written in list
                      // order; an empty list writes a count of 0 and no paths.
                      writeSettingInteger(store, Setting::NewCatalogPathsCount, kept);
                      for (int j = 0; j < kept; ++j)
                          writeSettingListText(store, SettingList::ScanFolders, j,
                                               platform::toStdString(window.lvDirList->item(j)->text()));
                  },
                  {}});
    bindings.bindCheck(S::FindAndScan, 4, Setting::NewCatalogIncludeSubdirs, window.cbScanSubDirs);
    bindings.bindCheck(S::FindAndScan, 4, Setting::NewCatalogScanComputer, window.cbScanComputer);
    // Has no save function: it only runs the click handler on load, while the box's state is kept
    // by the binding above.
    bindings.add({"frmNewCatalog.cbScanComputerClick",
                  S::FindAndScan,
                  4,
                  [&window](const SettingsStore&) { window.cbScanComputerClick(); },
                  {},
                  {}});
    // The index doubles as the AudioFileType value, so typeBoxes must keep the enum's order or a
    // box would take another type's setting.
    for (size_t i = 0; i < window.typeBoxes.size(); ++i)
        bindings.bindCheck(S::FindAndScan, 4, NewCatalogSettingOf(static_cast<AudioFileType>(i)),
                           window.typeBoxes[i]);
}

}  // namespace

// The callbacks hold the window by reference, so it must outlive their use.
void RegisterNewCatalogSettings(TfrmNewCatalog& window) {
    RegisterSettingRows(&window, Setting::NewCatalogPathsCount,
                        [&window](SettingsBindings& bindings) { bindRows(window, bindings); });
}

}  // namespace sv

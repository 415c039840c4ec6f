/*
 * Ties the server, the two e-mail fields and the drive box of the CD-database window to their
 * stored settings. The three texts use ready-made bindings, while the drive needs its own load and
 * save functions because its index has to be checked.
 */
#include "cddb/gui/CdDatabaseSettingRows.h"

#include <QComboBox>
#include <QLineEdit>

#include "cddb/gui/CdDatabase.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {
namespace {

using S = StartupStep;

void bindRows(TfrmCDDB& window, SettingsBindings& bindings) {
    bindings.bindText(S::WindowOptions, 1, Setting::CDDBAddress, window.cbAddress);
    bindings.bindText(S::WindowOptions, 1, Setting::CDDBMailAddr, window.edMail);
    bindings.bindText(S::WindowOptions, 1, Setting::CDDBMailExt, window.edMailExt);
    bindings.add({"frmCDDB.cbDrive",
                  S::WindowOptions,
                  1,
                  [&window](const SettingsStore& store) {
                      // With two drives in the box, a stored 1 is applied and a stored 2 is
                      // ignored. Setting the index does not activate the drive; FormShow does that
                      // later.
                      const int index = readSettingInteger(store, Setting::CDDBDriveIndex);
                      // -1 and an index the drive list does not have leave its own selection.
                      if (index >= 0 && index < window.cbDrive->count())
                          window.cbDrive->setCurrentIndex(index);
                  },
                  [&window](SettingsStore& store) {
                      writeSettingInteger(store, Setting::CDDBDriveIndex, window.cbDrive->currentIndex());
                  },
                  {}});
}

}  // namespace

void RegisterCdDatabaseSettings(TfrmCDDB& window) {
    RegisterSettingRows(&window, Setting::CDDBAddress,
                        [&window](SettingsBindings& bindings) { bindRows(window, bindings); });
}

}  // namespace sv

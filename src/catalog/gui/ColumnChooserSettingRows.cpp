/*
 * Ties the column chooser's ticks to the stored list of visible columns. Loading sets every tick,
 * from the store or from the column table's defaults, and then has the catalog hide its columns;
 * saving writes one boolean per list entry under the entry's number.
 */
#include "catalog/gui/ColumnChooserSettingRows.h"

#include <QListWidget>

#include "catalog/CatalogColumnRows.h"
#include "catalog/gui/ColumnChooser.h"
#include "platform/gui/MainWindowServices.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterColumnsSettings(TfrmColumns& window) {
    RegisterSettingRows(&window, SettingList::VisibleColumns, [&window](SettingsBindings& bindings) {
        QListWidget* list = window.clb;
        bindings.add({"frmColumns.clb",
                      StartupStep::VisibleColumns,
                      0,
                      [list](const SettingsStore& store) {
                          // Asked once for the whole list: if the section exists, every column is
                          // read from it, and the defaults in the column table count only when
                          // there is no section at all.
                          const bool stored =
                              store.KeyExists(settingListSpec(SettingList::VisibleColumns).section);
                          for (int column = 0; column < CatalogUserColumnCount; ++column) {
                              const bool shown =
                                  stored ? readSettingListBool(store, SettingList::VisibleColumns, column)
                                         : CatalogColumnOf(column).shownByDefault;
                              list->item(column)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
                          }
                          // Follows the loop because the catalog hides columns by these ticks;
                          // called earlier it would work from the old ones.
                          MainWindow().RehideCatalogColumns();
                      },
                      [list](SettingsStore& store) {
                          for (int column = 0; column < list->count(); ++column)
                              writeSettingListBool(store, SettingList::VisibleColumns, column,
                                                   list->item(column)->checkState() == Qt::Checked);
                      },
                      {}});
    });
}

}  // namespace sv

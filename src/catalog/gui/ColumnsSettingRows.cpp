/*
 * Ties the ticks of the column window to the stored list of visible columns. Loading takes each
 * tick from the store, or from ShownByDefault when nothing was stored, and then has the catalog
 * hide its columns. Saving writes the ticks back by entry number.
 */
#include "catalog/gui/ColumnsSettingRows.h"

#include <QListWidget>

#include "catalog/CatalogColumn.h"
#include "catalog/gui/Columns.h"
#include "platform/gui/MainWindowServices.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {
namespace {

// Shown on a first run: the tags a catalog is browsed by and the file columns.
bool ShownByDefault(int column) {
    // Relies on the order of the column constants: only those strictly between ccGenre and
    // ccRating start hidden. A constant added between the two is hidden on a first run, one added
    // after ccRating is shown.
    return column <= ccGenre || column >= ccRating;
}

}  // namespace

void RegisterColumnsSettings(TfrmColumns& window) {
    RegisterSettingRows(&window, SettingList::VisibleColumns, [&window](SettingsBindings& bindings) {
        QListWidget* list = window.clb;
        bindings.add({"frmColumns.clb",
                      StartupStep::VisibleColumns,
                      0,
                      [list](const SettingsStore& store) {
                          // The section's presence decides for all columns together, so defaults
                          // and stored values are not mixed by this choice.
                          const bool stored =
                              store.KeyExists(settingListSpec(SettingList::VisibleColumns).section);
                          for (int column = 0; column < CatalogUserColumnCount; ++column) {
                              const bool shown =
                                  stored ? readSettingListBool(store, SettingList::VisibleColumns, column)
                                         : ShownByDefault(column);
                              list->item(column)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
                          }
                          // Needs the finished ticks, so it stands after the loop.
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

#include "settings/gui/WindowSettingRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

#include "catalog/CatalogColumn.h"
#include "catalog/gui/Columns.h"
#include "catalog/gui/Filter.h"
#include "platform/gui/MainWindowServices.h"
#include "cddb/gui/Cddatabase.h"
#include "cddb/gui/Cddbhint.h"
#include "exchange/gui/Duplicatefinder.h"
#include "exchange/gui/Find.h"
#include "jobs/gui/Additems.h"
#include "jobs/gui/Newcatalog.h"
#include "platform/Paths.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "rename/gui/Filenametotag.h"
#include "texttools/gui/Removespaces.h"
#include "texttools/gui/Symbreplace.h"
#include "rename/gui/Tagtofilename.h"
#include "settings/gui/GridSettings.h"
#include "settings/gui/PaneSizes.h"
#include "tagedit/gui/Tagedit.h"

namespace sv {
namespace {

using S = StartupStep;

// A window that reads and writes its own block of settings.
template <typename Window>
void bindBlock(SettingsBindings& bindings, const char* name, StartupStep step, int order, Window* window) {
    if (!window)
        return;
    bindings.add({name,
                  step,
                  order,
                  [window](const SettingsStore& store) { window->ReadSettings(store); },
                  [window](SettingsStore& store) { window->WriteSettings(store); },
                  {}});
}

Setting nth(Setting first, size_t n) {
    return static_cast<Setting>(static_cast<int>(first) + static_cast<int>(n));
}

// Shown on a first run: the tags a catalog is browsed by and the file columns.
bool ShownByDefault(int column) {
    return column <= ccGenre || column >= ccRating;
}

// The folder part of a stored path, its last delimiter included.
std::string folderPart(const std::string& path) {
    const size_t last = path.find_last_of("/\\");
    return last == std::string::npos ? path : path.substr(0, last + 1);
}

void bindNewCatalog(SettingsBindings& bindings) {
    if (!frmNewCatalog)
        return;
    TfrmNewCatalog* window = frmNewCatalog;
    bindings.add({"frmNewCatalog.lvDirList",
                  S::FindAndScan,
                  3,
                  [window](const SettingsStore& store) {
                      const int count = readSettingListLength(store, SettingList::ScanFolders);
                      for (int m = 0; m < count; ++m) {
                          const std::string path = readSettingListText(store, SettingList::ScanFolders, m);
                          if (!path.empty())
                              window->AddFolderToList(folderPart(path));
                      }
                  },
                  [window](SettingsStore& store) {
                      // Only the first ten are kept.
                      const int kept = std::min(window->lvDirList->count(),
                                                settingSpec(Setting::NewCatalogPathsCount).maxCount);
                      writeSettingInteger(store, Setting::NewCatalogPathsCount, kept);
                      for (int j = 0; j < kept; ++j)
                          writeSettingListText(store, SettingList::ScanFolders, j,
                                               platform::toStdString(window->lvDirList->item(j)->text()));
                  },
                  {}});
    bindings.bindCheck(S::FindAndScan, 4, Setting::NewCatalogIncludeSubdirs, window->cbScanSubDirs);
    bindings.bindCheck(S::FindAndScan, 4, Setting::NewCatalogScanComputer, window->cbScanComputer);
    bindings.add({"frmNewCatalog.cbScanComputerClick",
                  S::FindAndScan,
                  4,
                  [window](const SettingsStore&) { window->cbScanComputerClick(); },
                  {},
                  {}});
    for (size_t i = 0; i < window->typeBoxes.size(); ++i)
        bindings.bindCheck(S::FindAndScan, 4, nth(Setting::NewCatalogMp3, i), window->typeBoxes[i]);
}

// The search history and where to search.
void bindFind(SettingsBindings& bindings) {
    if (!frmFind)
        return;
    TfrmFind* window = frmFind;
    bindings.add({"frmFind",
                  S::FindAndScan,
                  1,
                  [window](const SettingsStore& store) { window->ReadSettings(store); },
                  [window](SettingsStore& store) { window->StoreSettings(store); },
                  {}});
}

void bindCddb(SettingsBindings& bindings) {
    if (frmCDDB) {
        TfrmCDDB* window = frmCDDB;
        bindings.bindText(S::WindowOptions, 1, Setting::CDDBAddress, window->cbAddress);
        bindings.bindText(S::WindowOptions, 1, Setting::CDDBMailAddr, window->edMail);
        bindings.bindText(S::WindowOptions, 1, Setting::CDDBMailExt, window->edMailExt);
        bindings.add({"frmCDDB.cbDrive",
                      S::WindowOptions,
                      1,
                      [window](const SettingsStore& store) {
                          const int index = readSettingInteger(store, Setting::CDDBDriveIndex);
                          // -1 and an index the drive list does not have leave its own selection.
                          if (index >= 0 && index < window->cbDrive->count())
                              window->cbDrive->setCurrentIndex(index);
                      },
                      [window](SettingsStore& store) {
                          writeSettingInteger(store, Setting::CDDBDriveIndex,
                                              window->cbDrive->currentIndex());
                      },
                      {}});
    }
    if (frmCDDBHint)
        bindings.bindCheck(S::WindowOptions, 1, Setting::CDDBShowHint, frmCDDBHint->cbDontShow);
}

}  // namespace

void BindVisibleColumns(SettingsBindings& bindings) {
    bindings.add({"frmColumns.clb",
                  S::VisibleColumns,
                  0,
                  [](const SettingsStore& store) {
                      const bool stored =
                          store.KeyExists(settingListSpec(SettingList::VisibleColumns).section);
                      for (int column = 0; column < CatalogUserColumnCount; ++column) {
                          const bool shown =
                              stored ? readSettingListBool(store, SettingList::VisibleColumns, column)
                                     : ShownByDefault(column);
                          frmColumns->clb->item(column)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
                      }
                      MainWindow().RehideCatalogColumns();
                  },
                  [](SettingsStore& store) {
                      for (int column = 0; column < frmColumns->clb->count(); ++column)
                          writeSettingListBool(store, SettingList::VisibleColumns, column,
                                               frmColumns->clb->item(column)->checkState() == Qt::Checked);
                  },
                  {}});
}

void BindColumnWidths(SettingsBindings& bindings) {
    // Every column by its index, hidden ones too, so hiding a column never
    // moves another's width. The tag editor and the renaming windows keep
    // theirs in their own blocks.
    struct GridSection {
        QWidget* window;
        const char* grid;
        ColumnWidthGrid section;
    };
    const GridSection grids[] = {
        {MainWindow().Window(), "sg", ColumnWidthGrid::Catalog},
        {frmFind, "sg", ColumnWidthGrid::Find},
        {frmDupFinder, "sg", ColumnWidthGrid::DupFinder},
    };
    for (const GridSection& entry : grids) {
        auto* view = entry.window
                         ? entry.window->findChild<platform::GridView*>(QString::fromLatin1(entry.grid))
                         : nullptr;
        if (!view)
            continue;
        const std::string_view section = columnWidthSection(entry.section);
        const bool catalog = entry.section == ColumnWidthGrid::Catalog;
        bindings.add({entry.window->objectName().toStdString() + "." + entry.grid,
                      S::ColumnWidthsAndLook,
                      1,
                      [view, section, catalog](const SettingsStore& store) {
                          platform::StringGrid& grid = view->grid();
                          // A catalog opened at start-up brings the widths it was saved with.
                          if (!store.KeyExists(section) || (catalog && grid.rowCount() != 2))
                              return;
                          std::vector<int> widths;
                          for (int col = 0; col < grid.colCount(); ++col)
                              widths.push_back(grid.columnWidth(col));
                          widths = store.readColumnWidths(section, widths, CurrentDesktop());
                          for (int col = 0; col < grid.colCount(); ++col)
                              grid.setColumnWidth(col, widths[static_cast<size_t>(col)]);
                      },
                      [view, section](SettingsStore& store) {
                          const platform::StringGrid& grid = view->grid();
                          std::vector<int> widths;
                          for (int col = 0; col < grid.colCount(); ++col)
                              widths.push_back(grid.columnWidth(col));
                          store.writeColumnWidths(section, widths);
                      },
                      {}});
    }
}

void BindGridLook(SettingsBindings& bindings) {
    bindings.add(
        {"grid look",
         S::WindowOptions,
         9,
         [](const SettingsStore& store) { CurrentGridLook() = readGridAppearance(store, CurrentGridLook()); },
         [](SettingsStore& store) { writeGridAppearance(store, CurrentGridLook()); },
         {}});
}

void BindWindowSettings(SettingsBindings& bindings) {
    bindCddb(bindings);
    bindBlock(bindings, "frmFilter", S::WindowOptions, 8, frmFilter);
    bindBlock(bindings, "frmTagFName", S::WindowOptions, 4, frmTagFName);
    bindBlock(bindings, "frmFNameTag", S::WindowOptions, 5, frmFNameTag);
    bindBlock(bindings, "frmTagEdit", S::WindowOptions, 7, frmTagEdit);
    BindGridLook(bindings);
    BindVisibleColumns(bindings);
    bindFind(bindings);
    bindBlock(bindings, "frmDupFinder", S::FindAndScan, 2, frmDupFinder);
    bindNewCatalog(bindings);
    bindBlock(bindings, "frmAddItems", S::FindAndScan, 5, frmAddItems);
    bindBlock(bindings, "frmDelSpaces", S::FindAndScan, 6, frmDelSpaces);
    bindBlock(bindings, "frmSymbReplace", S::SymbolReplacement, 0, frmSymbReplace);
    BindColumnWidths(bindings);
}

}  // namespace sv

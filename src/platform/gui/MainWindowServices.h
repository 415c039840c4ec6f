#pragma once
// What the other windows and the jobs may ask of the main window: its catalog
// grids, the refresh steps after they changed, the recent list, the undo history
// and a few shared menus. The main window implements it; nothing outside app/
// reaches the main window's widgets any other way.
#include <QString>

#include <string>
#include <vector>

class QAction;
class QColor;
class QLineEdit;
class QPoint;
class QWidget;

namespace sv {

class SettingsBindings;

namespace platform {
class GridView;
class StringGrid;
}  // namespace platform

// The groups of check boxes that the shared check-box menu acts on.
enum CheckBoxGroup : int {
    TypeBoxesOfNewCatalog = 0,
    ColumnChooserList = 1,
    FieldBoxesOfFind = 2,
    TypeBoxesOfAddItems = 3,
    FieldBoxesOfDupFinder = 5,
};

class MainWindowServices {
  public:
    // The window itself, as the owner of dialogs and the parent of pop-ups.
    virtual QWidget* Window() = 0;
    // A menu item, tool button or pop-up item by its component name.
    virtual QAction* Item(const char* name) const = 0;

    // ---- The catalog: the view's rows (`sg`), the master copy of every row (`sgtmp`).
    virtual platform::StringGrid& CatalogView() = 0;
    virtual platform::StringGrid& CatalogMaster() = 0;
    virtual platform::GridView& CatalogGridView() = 0;
    // false only when the user chose Cancel or the catalog could not be saved.
    virtual bool QuerySaveCatalog() = 0;
    // Opens the catalog the command line or the start-up option names, if any; a
    // file that cannot be read leaves the catalog empty and unnamed without a message.
    virtual void OpenChosenStartupCatalog() = 0;
    // The catalog now has no file: a new catalog is being built in its place.
    virtual void ForgetCatalogFile() = 0;
    // Status bar and grid tool bar after the catalog changed.
    virtual void RefreshCatalogStatus() = 0;
    // The star pictures of the rating column after rows, their ratings or the
    // column's place changed.
    virtual void RefreshRatingColumn() = 0;
    // After files were added: the explorer's Up leads to the root of drives once
    // the catalog spans several.
    virtual void UpdateExplorerUpButton() = 0;
    // Status-bar panels: 0 item count, 1 selection totals, 2 catalog file.
    virtual void SetStatusPanelText(int panel, const QString& text) = 0;
    // After the master changed as a whole: the chosen group kind lists the new values.
    virtual void RefreshGroupValues() = 0;
    // Every row shown again; run it before whole-catalog work that needs the unfiltered view.
    virtual void ShowAllCatalogRows() = 0;
    virtual void RemoveCatalogRows(int first, int count) = 0;
    // Takes these view rows (any order) and their master rows out of the
    // catalog, as removing the selected rows does: the catalog becomes unsaved,
    // the explorer outdated and the status is refreshed.
    virtual void RemoveCatalogViewRows(const std::vector<int>& rows) = 0;
    virtual void UnhideCatalogColumns() = 0;
    virtual void RehideCatalogColumns() = 0;
    virtual void ResetUndoHistory() = 0;
    virtual void UpdateUndoButtons() = 0;
    // A catalog path moves to the top; RecentMenusOnly redraws the menus only.
    virtual void UpdateRecentList(const std::string& path) = 0;
    // The explorer page: whether it is showing, the entries of its selected items
    // (folder and name; in the row form "|" and the row in the grid that holds
    // every row).
    virtual bool ExplorerPageShowing() const = 0;
    virtual std::vector<std::string> ExplorerSelection(bool rowForm) = 0;
    // The catalog view rows the file commands act on: on the explorer page the
    // rows of its selected items, item after item; else the grid's selected rows.
    virtual std::vector<int> SelectedFileRows() = 0;
    // Appends the playable files of the explorer's selection to the built-in playlist.
    virtual void AddExplorerSelectionToPlaylist() = 0;
    // Selects a catalog row and scrolls it into the middle of the view; with
    // `columnFromFind` the find window's current column becomes the catalog's.
    virtual void SelectCatalogRow(int row, bool showInExplorer, bool columnFromFind) = 0;

    // ---- Imports. The import dialog's filter index (3 M3U, 4 PLS, 7 WPL for a
    // playlist) and file name, which the status bar shows after an import.
    virtual int ImportDialogFilterIndex() const = 0;
    virtual void SetImportDialogFilterIndex(int index) = 0;
    virtual void SetImportDialogFileName(const std::string& path) = 0;
    // A table file (.bin, .csv, .xls, .sql) into the catalog, asking to save first.
    virtual void ImportTableFile(const std::string& path) = 0;
    // The catalog after an import: unnamed, unsaved, counted, copied to the master.
    virtual void RefreshAfterImport() = 0;
    // The catalog becomes the rows an import read aside (PrepareImportRows),
    // every one shown, with the column widths they carry; the old rows go
    // into `rows`. Then the steps after an import.
    virtual void TakeImportedCatalog(platform::StringGrid& rows) = 0;

    // ---- Menus and services every window shares.
    virtual QColor GetHighlightColor() const = 0;
    virtual void PrepareEditPopup(QWidget* control, bool combo) = 0;
    // The shared edit menu (undo, cut, copy, paste, delete, select all) for an edit box.
    virtual void PopupEditMenu(QWidget* control, const QPoint& globalPos) = 0;
    // The check all / none / invert menu for a group of check boxes of another window.
    virtual void PopupCheckBoxMenu(CheckBoxGroup group, const QPoint& globalPos) = 0;
    // The hint of the tray icon, when the program shows one.
    virtual void SetTrayHint(const QString& hint) = 0;
    // The recent-catalog submenu and the Open button's recent list shown or hidden.
    virtual void ShowRecentMenus(bool shown) = 0;
    // The player panel, for a tool window to take in while it is shown, and
    // taking it back into the main window.
    virtual QWidget* PlayerPanel() = 0;
    virtual void TakeBackPlayerPanel() = 0;
    // Adds the main window's settings rows (its menus, panels and pages).
    virtual void BindSettings(SettingsBindings& bindings) = 0;

    // ---- Languages.
    // Applies a language file to every window in one pass; a path that names no
    // file puts the English texts in place.
    virtual void LoadLanguage(const std::string& path) = 0;
    // Checks the language menu's item of `name`; an empty name checks the
    // English item when no language file exists, and no item otherwise.
    virtual void CheckLanguageItem(const std::string& name) = 0;
    // After a switch: what the new texts disturbed (the tool bar's text labels,
    // the selection summary, the item count).
    virtual void RestoreAfterLanguageSwitch() = 0;

  protected:
    ~MainWindowServices() = default;
};

// The main window's services; set by the first main window made, while it exists.
MainWindowServices& MainWindow();
bool HasMainWindowServices();
void SetMainWindowServices(MainWindowServices* services);

// Gives an edit field (or an editable combo box's line) the main window's shared edit menu.
void UseSharedEditMenu(QLineEdit* edit);

}  // namespace sv

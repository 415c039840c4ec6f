#pragma once
// What the two renaming windows share: the template box with its stored list
// and the panel of placeholder labels, the File, Edit and Service menus, the
// grid pop-ups' builder, a three-panel status bar, the main window's player
// panel while "Always show internal player" is on, their list worker and the
// filling of their file list, and the reading and writing of their options.
#include <QString>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "formats/dispatch/FileTypeFilters.h"
#include "jobs/AddItems.h"
#include "jobs/gui/Progress.h"
#include "platform/StringGrid.h"
#include "platform/gui/Form.h"
#include "platform/gui/PlayerPanelHost.h"
#include "rename/gui/RenamingWorker.h"
#include "settings/SettingsSchema.h"
#include "texttools/NameCase.h"
#include "texttools/gui/TextToolTargetWindow.h"

class QAction;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

namespace sv {

namespace platform {
class GridView;
}
class SettingsStore;
class PlaceholderLabel;

class TemplateWindow : public TForm, public TextToolTargetWindow {
  public:
    // A placeholder label of the "Templates:" panel and the description beside it.
    struct PlaceholderSpec {
        const char* placeholder;
        const char* name;
        const char* descriptionName;
        const char* description;
        bool id3v2Only = false;  // greyed while only ID3v1 tags are read
    };
    // A check item and the setting that keeps it.
    struct ItemSetting {
        const char* item;
        Setting setting;
    };

    ~TemplateWindow() override;

    // ---- Filling the file list
    // The main window's command: lists the catalog's selected rows, then shows the window.
    void OpenFromCatalog();
    void mAddFilesClick();
    void mAddFolderClick();
    // Lists these files after the listed ones (the worker of Add Files).
    void AddFiles(const std::vector<std::string>& files);
    virtual void UpdateStatusBar() = 0;

    // ---- The commands of both windows: their menu items and pop-ups call these.
    virtual void mDelRowClick() = 0;
    virtual void mPreViewClick() = 0;
    // The clipboard commands act on the grid the menu commands act on.
    void mCutClick();
    void mCopyClick();
    void mPasteClick();
    virtual void mSelectAllClick() = 0;
    virtual void mEditCellClick() = 0;
    virtual void mReplaceClick() = 0;
    virtual void mAddSymbolsClick() = 0;
    virtual void mDelSymbolsClick() = 0;
    virtual void mDelSpacesClick() = 0;
    virtual void mCounterClick() = 0;
    // The Service menu's case items: on the grid the menu commands act on.
    void CaseCommandClick(CaseCommand command) { ConvertSelectedCase(CommandView(), command); }

    // ---- Templates
    void btnAddTemplateClick();
    void btnDelTemplateClick();
    void PlaceholderClick(const QString& placeholder);
    std::vector<std::string> Templates() const;

    QAction* Item(const char* name) const;

    QPushButton* btnAddTemplate = nullptr;
    QPushButton* btnDelTemplate = nullptr;
    QMenuBar* menu = nullptr;
    std::array<QLabel*, 3> statusPanels{};
    std::vector<PlaceholderLabel*> placeholderLabels;

  protected:
    // Routes the grid notifications the window acts on.
    class GridWatcher : public platform::StringGridObserver {
      public:
        GridWatcher(platform::StringGrid& grid, std::function<void()> selection,
                    std::function<void(const platform::GridRect&)> edited = {})
            : grid_(grid), selection_(std::move(selection)), edited_(std::move(edited)) {
            grid_.addObserver(this);
        }
        ~GridWatcher() override { grid_.removeObserver(this); }
        void selectionChanged() override { selection_(); }
        void cellsEdited(const platform::GridRect& rect) override {
            if (edited_)
                edited_(rect);
        }

      private:
        platform::StringGrid& grid_;
        std::function<void()> selection_;
        std::function<void(const platform::GridRect&)> edited_;
    };

    TemplateWindow(QWidget* owner, const char* name, const QString& caption, QSize size, int textToolTarget);

    // The grid the menu commands act on, and the one whose search footer the Service menu toggles.
    virtual platform::GridView* CommandView() const = 0;
    virtual platform::GridView* FooterView() const = 0;
    // The four case conversions on the selected cells of `view`'s grid.
    virtual void ConvertSelectedCase(platform::GridView* view, CaseCommand command) = 0;

    // The window's column: menu bar, what the window adds, status bar.
    QVBoxLayout* Column() const { return column_; }
    void AddStatusBar();

    // The label, the template box (the current template and the stored list), "+" and "-".
    QHBoxLayout* BuildTemplateRow(QWidget* panel, const char* labelName, const char* labelCaption,
                                  const char* boxName, const char* text);
    QComboBox* TemplateBox() const { return templateBox_; }
    // "Templates:": the placeholders in columns of six, each with its description beside it.
    QGroupBox* BuildPlaceholderPanel(QWidget* panel, std::span<const PlaceholderSpec> specs);

    // The names and captions in which the two windows' File, Edit and Service menus differ.
    struct CommandMenuTexts {
        const char* clearName;
        std::function<void()> clear;
        const char* applyName;
        const char* applyCaption;
        std::function<void()> apply;
        const char* replaceCaption;
        const char* replaceListCaption;
        const char* counterCaption;
        const char* firstWordCaption;
    };
    // Builds them; returns the "Characters Case" sub-menu.
    QMenu* BuildCommandMenus(const CommandMenuTexts& texts);
    // A check item of an options menu.
    static QAction* AddOption(QMenu* menu, const char* name, const char* caption);

    // A right click into `view` opens its pop-up, built by FillGridPopup; the
    // grid takes the focus first, so that the commands shared with the menus act on it.
    void UseGridPopup(platform::GridView* view);
    virtual void FillGridPopup(QMenu& popup, platform::GridView* view) = 0;
    QAction* AddPopupItem(QMenu& popup, const char* name, const char* caption, std::function<void()> action);
    // The four case conversions for `view`'s grid, items pCaseLower... followed by `suffix`.
    void AddCasePopupMenu(QMenu& popup, platform::GridView* view, const char* caption,
                          const char* suffix = "");

    // Panel 0 "n of m Items selected" (`total` data rows, 0 when empty), panel 1
    // the first selected cell of `grid`, panel 2 the full path of its row.
    void ShowStatus(const platform::StringGrid& grid, int total, const std::function<std::string(int)>& path);

    // Runs the list worker (filling or removing rows) under the progress dialog.
    void RunListWorker(RenamingWorkerStep step, JobOwner owner, const std::string& caption,
                       const std::string& text, const std::vector<std::string>* files = nullptr,
                       const std::vector<std::string>* present = nullptr, int start = 0);
    // The worker's grids and the window's read options.
    virtual RenamingWorkerInputs ListWorkerInputs() = 0;
    // What the window's file list is filled by and where it names its files.
    struct FileListing {
        RenamingWorkerStep fromCatalog;
        RenamingWorkerStep addFiles;
        AudioFilterUse openFilter;
        AddItemsTarget addItemsTarget;
        const platform::StringGrid* names;  // the grid whose rows name the listed files
        int folderColumn;
        int nameColumn;
        std::vector<std::string> (*listedPaths)(const platform::StringGrid& names);
        int (*firstNewRow)(const platform::StringGrid& names);
    };
    virtual FileListing Listing() = 0;

    // ---- Settings
    void ReadItemChecks(const SettingsStore& store, std::span<const ItemSetting> items);
    void WriteItemChecks(SettingsStore& store, std::span<const ItemSetting> items) const;
    void ShowTemplates(const std::vector<std::string>& list, const std::string& current);

    // The player panel comes in when the window shows and goes back when it closes.
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    int textToolTarget_;
    QVBoxLayout* column_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QComboBox* templateBox_ = nullptr;
    // Above the status bar while shown.
    PlayerPanelHost playerHost_;
};

}  // namespace sv

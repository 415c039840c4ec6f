#pragma once
// The main window: menus, tool bars, the pager with the catalog grid and the
// explorer page, the groups panel, the player panel and the status bar.
#include <QColor>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogColumn.h"
#include "catalog/HighlightColor.h"
#include "catalog/gui/MainWindowServices.h"
#include "platform/StringGrid.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPoint;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;

namespace sv {

namespace platform {
class GridView;
}

class TfrmMain : public QMainWindow, public MainWindowServices {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* owner = nullptr);
    ~TfrmMain() override;

    // A menu item, tool button or pop-up item by its component name.
    QAction* Item(const char* name) const override;

    // Status-bar panels: 0 item count, 1 selection totals, 2 catalog file.
    void SetStatusPanelText(int panel, const QString& text) override;
    QString StatusPanelText(int panel) const;

    // ---- The rest of what other windows ask of the main window.
    QWidget* Window() override { return this; }
    platform::StringGrid& CatalogView() override { return sg; }
    platform::StringGrid& CatalogMaster() override { return sgtmp; }
    platform::GridView& CatalogGridView() override { return *sgView; }
    void ForgetCatalogFile() override;
    void PopupCheckBoxMenu(CheckBoxGroup group, const QPoint& globalPos) override;
    void SetTrayHint(const QString& hint) override;
    void PopupEditMenu(QWidget* control, const QPoint& globalPos) override;
    void SelectCatalogRow(int row, bool showInExplorer, bool columnFromFind) override;

    void TimerAfterShowProcessTimer();
    void mHelpProgramClick();
    // false only when the user chose Cancel or the catalog could not be saved.
    bool QuerySaveCatalog() override;
    // Opens the catalog chosen at start-up; a file that cannot be read leaves
    // the catalog empty and unnamed without a message.
    void OpenStartupCatalog(const std::string& path) override;

    // ---- Catalog file commands (MainFile.cpp, MainOpen.cpp, MainRecent.cpp)
    // false when the file could not be read: the catalog is then empty and unnamed.
    bool LoadCatalog(const std::string& path);
    // A catalog read from a file of `fileColumns` columns gets the present layout.
    void UpgradeCatalogLayout(const std::string& path, int fileColumns);
    void mSaveClick();
    void mSaveAsClick();
    void mOpenClick();
    void ImportTableFile();
    void RefreshAfterImport();
    // A catalog path moves to the top; RecentMenusOnly redraws the menus only.
    void UpdateRecentList(const std::string& path) override;
    void RecentItemClick(QAction* item);
    // Shows the copy/move window with the single selected file as its source.
    void mCopyMoveClick();
    void mCreateClick();
    void mAddFilesClick();
    void mAddFolderClick();
    void mRefreshDiskClick();
    void mID3EditClick();
    void mColsClick();
    void mAutorepListClick();
    void mTagFNameClick();
    // Status bar and grid tool bar after the catalog changed.
    void RefreshCatalogStatus() override;
    void ResetUndoHistory() override;
    void UpdateUndoButtons() override;
    void RemoveCatalogRows(int first, int count) override;
    void RemoveCatalogViewRows(const std::vector<int>& rows) override;
    QWidget* PlayerPanel() override { return paPlayer; }
    void TakeBackPlayerPanel() override;
    void UnhideCatalogColumns() override;
    void RehideCatalogColumns() override;
    void SetToolBarTextMode(int buttonsText);
    // Asks the worker started for this window to stop; it does not wait.
    void TerminateTagJob();

    // The groups panel (MainGroups.cpp).
    void mGroupsClick();
    void ListBoxGrClick();
    void ListBoxClick();
    void EditChange();
    void btnNextClick();
    void EditKeyPress(int key);
    // Every row shown again, the way choosing the first kind does it; run it
    // before whole-catalog work that needs the unfiltered view.
    void ShowAllCatalogRows() override;
    // After the master changed as a whole: the chosen kind lists the new values.
    void RefreshGroupValues() override;
    // The kind list's entries in the current language; the chosen entry stays.
    void FillGroupKindList();

    // The user changed cells of the view: they are marked and go into the master.
    void sgCellsChanged(const platform::GridRect& rect);

    // Services every window uses (MainShared.cpp).
    QColor GetHighlightColor() const override;
    void PrepareEditPopup(QWidget* control, bool combo) override;
    void EditContextPopup(const QPoint& pos);
    void pEdUndoClick();
    void pEdCutClick();
    void pEdCopyClick();
    void pEdPasteClick();
    void pEdDeleteClick();
    void pEdSelAllClick();
    void pInvertClick();
    void pSelectAllClick();
    void pSelectNoneClick();
    void LanguageItemClick(QAction* sender);

    // ---- Languages (MainLanguage.cpp).
    void LoadLanguage(const std::string& path) override;
    void CheckLanguageItem(const std::string& name) override;
    void RestoreAfterLanguageSwitch() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The main window's step of the language pass.
    void applyTexts();
    void applyToolBarTexts();
    void applyCatalogDialogTexts();
    // The explorer's address box follows a new root caption when it shows the old one.
    void applyRootCaption(const std::string& oldRoot);
    void SetupCatalogGrids();
    void BuildMainMenu();
    void BuildLanguageMenu();
    void BuildToolBars();
    QWidget* BuildCatalogPage();
    QWidget* BuildExplorerPage();
    QWidget* BuildGroupsPanel();
    void BuildSharedMenus();
    void WatchCatalogEdits();
    void ShowGroupsPanel(bool shown);
    void ShowGroupSearchResult(int found, bool clampTop);
    QWidget* BuildPlayerPanel();
    void BuildStatusBar();
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();

    void ConnectFileCommands();
    void BuildRecentMenus();
    void ShowRecentMenus(bool shown);
    void LoadRecentList();
    void StoreRecentList();
    bool SaveCatalog();
    bool SaveCatalogAs();
    bool SaveCatalogTo(const std::string& path);
    // Writes the whole catalog to `path`; a failure is shown and returns false.
    bool WriteCatalog(const std::string& path);
    // A filtered view gets every row back before the catalog is written.
    void RestoreViewBeforeSave();
    void ApplyCatalogLayout(const std::string& path, int fileColumns);
    // The steps that end every start-up load, read or not.
    void StartupCatalogReady();
    void AskToSaveUpgradedCatalog(const std::string& path);
    void HideUncheckedColumns();
    void ResetExplorerForNewCatalog();
    void ShowFileError(const char* what, const std::string& detail);
    void ShowNotice(const QString& text);

    std::array<QLabel*, 3> statusPanels_{};
    // The catalog status and tool bar steps run on the first show only.
    bool firstShowStatus_ = true;
    // The values in the value list, for the search box.
    std::vector<std::string> groupValues_;
    // The control the edit menu was last opened on.
    QPointer<QWidget> editPopupTarget_;
    // The catalog: the view's rows and the master copy of every row.
    platform::StringGrid sg{CatalogUserColumnCount, 2};
    platform::StringGrid sgtmp{CatalogMasterColumnCount, 2};
    platform::GridView* sgView = nullptr;

    QMenu* mService = nullptr;
    QMenu* mLanguage = nullptr;
    QActionGroup* languageGroup = nullptr;
    QAction* mEnglishDef = nullptr;
    std::array<QAction*, 15> mLang{};
    QAction* mAutosave = nullptr;
    QAction* mUndo = nullptr;
    QAction* mUndoDiz = nullptr;
    QAction* mRedo = nullptr;
    QAction* mRedoDiz = nullptr;

    QToolBar* AdvToolBar = nullptr;
    QToolBar* AdvToolBarSG = nullptr;
    QTabWidget* AdvOfficePager = nullptr;
    QWidget* Panel = nullptr;
    QListWidget* ListBoxGr = nullptr;
    QListWidget* ListBox = nullptr;
    QWidget* paPlayer = nullptr;
    QWidget* paFitPlayer = nullptr;
    QTimer* TimerAfterShowProcess = nullptr;

    QLineEdit* Edit = nullptr;
    QPushButton* btnNext = nullptr;
    QMenu* AdvPMEdits = nullptr;
    QMenu* AdvPMCheckBoxes = nullptr;
    // The group of check boxes the check-box menu acts on; set by the window
    // whose group was right-clicked.
    int AdvPMCheckBoxesTag = -1;
    TToolBarOfficeStyler AdvToolBarOfficeStyler;
    QMenu* mRecent = nullptr;
    QMenu* AdvPopupRecent = nullptr;
    std::array<QAction*, 10> mRecentItems{};
    std::array<QAction*, 10> pRecentItems{};
    // The file names the open and import dialogs hold between uses.
    std::string OpenDialogFileName;
    std::string ImportDialogFileName;
    int ImportDialogFilterIndex = 1;
    // Title and filter ('|' form) of the catalog open and save dialogs; the
    // language pass sets them.
    struct FileDialogTexts {
        QString title;
        QString filter;
    };
    FileDialogTexts OpenDialog{QStringLiteral("Open Catalog"),
                               QStringLiteral("Sonvela Catalog|*.svl|All files|*.*")};
    FileDialogTexts SaveDialog{QStringLiteral("Save Catalog"), QStringLiteral("Sonvela Catalog|*.svl")};
    // 0 every caption, 1 certain captions on the right, 2 none.
    int toolBarTextMode_ = 1;

    // Hands the view's user edits to sgCellsChanged; declared after the grids, so it
    // leaves them before they go.
    std::unique_ptr<platform::StringGridObserver> sgEdits_;
};

inline TfrmMain* frmMain = nullptr;

}  // namespace sv

#pragma once
// The main window: menus, tool bars, the pager with the catalog grid and the
// explorer page, the groups panel, the player panel and the status bar.
#include <QMainWindow>

#include <array>
#include <string>

#include "catalog/CatalogColumn.h"
#include "platform/StringGrid.h"

class QAction;
class QActionGroup;
class QLabel;
class QListWidget;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;

namespace sv {

namespace platform {
class GridView;
}

class TfrmMain : public QMainWindow {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* owner = nullptr);
    ~TfrmMain() override;

    // A menu item, tool button or pop-up item by its component name.
    QAction* Item(const char* name) const;

    // Status-bar panels: 0 item count, 1 selection totals, 2 catalog file.
    void SetStatusPanelText(int panel, const QString& text);
    QString StatusPanelText(int panel) const;

    void TimerAfterShowProcessTimer();
    void mHelpProgramClick();
    // false only when the user chose Cancel or the catalog could not be saved.
    bool QuerySaveCatalog();
    // Opens the catalog chosen at start-up.
    void OpenStartupCatalog(const std::string& path);
    // Status bar and grid tool bar after the catalog changed.
    void RefreshCatalogStatus();
    void ResetUndoHistory();
    void UpdateUndoButtons();
    void RemoveCatalogRows(int first, int count);
    void UnhideCatalogColumns();
    void RehideCatalogColumns();
    void SetToolBarTextMode(int buttonsText);
    // Asks the worker started for this window to stop; it does not wait.
    void TerminateTagJob();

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

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void SetupCatalogGrids();
    void BuildMainMenu();
    void BuildLanguageMenu();
    void BuildToolBars();
    QWidget* BuildCatalogPage();
    QWidget* BuildExplorerPage();
    QWidget* BuildGroupsPanel();
    QWidget* BuildPlayerPanel();
    void BuildStatusBar();
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    bool SaveCatalog();

    std::array<QLabel*, 3> statusPanels_{};
    // The catalog status and tool bar steps run on the first show only.
    bool firstShowStatus_ = true;
};

inline TfrmMain* frmMain = nullptr;

}  // namespace sv

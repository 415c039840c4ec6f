#pragma once
// The main window: menus, tool bars, the pager with the catalog grid and the
// explorer page, the groups panel, the player panel and the status bar.
#include <QColor>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/CatalogColumn.h"
#include "catalog/Explorer.h"
#include "catalog/GridPrintSettings.h"
#include "catalog/HighlightColor.h"
#include "lang/TextKey.h"
#include "platform/StringGrid.h"
#include "platform/gui/MainWindowServices.h"
#include "player/RemoteCommands.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPoint;
class QImage;
class QPrinter;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QToolBar;

namespace sv {

namespace platform {
class GridView;
}
struct MissingCatalogRows;
class RecentCatalogMenus;
class ExplorerPane;
class GroupsPanel;
class PlayerPart;

class TfrmMain : public QMainWindow, public MainWindowServices {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* owner = nullptr);
    ~TfrmMain() override;

    // A menu item, tool button or pop-up item by its component name.
    QAction* Item(const char* name) const override;

    // Status-bar panels: 0 item count, 1 selection totals, 2 catalog file.
    void SetStatusPanelText(int panel, const QString& text) override;
    // The totals of the selected rows in status panel 1.
    void sgSelectionChanged();

    // ---- The rest of what other windows ask of the main window.
    QWidget* Window() override { return this; }
    platform::StringGrid& CatalogView() override { return sg; }
    platform::StringGrid& CatalogMaster() override { return sgtmp; }
    platform::GridView& CatalogGridView() override { return *sgView; }
    void ForgetCatalogFile() override;
    void PopupCheckBoxMenu(CheckBoxGroup group, const QPoint& globalPos) override;
    void SetTrayHint(const QString& hint) override;
    void ShowRecentMenus(bool shown) override;
    void PopupEditMenu(QWidget* control, const QPoint& globalPos) override;
    void SelectCatalogRow(int row, bool showInExplorer, bool columnFromFind) override;
    bool ExplorerPageShowing() const override;
    std::vector<std::string> ExplorerSelection(bool rowForm) override;
    std::vector<int> SelectedFileRows() override;
    void AddExplorerSelectionToPlaylist() override;

    // The catalog explorer page (MainExplorer.cpp), handed on to the ExplorerPane.
    void FillExplorerView(const std::string& address, const std::string& select);
    void RefreshExplorerView();
    void UpdateExplorerUpButton() override;
    void aopExplorerShow();
    void lvExplorerDblClick();
    void atbExpBackClick();
    void atbExpForwClick();
    void atbExpUpClick();
    void cbAddressExit();
    void cbAddressKeyPress();
    void pExpViewMarksClick();
    void pExpViewListClick();
    void atbExpViewClick();
    void atbExpRefreshClick();
    void TimerExplorerSelTimer();
    void AdvOfficePagerChange();
    void mGridBrowserClick();
    void mCatExplorerClick();
    void pExpShowCatalogClick();
    void atbExpDeleteClick();
    void AdvPopupExplorerPopup(const QPoint& globalPos);

    void TimerAfterShowProcessTimer();
    void mHelpProgramClick();
    // false only when the user chose Cancel or the catalog could not be saved.
    bool QuerySaveCatalog() override;
    void OpenChosenStartupCatalog() override;
    // Opens the catalog chosen at start-up; a file that cannot be read leaves
    // the catalog empty and unnamed without a message, a damaged one says so.
    void OpenStartupCatalog(const std::string& path);

    // ---- Catalog file commands (MainFile.cpp, MainOpen.cpp, MainRecent.cpp)
    // false when the file could not be read (the catalog is then empty and
    // unnamed) or was cut short (its whole rows are shown, unnamed and unsaved).
    bool LoadCatalog(const std::string& path);

    // The end of the session, with no one to ask (MainSessionEnd.cpp). A signal
    // cancels a running job, waits for its end and closes the window.
    void EndSessionUnattended();
    // Autosave saves the unsaved catalog; otherwise, or when that fails, it is
    // kept as the recovery copy in the data folder for the next start to offer.
    void KeepCatalogUnattended();
    // After the start: offers the recovery copy an earlier run left, then
    // removes it; true when the copy became the open catalog.
    bool OfferRecoveredCatalog();

    void mSaveClick();
    void mSaveAsClick();
    void mOpenClick();
    // A playlist chosen in the open-catalog dialog opens in the playlist pane.
    void OpenPlaylistInPane(const std::string& path);
    // The built-in player's commands, handed on to its part (MainRemote.cpp).
    void mJumptotimeClick();
    void ImportTableFile();
    void ImportTableFile(const std::string& path) override;
    void RefreshAfterImport() override;
    void TakeImportedCatalog(platform::StringGrid& rows) override;
    int ImportDialogFilterIndex() const override { return ImportDialogFilterIndex_; }
    void SetImportDialogFilterIndex(int index) override { ImportDialogFilterIndex_ = index; }
    void SetImportDialogFileName(const std::string& path) override { ImportDialogFileName = path; }
    // The import menu's table entries: the import dialog on that filter, then ImportTableFile.
    void ImportTableClick(int filterIndex);
    // The import menu's playlist entries: the playlist import window on that filter.
    void ImportPlaylistClick(int filterIndex);
    // The export menu's entries: the export window on that filter.
    void ExportClick(int filterIndex);
    // Shows the find window without waiting, the query box focused.
    void mFindClick();
    void mOptionsClick();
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
    void mFilterClick();
    void mAboutClick();
    void mCheckUpdatesClick();
    void mAcWWWClick();
    void mTellFriendClick();
    void mAutorepListClick();
    void mTagFNameClick();
    void mFNameTagClick();

    // ---- Commands on the selected files (MainSelectionCommands.cpp)
    void mRowsDelClick();
    // Moves the selected files to the trash after a question naming their number.
    void mFileDelClick();
    void mExploreClick();
    void mElPropClick();
    void mTagsRefreshClick();
    // One of the eleven target formats of "Convert to", 0 MP3 to 10 AAC.
    // Status bar and grid tool bar after the catalog changed.
    void RefreshCatalogStatus() override;
    void RefreshRatingColumn() override;
    void ResetUndoHistory() override;
    void UpdateUndoButtons() override;
    // The grid commands are enabled together with their tool bar twins.
    void UpdateEditCommands();
    void RemoveCatalogRows(int first, int count) override;
    void RemoveCatalogViewRows(const std::vector<int>& rows) override;
    QWidget* PlayerPanel() override;
    void TakeBackPlayerPanel() override;
    void BindSettings(SettingsBindings& bindings) override;
    void UnhideCatalogColumns() override;
    void RehideCatalogColumns() override;
    void SetToolBarTextMode(int buttonsText);
    // Asks the worker started for this window to stop; it does not wait.
    void TerminateTagJob();

    // ---- View menu, tool bar, tray, printing and grid picture (MainView.cpp)
    void mViewClick();
    void pToolBarShowTextClick();
    void pToolBarSelTextRightClick();
    void pToolBarNoTextClick();
    // 0 all text labels, 1 selective labels, 2 no labels.
    int ToolBarButtonsText() const;
    void mPrintClick();
    void mPrintPropClick();
    // Prints the catalog view on a printer that is already set up.
    void PrintCatalog(QPrinter& printer);
    GridPrintSettings& PrintSettings() { return printSettings_; }
    void mExpJpegClick();
    void mExpBitmapClick();
    void mExpToClipboardClick();
    // The catalog grid as it is shown on screen.
    QImage CatalogGridPicture();
    void pTrayShowClick();
    void AdvPopupMenuTrayPopup();
    void TrayIconMinimize();
    void TrayIconRestore();
    // A click on the now-playing alert.
    void AdvAlertWindowAlertClick();

    // Files and folders dropped from the shell, in drop order (MainDrop.cpp).
    void WMDropFiles(const std::vector<std::string>& names);

    // The groups panel's commands (GroupsPanel.cpp).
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

    // ---- Grid editing (MainEditing.cpp)
    void mUndoClick();
    void mRedoClick();
    void mCutClick();
    void mCopyClick();
    void mPasteClick();
    void mSelAllClick();
    void mEditCellClick();
    void mClearSelClick();
    void pRefreshGridClick();
    void mReplaceClick();
    void sgClipboardCut();
    void sgUpdateColumnSize();
    // Sorts the view by a column (a header click or the pop-up's sort items).
    void sgClickSort(int column, platform::SortOrder order);

    // ---- Grid keys, mouse, drag-out and hints (MainGridInput.cpp)
    // Returns whether the key was taken.
    bool sgKeyDown(int key, Qt::KeyboardModifiers shift);
    void sgKeyUp();
    void sgDblClickCell(int col, int row);
    // Returns whether the press was taken (a right click or a press held for a drag-out).
    bool sgMouseDown(Qt::MouseButton button, const QPoint& pos);
    // A drag-out starts once a press that may start one moves; returns whether it started.
    bool sgMouseMove(Qt::MouseButtons buttons, const QPoint& pos);
    void sgMouseUp();
    // The grid's pop-up menu at `pos` of its cells, on the selection as it is.
    void sgPopup(const QPoint& pos);
    // Enter and double click: one of the GridPlayAction values.
    void RunGridPlayAction(int action);

    // ---- Outside players, ratings and the converter (MainRemote.cpp)
    // The files of the catalog selection (top to bottom), or of the explorer
    // selection while the explorer page shows.
    std::vector<std::string> CatalogFileList();
    int CatalogCurrentRow() const;
    void mWAPlayFileClick();
    void mWAQueueFileClick();
    void mAIMPPlayFileClick();
    void mWMPPlayFileClick();
    void mWMPQueueFileClick();
    void mConvMP3Click(int formatIndex);
    void SetRatingOfSelection(int stars);
    // A rating item of the catalog pop-up; pRatingClick marks the file's own rating.
    void pRatingItemClick(int stars);
    void pRatingClick(QMenu* pRating);

    // Services every window uses (MainShared.cpp).
    QColor GetHighlightColor() const override;
    // Scrolls the catalog grid to `row` and selects its cell in the current
    // column, or in the find window's; false for a row the catalog lacks.
    bool SelectCatalogGridRow(int row, bool columnFromFind);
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
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The main window's step of the language pass.
    void applyTexts();
    void applyToolBarTexts();
    void applyCatalogDialogTexts();
    // The catalog grid's search-bar texts, handed on to the other windows' grids.
    void applySearchBarTexts();
    // The explorer's address box follows a new root caption when it shows the old one.
    void applyRootCaption(const std::string& oldRoot);
    void SetupCatalogGrids();
    void BuildMainMenu();
    void BuildLanguageMenu();
    void BuildToolBars();
    QWidget* BuildCatalogPage();
    void ConnectExplorerCommands();
    void BuildSharedMenus();
    void WatchCatalogEdits();
    void ConnectEditCommands();
    void SetupGridInput();
    // Hands the selected files to the program the user drops them on.
    void StartDragOut();
    // The pager between the groups panel and the playlist pane, the player panel below them.
    QWidget* BuildBody();
    void ConnectPlayerCommands();
    void ConnectRemoteCommands();
    void BuildCatalogPlayerMenus();
    void BuildPlayerToolButtons();
    void BuildTrayPlayerMenus();
    void SendRemoteCommand(RemotePlayer player, int command);
    void BuildStatusBar();
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    // The settings half of closing: every window's settings and the recent
    // list into the store, written once. Runs at most once per run.
    void WriteSettingsOnce();
    // Every window's settings into the store; a failure is shown, or, with no
    // one to ask, written to the error output.
    void WriteSettings();
    // Whether an earlier run left a recovery copy, read once at creation.
    void NoteRecoveredCatalog();
    // Removes the recovery copy this run wrote, if any.
    void DiscardRecoveryCopy();
    // A failure no one is there to see goes to the error output.
    static void ReportUnattended(const char* what, const std::string& detail);

    void ConnectFileCommands();
    void ConnectSelectionCommands();
    // The file the one-file commands act on: the grid's current row, or the
    // explorer's first selected file; empty when there is none.
    std::string CurrentFile();
    void ConnectViewCommands();
    void BuildTray();
    void SaveGridPicture(int filterIndex);
    // Brings the pager's page to the front with the keys on `control`.
    void ShowPage(int page, QWidget* control);
    bool SaveCatalog();
    bool SaveCatalogAs();
    bool SaveCatalogTo(const std::string& path);
    // Writes the whole catalog to `path`; a failure is shown and returns false.
    bool WriteCatalog(const std::string& path);
    // The same without showing anything: the failure's text, or none.
    std::optional<std::string> WriteCatalogFile(const std::string& path);
    // A filtered view gets every row back before the catalog is written.
    void RestoreViewBeforeSave();
    void ShowDamagedCatalog(const std::string& path, const MissingCatalogRows& missing);
    // The steps that end every start-up load, read or not.
    void StartupCatalogReady();
    void AskToSaveUpgradedCatalog(const std::string& path);
    void HideUncheckedColumns();
    void ResetExplorerForNewCatalog();
    void ShowFileError(const TextKey& what, const std::string& detail);
    void ShowNotice(const QString& text);
    void AddDroppedFilesToCatalog(const std::vector<std::string>& names);

    std::array<QLabel*, 3> statusPanels_{};
    // The catalog status and tool bar steps run on the first show only.
    bool firstShowStatus_ = true;
    // The start-up catalog was cut short: the first show leaves it unsaved.
    bool startupCatalogDamaged_ = false;
    // The start-up option asks for the new-catalog window, not shown yet.
    bool newCatalogAtStartup_ = false;
    bool settingsWritten_ = false;
    // The window closes with no one to ask: nothing is asked, nothing refused.
    bool unattendedClose_ = false;
    // The recovery copy in the data folder was left by an earlier run and not
    // offered yet: nothing of this run writes over it or removes it.
    bool recoveryFromLastRun_ = false;
    // The groups panel keeps its width while hidden, when its widget has none.
    int groupPanelWidth_ = 0;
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
    QTimer* TimerAfterShowProcess = nullptr;

    QMenu* AdvPMEdits = nullptr;
    // The grid context menu: the edit commands and Repaint Grid.
    QMenu* AdvPopupMenuSG = nullptr;
    QMenu* AdvPMCheckBoxes = nullptr;
    // The group of check boxes the check-box menu acts on; set by the window
    // whose group was right-clicked.
    int AdvPMCheckBoxesTag = -1;
    TToolBarOfficeStyler AdvToolBarOfficeStyler;
    QMenu* AdvPopupMenuToolbar = nullptr;
    QMenu* AdvPopupMenuTray = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr;
    // 1 while the program is minimized to the tray.
    int trayIconTag_ = 0;
    GridPrintSettings printSettings_;
    std::string SavePictureDialogFileName;
    std::unique_ptr<RecentCatalogMenus> recent_;
    std::unique_ptr<GroupsPanel> groups_;
    std::unique_ptr<ExplorerPane> explorer_;
    std::unique_ptr<PlayerPart> player_;
    // The file names the open and import dialogs hold between uses.
    std::string OpenDialogFileName;
    std::string ImportDialogFileName;
    int ImportDialogFilterIndex_ = 1;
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

    // Where a press that may drag the selected files out went down, and
    // whether the view was left without it.
    std::optional<QPoint> dragOutFrom_;
    bool heldDragOutPress_ = false;

    // Hands the view's user edits to sgCellsChanged; declared after the grids, so it
    // leaves them before they go.
    std::unique_ptr<platform::StringGridObserver> sgEdits_;
};

inline TfrmMain* frmMain = nullptr;

}  // namespace sv

#pragma once
// "File Name to Tag": lists files in two grids (their ID3v1 and ID3v2 tags),
// cuts their names by a tag template into tag cells, and writes those tags into
// the files and back into the catalog rows they came from.
#include <QString>

#include <array>
#include <string>
#include <vector>

#include "jobs/gui/Progress.h"
#include "platform/StringGrid.h"
#include "platform/gui/Form.h"
#include "rename/FileNameParser.h"
#include "rename/gui/RenamingWorker.h"
#include "texttools/NameCase.h"
#include "texttools/gui/TextToolTargetWindow.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace sv {

namespace platform {
class GridView;
}
class SettingsStore;
class PlaceholderLabel;

class TfrmFNameTag : public TForm, public TextToolTargetWindow {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    explicit TfrmFNameTag(QWidget* owner);
    ~TfrmFNameTag() override;

    // ---- Filling and showing
    // The main window's Filename To Tag: lists the catalog's selected rows, then shows the window.
    void OpenFromCatalog();
    void mAddFilesClick();
    void mAddFolderClick();
    // Lists these files after the listed ones (the worker of Add Files).
    void AddFiles(const std::vector<std::string>& files);
    void mDelRowClick();
    void TerminateTagJob();

    // ---- Preview and Apply
    void mPreViewClick();
    void mApplyClick();
    void UpdateFNameTagStatusBar();

    // ---- Editing commands
    void mCutClick();
    void mCopyClick();
    void mPasteClick();
    void mSelectAllClick();
    void mClearClick();
    void mEditCellClick();
    void CaseCommandClick(CaseCommand command);
    void mReplaceClick();
    void mAddSymbolsClick();
    void mDelSymbolsClick();
    void mDelSpacesClick();
    void mCounterClick();
    void pViewID3v1Click();
    void pViewID3v2Click();
    void DeleteKey();

    // ---- Templates, tabs and options
    void btnAddTemplateClick();
    void btnDelTemplateClick();
    void PlaceholderClick(const QString& placeholder);
    void AdvTabSetChange(int tab);
    void mRefreshInCatalogClick();
    FileNameParseOptions ParseOptions() const;
    void ReadSettings(const SettingsStore& store);
    void WriteSettings(SettingsStore& store) const;
    std::vector<std::string> Templates() const;

    // ---- TextToolTargetWindow
    platform::StringGrid* ActiveToolGrid(TextToolGrid& kind) override;
    platform::StringGrid* TrackNumberGrid(int& trackColumn) override;

    // Row r of both grids is one file: `sg1` the ID3v1 tab, `sg2` the ID3v2 tab.
    platform::StringGrid sg1{10, 2};
    platform::StringGrid sg2{13, 2};
    platform::GridView* sg1View = nullptr;
    platform::GridView* sg2View = nullptr;
    QTabBar* AdvTabSet = nullptr;
    QComboBox* ComboBox = nullptr;
    QLineEdit* edArtist = nullptr;
    QLineEdit* edAlbum = nullptr;
    QLineEdit* edYear = nullptr;
    QComboBox* cbGenre = nullptr;
    QPushButton* btnAddTemplate = nullptr;
    QPushButton* btnDelTemplate = nullptr;
    QPushButton* btnReView = nullptr;
    QPushButton* btnRename = nullptr;
    QPushButton* btnClose = nullptr;
    QMenuBar* menu = nullptr;
    std::array<QLabel*, 3> statusPanels{};
    std::vector<PlaceholderLabel*> placeholderLabels;

    QAction* Item(const char* name) const;
    // The grid of the active tab, and its view.
    platform::StringGrid& ActiveGrid() { return AdvTabSet && ActiveTab() == 0 ? sg1 : sg2; }
    platform::GridView* ActiveView() const;
    int ActiveTab() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class GridWatcher;
    void BuildMenus();
    void BuildTopPanel(QWidget* panel);
    void BuildGrids(QVBoxLayout* layout);
    void ShowGridPopup(platform::GridView* view, const QPoint& globalPos);
    // The files of the shown tab's selection, for the players.
    struct GridFiles PlayerFiles();
    std::vector<platform::GridCell> SelectedTagCells() const;
    void RunFNameTagWorker(RenamingWorkerStep step, JobOwner owner, const std::string& caption,
                           const std::string& text, const std::vector<std::string>* files = nullptr,
                           const std::vector<std::string>* present = nullptr, int start = 0);

    QStackedWidget* pages_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QWidget* statusBar_ = nullptr;
    bool hostsPlayer_ = false;
    GridWatcher* watcher1_ = nullptr;
    GridWatcher* watcher2_ = nullptr;
};

inline TfrmFNameTag* frmFNameTag = nullptr;

}  // namespace sv

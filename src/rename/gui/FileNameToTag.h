#pragma once
// "File Name to Tag": lists files in two grids (their ID3v1 and ID3v2 tags),
// cuts their names by a tag template into tag cells, and writes those tags into
// the files and back into the catalog rows they came from.
#include <string>
#include <vector>

#include "platform/StringGrid.h"
#include "rename/FileNameParser.h"
#include "rename/gui/TemplateWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace sv {

namespace platform {
class GridView;
}
class SettingsStore;

class TfrmFNameTag : public TemplateWindow {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // hands its texts and column names to the language pass
    explicit TfrmFNameTag(QWidget* owner);
    ~TfrmFNameTag() override;

    // ---- Removing rows
    void mDelRowClick() override;
    void TerminateTagJob();

    // ---- Preview and Apply
    void mPreViewClick() override;
    void mApplyClick();
    void UpdateStatusBar() override;

    // ---- Editing commands
    void mSelectAllClick() override;
    void mClearClick();
    void mEditCellClick() override;
    void mReplaceClick() override;
    void mAddSymbolsClick() override;
    void mDelSymbolsClick() override;
    void mDelSpacesClick() override;
    void mCounterClick() override;
    void pViewID3v1Click();
    void pViewID3v2Click();
    void DeleteKey();

    // ---- Tabs and options
    void AdvTabSetChange(int tab);
    void mRefreshInCatalogClick();
    FileNameParseOptions ParseOptions() const;
    void ReadSettings(const SettingsStore& store);
    void WriteSettings(SettingsStore& store) const;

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
    QPushButton* btnReView = nullptr;
    QPushButton* btnRename = nullptr;
    QPushButton* btnClose = nullptr;

    // The grid of the active tab, and its view.
    platform::StringGrid& ActiveGrid() { return AdvTabSet && ActiveTab() == 0 ? sg1 : sg2; }
    platform::GridView* ActiveView() const;
    int ActiveTab() const;

  protected:
    platform::GridView* CommandView() const override { return ActiveView(); }
    platform::GridView* FooterView() const override { return ActiveView(); }
    void ConvertSelectedCase(platform::GridView* view, CaseCommand command) override;
    RenamingWorkerInputs ListWorkerInputs() override;
    FileListing Listing() override;
    void FillGridPopup(QMenu& popup, platform::GridView* view) override;

    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    void BuildTopPanel(QWidget* panel);
    void BuildGrids();
    // The files of the shown tab's selection, for the players.
    struct GridFiles PlayerFiles();
    // The selected cells of `view`'s grid without its file columns.
    std::vector<platform::GridCell> SelectedTagCells(const platform::GridView* view) const;

    QStackedWidget* pages_ = nullptr;
    GridWatcher* watcher1_ = nullptr;
    GridWatcher* watcher2_ = nullptr;
};

inline TfrmFNameTag* frmFNameTag = nullptr;

}  // namespace sv

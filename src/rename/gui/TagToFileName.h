#pragma once
// "Tag to File Name": lists files with their folder, old name and tags, expands
// a naming template into new names, checks them and renames the files.
#include <string>
#include <vector>

#include "platform/StringGrid.h"
#include "rename/RenameStatus.h"
#include "rename/TagToFileNameRows.h"
#include "rename/gui/TemplateWindow.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSplitter;

namespace sv {

namespace platform {
class GridView;
}
class SettingsStore;
class TextToolDialog;

class TfrmTagFName : public TemplateWindow {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // hands its texts and column names to the language pass
    explicit TfrmTagFName(QWidget* owner);
    ~TfrmTagFName() override;

    // ---- Removing rows
    void mDelRowClick() override;
    void pDelRowID3Click();
    void TerminateTagJob();

    // ---- Preview, checks and Rename
    void mPreViewClick() override;
    void mRenameClick();
    // Checks rows first to end - 1 and colours them as the highlighting option says.
    void ValidateNewNames(int first, int end);
    void ValidateAllNames() { ValidateNewNames(1, sg.rowCount()); }
    void ColorRenameStatus(bool on);
    void EnableRenameCommand();
    // The hand-edit check of the New File Name just typed into `row`.
    void sgEditingDone(int row);
    void UpdateStatusBar() override;

    // ---- Editing commands
    void mSelectAllClick() override;
    void mClearSelectedClick();
    void mEditCellClick() override;
    void mReplaceClick() override;
    void mAddSymbolsClick() override;
    void mDelSymbolsClick() override;
    void mDelSpacesClick() override;
    void mCounterClick() override;
    void pShowTagsClick();
    void pShowFileClick();

    // ---- Options
    void ReadSettings(const SettingsStore& store);
    void WriteSettings(SettingsStore& store) const;
    RenameColors Colors() const { return colors_; }
    void SetColors(const RenameColors& colors) { colors_ = colors; }

    // ---- TextToolTargetWindow
    platform::StringGrid* ActiveToolGrid(TextToolGrid& kind) override;
    void TextToolApplied(TextTool tool) override;
    QLineEdit* CounterTemplateEdit() override;

    // The file-name grid (`sg`) and the tag grid (`sgTmp`): row r of both is the same file.
    platform::StringGrid sg{RenameColumnCount, 2};
    platform::StringGrid sgTmp{PatternFieldCount, 2};
    platform::GridView* sgView = nullptr;
    platform::GridView* sgTmpView = nullptr;
    QComboBox* Edit = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnRename = nullptr;
    QCheckBox* cbReadID3v1 = nullptr;
    QCheckBox* cbReadID3v2 = nullptr;
    QCheckBox* cbShowFilePath = nullptr;
    QCheckBox* cbShowTags = nullptr;
    QCheckBox* cbShowColor = nullptr;
    QCheckBox* cbRefreshInCatalog = nullptr;
    QSplitter* splitter = nullptr;
    // The New File Name of the row whose name cell was selected last.
    std::string NameBeforeEdit;
    // 1 while the text tools work on the file names, 0 on the tags.
    int sgTag = 0;
    // Set while rows are removed, or while a command that checks the names
    // itself edits them: the grid's cell changes start no checks then.
    bool holdChecks = false;

  protected:
    platform::GridView* CommandView() const override;
    platform::GridView* FooterView() const override;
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
    void ConnectOptions();
    void ApplyReadOptions();
    void ShowPathColumn(bool shown);
    void ShowTagGrid(bool shown);
    bool NamesGridFocused() const;
    platform::GridView* FocusedView() const;
    void NamesSelectionChanged();
    void NamesCellsEdited(const platform::GridRect& rect);
    void NamesDeleteKey();
    void ClearNewNamesOfSelectedRows();
    // Add Symbols or Delete Symbols on the names while their grid has the focus, else on the tags;
    // the tool checks the names it changed itself.
    void ShowSymbolsDialog(TextToolDialog& dialog);
    std::vector<int> SelectedDataRows(const platform::StringGrid& grid) const;
    // After rows left both grids: each keeps a row, and the checks held meanwhile resume.
    void RowsRemoved();
    // The files of the names grid's or the tag grid's selection, for the players.
    struct GridFiles PlayerFiles(bool names);

    RenameColors colors_;
    GridWatcher* namesWatcher_ = nullptr;
    GridWatcher* tagsWatcher_ = nullptr;
};

inline TfrmTagFName* frmTagFName = nullptr;

}  // namespace sv

#pragma once
// The find window: modeless and on top, it looks a text up in chosen catalog
// columns and lists each matching row once. From the list the user shows a
// row in the catalog, opens its folder, or drags the files out.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "exchange/FindSearch.h"
#include "platform/StringGrid.h"
#include "platform/gui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace sv {

class SettingsStore;
namespace platform {
class GridView;
}

class TfrmFind : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // hands its texts and column names to the language pass
    explicit TfrmFind(QWidget* owner);
    ~TfrmFind() override;

    void btnFindClick();
    // Shows the selected result in the catalog and closes.
    void btnShowClick();
    void pExploreClick();
    // Opens the selected results in the tag editor, each linked to the catalog
    // row that holds its file now.
    void pTagEditClick();
    void btnCloseClick();

    // The recent queries, the options and the fields, from the settings store and back.
    void ReadSettings(const SettingsStore& store);
    void WriteSettings(SettingsStore& store) const;

    // The catalog view row of a result as it is now: the stored row while it
    // still holds the result's file, else the row that does; -1 when the file
    // is no longer in the catalog.
    int CurrentCatalogRow(int resultRow) const;
    // The status bar's path of the selected result.
    void ShowSelectedPath();

    QGroupBox* AdvGroupBoxFind = nullptr;
    QComboBox* ComboBox = nullptr;
    QCheckBox* cbWholeWords = nullptr;
    QCheckBox* cbCaseSens = nullptr;
    QGroupBox* AdvGroupBoxFindIn = nullptr;
    std::array<QCheckBox*, 14> fieldBoxes{};
    QPushButton* btnFind = nullptr;
    QPushButton* btnShow = nullptr;
    QPushButton* btnClose = nullptr;
    platform::StringGrid sg{FindResultVisibleColumns, 2};
    platform::GridView* sgView = nullptr;
    std::array<QLabel*, 2> statusPanels{};
    QMenu* AdvPopupMenuSg = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetResultHeaders();
    void ShowFoundCount(int found);
    std::string ResultPath(int resultRow) const;
    // The paths of the selected results, top to bottom.
    std::vector<std::string> SelectedPaths() const;
    void StartDrag();

    std::unique_ptr<platform::StringGridObserver> selectionWatch_;
    bool searching_ = false;
    QPoint dragStart_;
    bool dragArmed_ = false;
};

inline TfrmFind* frmFind = nullptr;

}  // namespace sv

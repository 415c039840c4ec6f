#pragma once
// The duplicate finder: lists groups of catalog rows that agree in the chosen
// columns; the user checks rows and removes them from the catalog, moves their
// files to the trash, copies or moves them, or shows one in the catalog.
#include <array>
#include <map>
#include <string>
#include <vector>

#include <QPixmap>

#include "exchange/DuplicateSearch.h"
#include "platform/StringGrid.h"
#include "platform/gui/Form.h"
#include "platform/gui/PlayerPanelHost.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QKeySequence;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

namespace sv {

class SettingsStore;

namespace platform {
class GridView;
}

class TfrmDupFinder : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // hands its texts and column names to the language pass
    explicit TfrmDupFinder(QWidget* owner);
    ~TfrmDupFinder() override;

    void btnSearchClick();
    void btnShowClick();
    void btnCloseClick();
    void sgCheckBoxClick(int row, bool checked);
    void sgSelectionChanged();
    void sgDblClickCell(int row);
    void AdvGroupBoxContextPopup(const QPoint& pos);
    void AdvPopupMenuSgPopup(const QPoint& pos);
    void pSelectAllClick();
    void pSelectNoneClick();
    void pInverseSelectionClick();
    void pRemovefromCatalogClick();
    void pDeleteFileClick();
    void pExploreClick();
    void pCopyMoveClick();
    void UpdateDuplicateSelectionStatus();

    // The full paths of the checked rows, from the top down.
    std::vector<std::string> GetCheckedDuplicateFiles() const;
    int CountCheckedDuplicates() const;

    // The criterion boxes and the settings section "DupFinder".
    void ReadSettings(const SettingsStore& store);
    void WriteSettings(SettingsStore& store) const;

    // The result grid: twelve shown columns and the catalog row and group mark.
    platform::StringGrid sg{DupResultColumnCount, 2};
    platform::GridView* sgView = nullptr;
    QGroupBox* AdvGroupBox = nullptr;
    std::array<QCheckBox*, DupCriterionCount> criterionBoxes{};
    QCheckBox* cbCaseSensitive = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnShow = nullptr;
    QPushButton* btnClose = nullptr;
    QStatusBar* AdvStatusBar = nullptr;
    std::array<QLabel*, 2> statusPanels{};
    QMenu* AdvPopupMenuSg = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildPopupMenu();
    QAction* AddPopupItem(const char* name, const QString& caption, const QKeySequence& shortcut,
                          void (TfrmDupFinder::*command)());
    void EnablePopupItems();
    platform::GridColor BandColor() const;
    void SetFileIcons();
    QPixmap IconPicture(platform::GridObjectId id) const;
    // Removes the given result rows and the catalog rows of their files.
    void RemoveRows(const std::vector<int>& resultRows);
    std::string CurrentRowPath() const;
    void FormShow();
    void FormCloseQuery();

    QVBoxLayout* layout_ = nullptr;
    // File icons by lower-cased extension, as the grid's pictures.
    std::map<std::string, platform::GridObjectId> iconIds_;
    std::map<platform::GridObjectId, QPixmap> icons_;
    // Above the status bar while shown.
    PlayerPanelHost playerHost_;
};

inline TfrmDupFinder* frmDupFinder = nullptr;

}  // namespace sv

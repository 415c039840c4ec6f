#pragma once
// The new-catalog window: a list of folders (or every local drive), the file
// types to look for, and the scan that replaces the catalog with one row per
// file found. The scan runs on the user-interface thread and keeps the window
// alive by letting pending messages run, so Stop can end it.
#include <array>
#include <string>
#include <vector>

#include "jobs/gui/FileTypeBoxes.h"
#include "platform/gui/Form.h"

class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace sv {

class TfrmNewCatalog : public TForm {
    Q_OBJECT

  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmNewCatalog(QWidget* owner);

    // Selects the item of `folder` (compared exactly) or adds one for it.
    void AddFolderToList(const std::string& folder);
    void btnScanClick();
    void btnStopClick();
    void TimerCompleteTimer();
    void btnListAddClick();
    void btnListDelClick();
    void lvDirListClick();
    void cbScanComputerClick();
    void FormKeyPress();
    void btnCloseClick();
    // Each dropped file adds its folder, each dropped folder itself.
    void DropPaths(const std::vector<std::string>& paths);

    QLabel* lblFolderPath;
    QLabel* lblDirList;
    QListWidget* lvDirList;
    QToolButton* btnListAdd;
    QToolButton* btnListDel;
    QCheckBox* cbScanSubDirs;
    QCheckBox* cbScanComputer;
    QCheckBox* cbRemoveSpaces;
    QGroupBox* gbFormats;
    // One per AudioFileType, in its order.
    FileTypeBoxes typeBoxes{};
    QLabel* lblStatus1;
    QLabel* lblStatus2;
    QProgressBar* AdvProgressBar;
    QPushButton* btnScan;
    QPushButton* btnStop;
    QPushButton* btnClose;
    QTimer* TimerComplete;

  public slots:
    // Esc and the title bar's close button do nothing while a scan runs.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildFormatBoxes();
    // The folder dialog; false when the user chose no folder.
    bool AddChosenFolder();
    // The folder list and its controls; Remove only with a selection.
    void EnableFolderList(bool enabled);
    void LockForScan(bool locked);
    std::vector<std::string> ListedFolders();

    bool scanning_ = false;
    // Carried from the scan to the completion step.
    int completeRows_ = 1;
    int tooLongPaths_ = 0;
};

inline TfrmNewCatalog* frmNewCatalog = nullptr;

}  // namespace sv

#pragma once
// The copy/move window: copies or moves the duplicate finder's checked files,
// or else the catalog's selected rows, into a destination folder, file by file
// under the progress dialog. The catalog rows of moved files follow them.
#include <string>
#include <vector>

#include "exchange/CopyMovePlan.h"
#include "platform/gui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sv {

class TfrmCopyMove : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmCopyMove(QWidget* owner);

    void btnCopyClick();
    void btnMoveClick();
    void btnBrowseClick();
    void btnCancelClick();
    void edDestChange();
    void edSourceContextPopup(QLineEdit* box, const QPoint& pos);

    // The files of the running job with their targets; the job gives each its outcome.
    std::vector<CopyMoveItem> CopyMoveItems;

    QLabel* lblCaption = nullptr;
    QLabel* lblCaptionExt = nullptr;
    QLabel* lblCSource = nullptr;
    QLineEdit* edSource = nullptr;
    QLabel* lblCDest = nullptr;
    QLineEdit* edDest = nullptr;
    QPushButton* btnBrowse = nullptr;
    QCheckBox* cbFolderHierarchy = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnMove = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void CopyOrMove(bool copy);
    // false when the user would not have the missing destination made.
    bool DestinationReady(const std::string& folder);
    // The duplicate finder's checked files while it is open, else the
    // catalog's selected rows.
    std::vector<std::string> CollectSources(bool keepHierarchy) const;
    void FollowMovedFilesInCatalog();
};

inline TfrmCopyMove* frmCopyMove = nullptr;

}  // namespace sv

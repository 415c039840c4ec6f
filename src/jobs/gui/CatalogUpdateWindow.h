#pragma once
// The update window: brings the open catalog in line with the disk (rows of
// missing files go, changed files are read again, new files of the catalog's
// folder are added). It runs on the user-interface thread inside Start, shows
// its own progress and has its own Stop.
#include "platform/gui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace sv {

class TfrmRefresh : public TForm {
    Q_OBJECT

  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmRefresh(QWidget* owner);

    void FormShow();
    void edFolderEnter();
    void edFolderExit();
    void chbUpdateClick();
    void btnStartClick();
    void btnStopClick();
    void btnCloseClick();

    QLabel* lblFolder;
    QLineEdit* edFolder;
    QCheckBox* chbRemove;
    QCheckBox* chbUpdate;
    QCheckBox* chbScan;
    QCheckBox* chbAddEnd;
    QLabel* lblStatus;
    QProgressBar* ProgressBar;
    QPushButton* btnStart;
    QPushButton* btnStop;
    QPushButton* btnClose;

  public slots:
    // Esc and the title bar's close button do nothing while an update runs.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The folder box into the catalog's source folder, when it was changed.
    void StoreFolder();
    void LockForUpdate(bool locked);

    // The text the folder box had when it was last stored.
    QString storedFolder_;
    bool updating_ = false;
};

inline TfrmRefresh* frmRefresh = nullptr;

}  // namespace sv

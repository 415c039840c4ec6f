#pragma once
// The export window: writes the catalog view, or its selected rows, to a file
// in the form the export dialog's filter index names.
#include "platform/gui/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sv {

class TfrmExport : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmExport(QWidget* owner);

    void btnPathClick();
    // Checks the path, exports and closes; a failure is shown and the window stays.
    void btnExportClick();
    // false when nothing was written (the error has been shown).
    bool ExportCatalog(bool selectedOnly);
    void btnCloseClick();

    // The main window's export dialog: its filter index (the export menu items
    // set it) and file name, kept between uses.
    int ExportDialogFilterIndex = 1;
    QString ExportDialogFileName;

    QLabel* lblPathCaption = nullptr;
    QLineEdit* edPath = nullptr;
    QPushButton* btnPath = nullptr;
    QGroupBox* gbOptions = nullptr;
    QRadioButton* rbtnExportAll = nullptr;
    QRadioButton* rbtnExportSel = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnClose = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormShow();
};

inline TfrmExport* frmExport = nullptr;

}  // namespace sv

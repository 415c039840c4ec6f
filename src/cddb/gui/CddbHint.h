#pragma once
// The hint shown before the CD-database dialog: how to select the files of an
// album; OK goes on to the dialog, and the box keeps the hint from showing again.
#include "platform/gui/Form.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace sv {

class TfrmCDDBHint : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmCDDBHint(QWidget* owner);

    void btnOKClick();

    QLabel* lblHint = nullptr;
    QLabel* Image = nullptr;
    QPushButton* btnOK = nullptr;
    QCheckBox* cbDontShow = nullptr;

  protected:
    // Esc answers OK; only the window's close box leaves without the dialog.
    void keyPressEvent(QKeyEvent* event) override;
};

inline TfrmCDDBHint* frmCDDBHint = nullptr;

// The main window's command: the hint first unless the user turned it off.
void OpenCddbDialog();

}  // namespace sv

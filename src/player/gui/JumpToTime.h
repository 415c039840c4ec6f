#pragma once
// Jump to time: the user types a time and the player moves there; a time
// that starts with "-" counts back from the end of the track.
#include "platform/gui/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sv {

class TfrmJumpToTime : public TForm {
  public:
    explicit TfrmJumpToTime(QWidget* owner);
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass

    // Fills the time and the track length from the position label's text
    // ("01:05/03:20") and selects the time.
    void Prepare(const QString& positionLabel);
    void btnOKClick();
    void btnCancelClick();

    QLabel* lblCaption;
    QLabel* lblCaptionExt;
    QGroupBox* gbOptions;
    QLabel* lblMinSecCapt;
    QLineEdit* edTime;
    QLabel* lblTrackLenCapt;
    QLabel* lblTrackLen;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

inline TfrmJumpToTime* frmJumpToTime = nullptr;

}  // namespace sv

#pragma once
// "Track numbering": consecutive track numbers for the tag editor or File Name
// to Tag, or a counter for the template of Tag to File Name. The hidden mode box
// `cbOthRun` tells the three apart; its openers set it.
#include "platform/gui/Form.h"

class QCheckBox;
class QPushButton;

namespace sv {

class NumberField;

class TfrmTagTrackNum : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmTagTrackNum(QWidget* owner);

    // The openers: the tag editor's "Track Numbering", File Name to Tag's
    // counter command and Tag to File Name's "Add Counter...".
    void ShowForTagEditor();
    void ShowForFNameTag();
    void ShowForTagFName();

    void btnOKClick();
    void btnCloseClick();

    NumberField* edBeginNum;
    NumberField* edStep;
    QCheckBox* cbZeroAdd;
    // Unchecked: the tag editor; checked with caption "1": File Name to Tag;
    // checked with any other caption: the template of Tag to File Name.
    QCheckBox* cbOthRun;
    QPushButton* btnOK;
    QPushButton* btnClose;

  protected:
    void done(int result) override;

  private:
    bool NumberTracks(int target);
    bool AddCounter();
};

inline TfrmTagTrackNum* frmTagTrackNum = nullptr;

}  // namespace sv

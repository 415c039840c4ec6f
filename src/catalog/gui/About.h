#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the about box.
#include "platform/gui/Form.h"

namespace sv {

class TfrmAbout : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    explicit TfrmAbout(QWidget* owner) : TForm(owner, "frmAbout", QStringLiteral("About"), {420, 320}) {}
};

inline TfrmAbout* frmAbout = nullptr;

}  // namespace sv

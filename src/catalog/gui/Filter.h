#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the colour
// highlighting.
#include "platform/gui/Form.h"

namespace sv {

class TfrmFilter : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    explicit TfrmFilter(QWidget* owner)
        : TForm(owner, "frmFilter", QStringLiteral("Color Highlighting"), {420, 360}) {}
};

inline TfrmFilter* frmFilter = nullptr;

}  // namespace sv

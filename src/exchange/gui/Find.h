#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the find feature.
#include "platform/gui/Form.h"

namespace sv {

class TfrmFind : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    explicit TfrmFind(QWidget* owner) : TForm(owner, "frmFind", QStringLiteral("Find"), {620, 460}) {}
};

inline TfrmFind* frmFind = nullptr;

}  // namespace sv

#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the renaming
// tools.
#include "platform/gui/Form.h"

namespace sv {

class TfrmFNameTag : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    explicit TfrmFNameTag(QWidget* owner)
        : TForm(owner, "frmFNameTag", QStringLiteral("File Name to Tag"), {820, 600}) {}
};

inline TfrmFNameTag* frmFNameTag = nullptr;

}  // namespace sv

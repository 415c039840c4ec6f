#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the update check.
#include "platform/gui/Form.h"

namespace sv {

class TfrmAutoUpdate : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    explicit TfrmAutoUpdate(QWidget* owner)
        : TForm(owner, "frmAutoUpdate", QStringLiteral("Sonvela update"), {440, 340}) {}
};

inline TfrmAutoUpdate* frmAutoUpdate = nullptr;

}  // namespace sv

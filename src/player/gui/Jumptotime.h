#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the built-in
// player.
#include "platform/gui/Form.h"

namespace sv {

class TfrmJumpToTime : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    explicit TfrmJumpToTime(QWidget* owner)
        : TForm(owner, "frmJumpToTime", QStringLiteral("Jump to time"), {300, 150}) {}
};

inline TfrmJumpToTime* frmJumpToTime = nullptr;

}  // namespace sv

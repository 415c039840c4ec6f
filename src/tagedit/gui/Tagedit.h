#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the tag editor.
#include "platform/gui/Form.h"

namespace sv {

class TfrmTagEdit : public TForm {
  public:
    explicit TfrmTagEdit(QWidget* owner)
        : TForm(owner, "frmTagEdit", QStringLiteral("Tag Editor"), {860, 640}) {}
};

inline TfrmTagEdit* frmTagEdit = nullptr;

}  // namespace sv

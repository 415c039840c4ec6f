#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the renaming
// tools.
#include "platform/gui/Form.h"

namespace sv {

class TfrmTagFName : public TForm {
  public:
    explicit TfrmTagFName(QWidget* owner)
        : TForm(owner, "frmTagFName", QStringLiteral("Tag to File Name"), {820, 600}) {}
};

inline TfrmTagFName* frmTagFName = nullptr;

}  // namespace sv

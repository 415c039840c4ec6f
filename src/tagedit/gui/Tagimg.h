#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the tag picture
// viewer.
#include "platform/gui/Form.h"

namespace sv {

class TfrmTagImg : public TForm {
  public:
    explicit TfrmTagImg(QWidget* owner) : TForm(owner, "frmTagImg", QStringLiteral("Picture"), {480, 480}) {}
};

inline TfrmTagImg* frmTagImg = nullptr;

}  // namespace sv

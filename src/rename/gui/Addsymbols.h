#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the text tools.
#include "platform/gui/Form.h"

namespace sv {

class TfrmSymbAdd : public TForm {
  public:
    explicit TfrmSymbAdd(QWidget* owner)
        : TForm(owner, "frmSymbAdd", QStringLiteral("Add Symbols"), {380, 280}) {}
};

inline TfrmSymbAdd* frmSymbAdd = nullptr;

}  // namespace sv

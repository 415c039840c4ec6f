#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the symbol
// replacement.
#include "platform/gui/Form.h"

namespace sv {

class TfrmSymbReplace : public TForm {
  public:
    explicit TfrmSymbReplace(QWidget* owner)
        : TForm(owner, "frmSymbReplace", QStringLiteral("Autoreplace List"), {420, 380}) {}
};

inline TfrmSymbReplace* frmSymbReplace = nullptr;

}  // namespace sv

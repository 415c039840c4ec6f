#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the text tools.
#include "platform/gui/Form.h"

namespace sv {

class TfrmSymbDel : public TForm {
  public:
    explicit TfrmSymbDel(QWidget* owner)
        : TForm(owner, "frmSymbDel", QStringLiteral("Delete Symbols"), {380, 280}) {}
};

inline TfrmSymbDel* frmSymbDel = nullptr;

}  // namespace sv

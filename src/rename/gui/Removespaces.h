#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the text tools.
#include "platform/gui/Form.h"

namespace sv {

class TfrmDelSpaces : public TForm {
  public:
    explicit TfrmDelSpaces(QWidget* owner)
        : TForm(owner, "frmDelSpaces", QStringLiteral("Trim spaces"), {380, 280}) {}
};

inline TfrmDelSpaces* frmDelSpaces = nullptr;

}  // namespace sv

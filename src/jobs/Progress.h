#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the progress job
// protocol.
#include "app/Form.h"

namespace sv {

class TfrmProgress : public TForm {
  public:
    explicit TfrmProgress(QWidget* owner)
        : TForm(owner, "frmProgress", QStringLiteral("Status"), {400, 130}) {}
};

inline TfrmProgress* frmProgress = nullptr;

}  // namespace sv

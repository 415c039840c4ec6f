#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the CD database.
#include "platform/gui/Form.h"

namespace sv {

class TfrmCDDBHint : public TForm {
  public:
    explicit TfrmCDDBHint(QWidget* owner)
        : TForm(owner, "frmCDDBHint", QStringLiteral("FreeDB Hint"), {420, 260}) {}
};

inline TfrmCDDBHint* frmCDDBHint = nullptr;

}  // namespace sv

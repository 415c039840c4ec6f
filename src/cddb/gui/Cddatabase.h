#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the CD database.
#include "platform/gui/Form.h"

namespace sv {

class TfrmCDDB : public TForm {
  public:
    explicit TfrmCDDB(QWidget* owner)
        : TForm(owner, "frmCDDB", QStringLiteral("Get Album Songs"), {760, 560}) {}
};

inline TfrmCDDB* frmCDDB = nullptr;

}  // namespace sv

#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the copy and move
// feature.
#include "platform/gui/Form.h"

namespace sv {

class TfrmCopyMove : public TForm {
  public:
    explicit TfrmCopyMove(QWidget* owner)
        : TForm(owner, "frmCopyMove", QStringLiteral("Copy / Move Files"), {480, 260}) {}
};

inline TfrmCopyMove* frmCopyMove = nullptr;

}  // namespace sv

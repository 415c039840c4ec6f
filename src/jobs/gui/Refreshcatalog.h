#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the catalog
// update.
#include "platform/gui/Form.h"

namespace sv {

class TfrmRefresh : public TForm {
  public:
    explicit TfrmRefresh(QWidget* owner)
        : TForm(owner, "frmRefresh", QStringLiteral("Update Catalog"), {520, 420}) {}
};

inline TfrmRefresh* frmRefresh = nullptr;

}  // namespace sv

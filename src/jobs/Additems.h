#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the add-items
// feature.
#include "app/Form.h"

namespace sv {

class TfrmAddItems : public TForm {
  public:
    explicit TfrmAddItems(QWidget* owner)
        : TForm(owner, "frmAddItems", QStringLiteral("Add Items"), {520, 420}) {}
};

inline TfrmAddItems* frmAddItems = nullptr;

}  // namespace sv

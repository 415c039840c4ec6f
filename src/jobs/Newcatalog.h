#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the new-catalog
// scan.
#include "app/Form.h"

namespace sv {

class TfrmNewCatalog : public TForm {
  public:
    explicit TfrmNewCatalog(QWidget* owner)
        : TForm(owner, "frmNewCatalog", QStringLiteral("Create New Catalog"), {560, 460}) {}
};

inline TfrmNewCatalog* frmNewCatalog = nullptr;

}  // namespace sv

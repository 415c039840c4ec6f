#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the duplicate
// finder.
#include "platform/gui/Form.h"

namespace sv {

class TfrmDupFinder : public TForm {
  public:
    explicit TfrmDupFinder(QWidget* owner)
        : TForm(owner, "frmDupFinder", QStringLiteral("Search for Duplicates"), {760, 560}) {}
};

inline TfrmDupFinder* frmDupFinder = nullptr;

}  // namespace sv

#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the export
// feature.
#include "platform/gui/Form.h"

namespace sv {

class TfrmExport : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    explicit TfrmExport(QWidget* owner) : TForm(owner, "frmExport", QStringLiteral("Export"), {480, 360}) {}
};

inline TfrmExport* frmExport = nullptr;

}  // namespace sv

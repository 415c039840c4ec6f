#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the add-items
// feature. The add-items job already reads where the new rows go.
#include <QRadioButton>

#include "platform/gui/Form.h"

namespace sv {

class TfrmAddItems : public TForm {
  public:
    explicit TfrmAddItems(QWidget* owner)
        : TForm(owner, "frmAddItems", QStringLiteral("Add Items"), {520, 420}) {
        rbAddInEnd = new QRadioButton(this);
        rbAddInEnd->setObjectName(QStringLiteral("rbAddInEnd"));
        rbAddInEnd->setChecked(true);
    }

    // New rows go at the end of the catalog rather than below the selection.
    QRadioButton* rbAddInEnd = nullptr;
};

inline TfrmAddItems* frmAddItems = nullptr;

}  // namespace sv

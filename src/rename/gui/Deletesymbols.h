#pragma once
// "Delete Symbols": removes characters at the start, from a position or at the
// end of the selected cells of the window that opened it.
#include "rename/gui/TextToolDialog.h"

class QPushButton;
class QRadioButton;

namespace sv {

class NumberField;

class TfrmSymbDel : public TextToolDialog {
  public:
    explicit TfrmSymbDel(QWidget* owner);

    void btnDeleteClick();

    NumberField* edSymbols;
    QRadioButton* rbDelStart;
    QRadioButton* rbDelPos;
    QRadioButton* rbDelEnd;
    NumberField* edPos;
    QPushButton* btnDelete;
    QPushButton* btnClose;
};

inline TfrmSymbDel* frmSymbDel = nullptr;

}  // namespace sv

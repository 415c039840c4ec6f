#pragma once
// "Delete Symbols": removes characters at the start, from a position or at the
// end of the selected cells of the window that opened it.
#include "texttools/gui/TextToolDialog.h"

class QPushButton;
class QRadioButton;

namespace sv {

class NumberField;

class TfrmSymbDel : public TextToolDialog {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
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

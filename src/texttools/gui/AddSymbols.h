#pragma once
// "Add Symbols": puts a text at the start, at a position or at the end of the
// selected cells of the window that opened it.
#include "texttools/gui/TextToolDialog.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sv {

class NumberField;

class TfrmSymbAdd : public TextToolDialog {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmSymbAdd(QWidget* owner);

    void btnAddClick();

    QLineEdit* edSymbols;
    QRadioButton* rbAddToStart;
    QRadioButton* rbAddToPos;
    QRadioButton* rbAddToEnd;
    NumberField* edPos;
    QPushButton* btnAdd;
    QPushButton* btnClose;
};

inline TfrmSymbAdd* frmSymbAdd = nullptr;

}  // namespace sv

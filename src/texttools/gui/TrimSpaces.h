#pragma once
// "Trim spaces": trims the selected cells of the window that opened it. Its
// options are also those of every "Trim spaces automatically".
#include "texttools/TextTools.h"
#include "texttools/gui/TextToolDialog.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace sv {

class SettingsStore;

class TfrmDelSpaces : public TextToolDialog {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmDelSpaces(QWidget* owner);

    void btnDeleteClick();

    // The options as the dialog shows them now.
    TrimOptions Options() const;
    void ReadSettings(const SettingsStore& store);
    void WriteSettings(SettingsStore& store) const;

    QCheckBox* chbDelBetween;
    QRadioButton* rbDelStart;
    QRadioButton* rbDelEnd;
    QRadioButton* rbDelBoth;
    QPushButton* btnDelete;
    QPushButton* btnClose;
};

inline TfrmDelSpaces* frmDelSpaces = nullptr;

// `TrimSpaces` with the trim-spaces dialog's current options.
std::string TrimSpaces(std::string_view text);

}  // namespace sv

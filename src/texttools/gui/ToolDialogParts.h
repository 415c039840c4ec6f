#pragma once
// Pieces the small dialogs of the text tools share: the heading band; the
// digits-only number field with its up-down buttons and the message for a
// field that holds no number; the choice of where a symbol tool works; the
// row of buttons under the options.
#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <optional>

#include "texttools/TextTools.h"

class QBoxLayout;
class QDialog;
class QGridLayout;
class QPushButton;
class QRadioButton;

namespace sv {

namespace platform {
class UpDown;
}

// A bold title over one line of explanation, across the top of a dialog.
QWidget* MakeDialogHeading(QWidget* parent, const QString& title, const QString& line);

// Digits only; the buttons step the number within their range, without
// wrapping. A larger number may still be typed and is used as typed.
class NumberField : public QWidget {
  public:
    NumberField(QWidget* parent, const char* name, const char* upDownName, int minimum, int maximum,
                int initial);

    QLineEdit* edit() const { return edit_; }
    QString text() const { return edit_->text(); }
    void setText(const QString& text) { edit_->setText(text); }
    // The number typed; none (after the conversion message) when it is no number.
    std::optional<long long> value(QWidget* messageOwner) const;
    void step(int by);

  private:
    QLineEdit* edit_;
    platform::UpDown* upDown_;
};

// A control's object name and its caption.
struct ControlText {
    const char* name;
    QString caption;
};

// At the beginning, at the position typed beside its choice, or at the end:
// rows 1 to 3 of the options grid, the beginning chosen.
struct PlaceChoice {
    QRadioButton* beginning;
    QRadioButton* position;
    QRadioButton* end;
    NumberField* positionField;

    struct Chosen {
        SymbolPlace place = SymbolPlace::Beginning;
        int64_t position = 0;  // only for SymbolPlace::Position
    };
    // None (after the conversion message) when the position chosen is no number.
    std::optional<Chosen> chosen(QWidget* messageOwner) const;
};

PlaceChoice AddPlaceChoice(QWidget* options, QGridLayout* grid, const ControlText& beginning,
                           const ControlText& position, const ControlText& end, const char* upDownName);

// The dialog's action button and "Close", right-aligned in a row of `layout`.
// Enter presses the action button where `enterActs`; otherwise no button takes it.
struct DialogButtons {
    QPushButton* action;
    QPushButton* close;
};
DialogButtons AddDialogButtons(QWidget* dialog, QBoxLayout* layout, const ControlText& action,
                               bool enterActs = true);

}  // namespace sv

#pragma once
// Pieces the small dialogs of the text tools share: the heading band, the
// digits-only number field with its up-down buttons, and the message for a
// field that holds no number.
#include <QLineEdit>
#include <QString>

#include <optional>

class QDialog;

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

}  // namespace sv

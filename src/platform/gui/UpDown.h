#pragma once
// The up-down buttons beside a number field: each click steps the field's
// number by one within its range, without wrapping. A field that holds no
// number steps to the lowest value.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace sv::platform {

class UpDown : public QWidget {
  public:
    // The buttons are named `name` + "Up" and `name` + "Down".
    UpDown(QWidget* parent, const char* name, QLineEdit* field, int minimum, int maximum);

    void step(int by);

  private:
    QLineEdit* field_;
    int minimum_;
    int maximum_;
};

}  // namespace sv::platform

#pragma once
// Base of the program's secondary windows: each is created once at start-up,
// owned by the main window and shown on demand for the whole run.
#include <QApplication>
#include <QDialog>
#include <QSize>
#include <QString>

#include "platform/gui/Mnemonics.h"

namespace sv {

class TForm : public QDialog {
  protected:
    TForm(QWidget* owner, const char* name, const QString& caption, QSize size) : QDialog(owner) {
        setObjectName(QString::fromLatin1(name));
        setWindowTitle(caption);
        resize(size);
        platform::KeepMnemonics(this);
    }

    // Enables `control` and, when the focus is in this window, moves it there:
    // called before the control that has the focus is disabled, so that the
    // focus stays in the window rather than leaving it for another.
    void passFocusTo(QWidget* control) {
        control->setEnabled(true);
        if (isAncestorOf(QApplication::focusWidget()))
            control->setFocus(Qt::OtherFocusReason);
    }
};

}  // namespace sv

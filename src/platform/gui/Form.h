#pragma once
// Base of the program's secondary windows: each is created once at start-up,
// owned by the main window and shown on demand for the whole run.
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
};

}  // namespace sv

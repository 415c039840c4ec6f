#pragma once
// The application object: an exception that escapes an event handler is shown
// in a message box and the program goes on, instead of ending it.
#include <QApplication>

class QStyle;

namespace sv {

class Application : public QApplication {
  public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The program's style: the platform's own, with each standard icon made once
// and its pictures decoded only when it is first drawn, and hints that hide
// after five seconds.
QStyle* MakeProgramStyle();

// Shows what went wrong with the standard error box.
void ShowException(std::exception_ptr error);

}  // namespace sv

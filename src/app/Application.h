#pragma once
// The application object: an exception that escapes an event handler is shown
// in a message box and the program goes on, instead of ending it.
#include <QApplication>

namespace sv {

class Application : public QApplication {
  public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows what went wrong with the standard error box.
void ShowException(std::exception_ptr error);

}  // namespace sv

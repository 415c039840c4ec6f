#include "app/Application.h"

#include <exception>

#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(platform::toQString(ProductTitle));
    setApplicationDisplayName(platform::toQString(ProductTitle));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
    }
    return false;
}

void ShowException(std::exception_ptr error) {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        // A thrown object that is no exception is shown with an empty message.
    }
    platform::ShowError(nullptr, platform::toQString(ProductTitle), text);
}

}  // namespace sv

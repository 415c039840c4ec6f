#include "app/Application.h"

#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QWidget>

#include <exception>

#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

// The platform's own style, except that each standard icon is made once: the
// style decodes every picture of an icon each time one is asked for, and the
// windows made at start-up ask for the same few icons a hundred times.
class IconCachingStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        // An option may ask for a variant of the icon; those are not kept.
        if (option)
            return QProxyStyle::standardIcon(icon, option, widget);
        const bool rightToLeft =
            (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
        const int key = static_cast<int>(icon) * 2 + (rightToLeft ? 1 : 0);
        auto found = icons_.constFind(key);
        if (found == icons_.constEnd())
            found = icons_.insert(key, QProxyStyle::standardIcon(icon, option, widget));
        return *found;
    }

  private:
    mutable QHash<int, QIcon> icons_;
};

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(platform::toQString(ProductTitle));
    setApplicationDisplayName(platform::toQString(ProductTitle));
    setStyle(new IconCachingStyle);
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

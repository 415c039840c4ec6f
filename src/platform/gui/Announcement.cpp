#include "platform/gui/Announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace sv::platform {

namespace {

constexpr char AnnouncerName[] = "sv_announcer";

// The announcer is a notification to a screen reader, called by what it tells.
QAccessibleInterface* AnnouncerFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->objectName() != QLatin1StringView(AnnouncerName))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Notification);
}

}  // namespace

void Announce(QWidget* window, const QString& text) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(AnnouncerFactory);
        return true;
    }();
    (void)factoryInstalled;
    auto* announcer =
        window->findChild<QWidget*>(QString::fromLatin1(AnnouncerName), Qt::FindDirectChildrenOnly);
    if (!announcer) {
        // A widget of no size that no layout places: nothing to see, nothing to click.
        // Named before it joins the window, so that it is a notification from the first.
        announcer = new QWidget;
        announcer->setObjectName(QString::fromLatin1(AnnouncerName));
        announcer->setParent(window);
        announcer->resize(0, 0);
    }
    // Shown again, it is heard again, the same words or not.
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
}

}  // namespace sv::platform

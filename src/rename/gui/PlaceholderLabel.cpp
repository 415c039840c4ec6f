/*
 * Shows hover by switching the label's foreground between two palette roles, so the colours follow
 * the active palette, and passes a left click on to the callback given at construction. Each event
 * handler ends in the base class, which keeps QLabel's own handling.
 */
#include "rename/gui/PlaceholderLabel.h"

#include <QMouseEvent>

#include "platform/gui/CaptionText.h"

namespace sv {

PlaceholderLabel::PlaceholderLabel(const QString& placeholder, const char* name, QWidget* parent,
                                   std::function<void(const QString&)> clicked)
    : QLabel(placeholder, parent), clicked_(std::move(clicked)) {
    setObjectName(QString::fromLatin1(name));
    setCursor(Qt::PointingHandCursor);
    setForegroundRole(QPalette::WindowText);
}

void PlaceholderLabel::enterEvent(QEnterEvent* event) {
    setForegroundRole(QPalette::Highlight);
    QLabel::enterEvent(event);
}

void PlaceholderLabel::leaveEvent(QEvent* event) {
    setForegroundRole(QPalette::WindowText);
    QLabel::leaveEvent(event);
}

void PlaceholderLabel::mousePressEvent(QMouseEvent* event) {
    // Calling an empty std::function throws, hence the last test. The caption is read at the
    // click, so a text changed since construction is the one handed over.
    if (isEnabled() && event->button() == Qt::LeftButton && clicked_)
        clicked_(platform::CaptionText(this));
    QLabel::mousePressEvent(event);
}

}  // namespace sv

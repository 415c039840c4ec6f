/*
 * A plain-text label that paints its text elided in the middle to fit its present width. text()
 * stays whole, and the tooltip shows it unless one was set.
 */
#include "platform/gui/PathLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace sv::platform {

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

QString PathLabel::shownText() const {
    // The margin counts on both sides, as in paintEvent: 200 pixels of contents with a margin of 4
    // leave 192 for the text.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width() - 2 * margin());
}

// Zero width lets a layout shrink the label below its text.
QSize PathLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

bool PathLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (text().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void PathLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

}  // namespace sv::platform

#include "settings/gui/OptionsWidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "settings/gui/GridSettings.h"

namespace sv {

ColorShape::ColorShape(const char* name, int32_t fill, QWidget* parent) : QFrame(parent), fill_(fill) {
    setObjectName(QString::fromLatin1(name));
    setFixedSize(40, 18);
    setCursor(Qt::PointingHandCursor);
}

void ColorShape::setFill(int32_t fill) {
    fill_ = fill;
    update();
}

void ColorShape::setOutline(int32_t colour) {
    outline_ = colour;
    update();
}

void ColorShape::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (isEnabled() && rect().contains(event->position().toPoint()))
        emit released();
}

void ColorShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(WindowsColour(outline_));
    painter.setBrush(WindowsColour(fill_));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

FontSample::FontSample(const char* name, QWidget* parent) : QLabel(parent) {
    setObjectName(QString::fromLatin1(name));
    setCursor(Qt::PointingHandCursor);
    setFrameShape(QFrame::StyledPanel);
    setAlignment(Qt::AlignCenter);
    setMinimumHeight(36);
}

void FontSample::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    emit clicked();
}

}  // namespace sv

/*
 * Draws the colour swatch and sets up the font sample button. A new fill or outline is stored and
 * a repaint scheduled; painting turns the stored values into brush and pen.
 */
#include "settings/gui/OptionsWidgets.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "platform/gui/Mnemonics.h"
#include "settings/gui/GridSettings.h"

namespace sv {

ColorShape::ColorShape(const char* name, int32_t fill, QWidget* parent)
    : QAbstractButton(parent), fill_(fill) {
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

void ColorShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(WindowsColour(outline_));
    painter.setBrush(WindowsColour(fill_));
    // A one-pixel pen draws a rectangle one pixel past its width and height, so the 40 by 18
    // swatch passes 39 by 17 to keep its right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

FontSample::FontSample(const char* name, QWidget* parent) : QPushButton(parent) {
    setObjectName(QString::fromLatin1(name));
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    setMinimumHeight(36);
    platform::ShowsDataWithoutMnemonic(this);
}

}  // namespace sv

/*
 * Turns a sample value into a minimum width, measured in the box's current font and framed by its
 * style.
 */
#include "platform/gui/BoxRoom.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace sv::platform {

namespace {

// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kLineEditTextMargin = 2;

}  // namespace

void KeepRoomFor(QLineEdit* box, const QString& typical) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins margins = box->textMargins() + box->contentsMargins();
    // A 30-pixel text with no other margins asks for 30 + 2 * 2 = 34 before the frame.
    const QSize text(box->fontMetrics().horizontalAdvance(typical) + 2 * kLineEditTextMargin +
                         margins.left() + margins.right(),
                     box->fontMetrics().height());
    // Fixed at this call: a later change of font or style needs another.
    box->setMinimumWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, box).width());
}

}  // namespace sv::platform

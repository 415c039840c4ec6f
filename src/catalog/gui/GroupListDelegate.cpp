/*
 * Paints list items with a picture and one line of text, and offers the full text as a hint when
 * it was cut. The outside look comes from the callbacks in look_, asked again at every paint, so a
 * changed colour, picture or framed row shows with the next repaint. Painting and the hint both go
 * through ShownText with the same font and width, which is what makes them agree on whether a text
 * is cut.
 */
#include "catalog/gui/GroupListDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "catalog/Groups.h"

namespace sv {

namespace {

// Pixels from the item's corner. The picture ends at 5 + 16 = 21, which leaves 4 before the text
// at 25.
constexpr int PictureLeft = 5;
constexpr int PictureSize = 16;
constexpr int TextLeft = 25;
constexpr int TextTop = 2;

}  // namespace

GroupListDelegate::GroupListDelegate(Look look, QObject* parent)
    : QStyledItemDelegate(parent), look_(std::move(look)) {}

void GroupListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const QColor windowColor = QApplication::palette().color(QPalette::Base);
    const QColor fill = selected ? look_.highlight() : windowColor;
    QRect rect = option.rect;
    int shift = 0;
    painter->save();
    // The framedRow callback may be left empty. The picture callback is called for every item and
    // highlight for selected ones without such a test, so both must be set.
    if (look_.framedRow && look_.framedRow() == index.row()) {
        painter->fillRect(rect, Qt::black);
        // The black fill stays visible as a one-pixel frame around the smaller rectangle filled
        // next.
        rect.adjust(1, 1, -1, -1);
        shift = -1;
    }
    painter->fillRect(rect, fill);
    const QIcon picture = look_.picture(index.row());
    if (!picture.isNull())
        picture.paint(painter, QRect(rect.left() + PictureLeft + shift, option.rect.top() + shift + 1,
                                     PictureSize, PictureSize));
    // Bold must be set before the text is measured, since bold letters are wider and the cut
    // depends on it.
    QFont font = option.font;
    font.setBold(selected);
    painter->setFont(font);
    painter->setPen(QApplication::palette().color(QPalette::Text));
    const QRect textRect(option.rect.left() + TextLeft + shift, option.rect.top() + TextTop + shift,
                         option.rect.width() - TextLeft, option.rect.height() - TextTop);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      ShownText(QFontMetrics(font), index, textRect.width()));
    painter->restore();
}

// A name wider than its row is cut at its end with an ellipsis; its hint is the whole name.
QString GroupListDelegate::ShownText(const QFontMetrics& metrics, const QModelIndex& index, int width) {
    return metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width);
}

bool GroupListDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The same font and width as in paint: in a row 200 wide the text has 175, and a selected item
    // is measured in bold.
    QFont font = option.font;
    font.setBold(option.state & QStyle::State_Selected);
    const QString text = index.data(Qt::DisplayRole).toString();
    // Otherwise the list's own hint shows.
    if (ShownText(QFontMetrics(font), index, option.rect.width() - TextLeft) == text)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), text, view);
    return true;
}

// The width makes room for the picture in front of the text; the height is the same for every
// item, whatever its font.
QSize GroupListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width() + TextLeft, GroupItemHeight};
}

}  // namespace sv

#include "catalog/gui/GroupListDelegate.h"

#include <QApplication>
#include <QPainter>

#include "catalog/Groups.h"

namespace sv {

namespace {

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
    if (look_.framedRow && look_.framedRow() == index.row()) {
        painter->fillRect(rect, Qt::black);
        rect.adjust(1, 1, -1, -1);
        shift = -1;
    }
    painter->fillRect(rect, fill);
    const QIcon picture = look_.picture(index.row());
    if (!picture.isNull())
        picture.paint(painter, QRect(rect.left() + PictureLeft + shift, option.rect.top() + shift + 1,
                                     PictureSize, PictureSize));
    QFont font = option.font;
    font.setBold(selected);
    painter->setFont(font);
    painter->setPen(QApplication::palette().color(QPalette::Text));
    const QRect textRect(option.rect.left() + TextLeft + shift, option.rect.top() + TextTop + shift,
                         option.rect.width() - TextLeft, option.rect.height() - TextTop);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize GroupListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width() + TextLeft, GroupItemHeight};
}

}  // namespace sv

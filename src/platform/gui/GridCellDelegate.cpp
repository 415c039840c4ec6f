#include "platform/gui/GridCellDelegate.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyle>

#include "platform/gui/GridTableModel.h"

#include <algorithm>

namespace sv::platform {
namespace {

constexpr int kMultiLineEditorLines = 6;
// Keeps a cell's picture off the grid lines and the neighbouring cells.
constexpr int kCellPictureMargin = 1;

bool isMultiLine(const QModelIndex& index) {
    return index.data(Qt::EditRole).toString().contains(QLatin1Char('\n'));
}

}  // namespace

GridCellDelegate::GridCellDelegate(KindOf kindOf, QObject* parent)
    : QStyledItemDelegate(parent), kindOf_(std::move(kindOf)) {}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    if (isMultiLine(index)) {
        auto* editor = new QPlainTextEdit(parent);
        editor->setTabChangesFocus(true);
        return editor;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor);
        line && kindOf_ && kindOf_(index) == CellEditorKind::Numeric)
        line->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
    return editor;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* text = qobject_cast<QPlainTextEdit*>(editor))
        text->setPlainText(index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* text = qobject_cast<QPlainTextEdit*>(editor))
        model->setData(index, text->toPlainText(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    if (qobject_cast<QPlainTextEdit*>(editor) == nullptr) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // Rows are one line high; several lines need room below the cell.
    QRect area = option.rect;
    area.setHeight(std::max(area.height(), option.fontMetrics.lineSpacing() * kMultiLineEditorLines));
    editor->setGeometry(area);
}

// The picture is the cell's content: it stands in the middle of the cell, and
// a column narrower (or a row lower) than the picture shows all of it, smaller,
// so that every picture (every rating) stays whole and told apart.
void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant value = index.data(GridTableModel::CellPictureRole);
    if (!value.isValid())
        return;
    const QPixmap picture = value.value<QPixmap>();
    const QRect room = option.rect.marginsRemoved(
        QMargins(kCellPictureMargin, kCellPictureMargin, kCellPictureMargin, kCellPictureMargin));
    if (picture.isNull() || room.isEmpty())
        return;
    QSize size = picture.deviceIndependentSize().toSize();
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);
    const QRect target = QStyle::alignedRect(option.direction, Qt::AlignCenter, size, room);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(target, picture);
    painter->restore();
}

}  // namespace sv::platform

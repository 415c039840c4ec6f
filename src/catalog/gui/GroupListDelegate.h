#pragma once
// Draws the items of the groups panel's two lists: a picture and the text on
// the window colour, selected items bold on the highlight colour, and a frame
// around the item the search box found. A text too long for the list ends in
// an ellipsis and shows whole as the item's hint.
#include <QIcon>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace sv {

class GroupListDelegate : public QStyledItemDelegate {
  public:
    struct Look {
        std::function<QColor()> highlight;
        // The picture of an item, by its row.
        std::function<QIcon(int row)> picture;
        // The framed item's row, -1 for none.
        std::function<int()> framedRow;
    };

    GroupListDelegate(Look look, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  private:
    static QString ShownText(const QFontMetrics& metrics, const QModelIndex& index, int width);

    Look look_;
};

}  // namespace sv

#pragma once
// Chooses the in-cell editor of a GridView: a multi-line editor for texts that
// hold line breaks (a one-line editor would flatten them), a digits-only editor
// where the program asks for numbers, the plain line editor otherwise. Paints
// a cell's own picture (the model's CellPictureRole) centred in the cell.
#include <QStyledItemDelegate>

#include <functional>

namespace sv::platform {

enum class CellEditorKind { Text, Numeric };

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using KindOf = std::function<CellEditorKind(const QModelIndex&)>;

    GridCellDelegate(KindOf kindOf, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    KindOf kindOf_;
};

}  // namespace sv::platform

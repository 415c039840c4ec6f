#pragma once
// The items of the explorer page's list: the kind each one holds, and the
// one size the list gives them all.
#include <QListWidgetItem>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include "catalog/Explorer.h"
#include "platform/gui/QtText.h"

namespace sv {

inline constexpr int KindRole = Qt::UserRole;

inline ExplorerItem ItemOf(const QListWidgetItem* item) {
    return {static_cast<ExplorerItemKind>(item->data(KindRole).toInt()), platform::toStdString(item->text())};
}

// The list keeps one size for all its items (folders of thousands of files
// lay out at once); that size is the widest caption's, not the last item's,
// so no caption is cut short.
class ExplorerItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setWidest(const QModelIndex& index) { widest_ = index; }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, widest_.isValid() ? QModelIndex(widest_) : index);
    }

  private:
    QPersistentModelIndex widest_;
};

}  // namespace sv

#pragma once
// The column chooser. Its check list says which catalog columns are shown; the
// rest of the window comes with the column chooser feature.
#include <QListWidget>
#include <QVBoxLayout>

#include "app/Form.h"
#include "catalog/CatalogColumn.h"

namespace sv {

class TfrmColumns : public TForm {
  public:
    explicit TfrmColumns(QWidget* owner)
        : TForm(owner, "frmColumns", QStringLiteral("Column editor"), {300, 520}) {
        clb = new QListWidget(this);
        clb->setObjectName(QStringLiteral("clb"));
        for (const char* header : CatalogDefaultHeaders) {
            auto* item = new QListWidgetItem(QString::fromUtf8(header), clb);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        (new QVBoxLayout(this))->addWidget(clb);
    }

    bool IsColumnChecked(int column) const { return clb->item(column)->checkState() == Qt::Checked; }

    QListWidget* clb;
};

inline TfrmColumns* frmColumns = nullptr;

}  // namespace sv

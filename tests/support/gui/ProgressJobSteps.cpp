#include "ProgressJobSteps.h"

#include <QPushButton>

#include "app/Main.h"

namespace sv::test {

AtPercent::AtPercent(int percent, std::function<void()> action) {
    connection_ = QObject::connect(frmProgress->ProgressBar, &QProgressBar::valueChanged,
                                   [this, percent, action = std::move(action)](int value) {
                                       if (value != percent || fired_)
                                           return;
                                       fired_ = true;
                                       action();
                                   });
}

AtPercent::~AtPercent() {
    QObject::disconnect(connection_);
}

void QueueCancelClick() {
    QMetaObject::invokeMethod(
        frmProgress->btnCancel, [] { frmProgress->btnCancel->click(); }, Qt::QueuedConnection);
}

void SetCatalogRows(int rows) {
    frmMain->CatalogView().setColCount(CatalogMasterColumnCount);
    frmMain->CatalogView().setRowCount(rows + 1);
    frmMain->CatalogView().clearCells({0, 1, frmMain->CatalogView().colCount() - 1, rows});
    for (int r = 1; r <= rows; ++r) frmMain->CatalogView().setCell(ccFileName, r, "f" + std::to_string(r));
}

}  // namespace sv::test

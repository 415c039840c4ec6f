// The main window's status bar: its panels and their texts, and the totals of
// the catalog selection. The pages and the commands write into it; it calls
// none of them.
#include <QLabel>
#include <QStatusBar>

#include "app/Main.h"
#include "catalog/CellTexts.h"
#include "catalog/SelectionTotals.h"
#include "lang/TextKeys.h"
#include "platform/gui/PathLabel.h"
#include "platform/gui/QtText.h"

namespace sv {

void TfrmMain::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("AdvStatusBar"));
    for (size_t i = 0; i < statusPanels_.size(); ++i) {
        // The last panel names the catalog file.
        statusPanels_[i] = i + 1 == statusPanels_.size() ? new platform::PathLabel : new QLabel;
        statusPanels_[i]->setObjectName(QStringLiteral("AdvStatusBarPanel%1").arg(i));
        statusBar()->addWidget(statusPanels_[i], i + 1 == statusPanels_.size() ? 1 : 0);
    }
    statusPanels_[0]->setMinimumWidth(
        statusPanels_[0]->fontMetrics().horizontalAdvance(QStringLiteral("Items in database: %d")) + 35);
}

void TfrmMain::SetStatusPanelText(int panel, const QString& text) {
    statusPanels_.at(static_cast<size_t>(panel))->setText(text);
}

void TfrmMain::sgSelectionChanged() {
    const SelectionTotalsTexts texts{Text(texts::SelectionSummaryFormat),
                                     Text(texts::SelectionSummaryOneFormat), Text(texts::SelectionCountText)};
    SetStatusPanelText(1, platform::toQString(SelectionTotalsText(sg, sg.selectedRows(), texts,
                                                                  SystemCellFormat().decimalSeparator)));
}

}  // namespace sv

#pragma once
// The catalog grid's print settings with a preview of the printed pages.
#include <QDialog>

#include <memory>

#include "catalog/GridPrintSettings.h"

class QCheckBox;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QSpinBox;

namespace sv {

namespace platform {
class StringGrid;
}

class TAdvGridPrintSettingsDialog : public QDialog {
  public:
    // The preview shows at most `previewRows` data rows (all when negative).
    TAdvGridPrintSettingsDialog(QWidget* owner, const platform::StringGrid& grid, GridPrintSettings settings,
                                int previewRows);
    ~TAdvGridPrintSettingsDialog() override;

    GridPrintSettings Settings() const;

    QCheckBox* cbLandscape = nullptr;
    QCheckBox* cbFitToPage = nullptr;
    QCheckBox* cbGridLines = nullptr;
    QCheckBox* cbRepeatHeader = nullptr;
    QCheckBox* cbPageNumbers = nullptr;
    QLineEdit* edTitle = nullptr;
    QSpinBox* seFontSize = nullptr;
    QSpinBox* seMargin = nullptr;
    QPrintPreviewWidget* Preview = nullptr;

  private:
    const platform::StringGrid& grid_;
    int previewRows_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace sv

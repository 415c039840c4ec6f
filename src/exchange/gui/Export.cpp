/*
 * Lets the user write the catalog grid, or just its selected rows, to a playlist file. Each
 * showing presets the range from the grid's selection, browsing fills in the path and the filter
 * index, and the export button passes both to ExportCatalog, which settles the format and writes.
 * The filter index outlives the browse dialog, so a path typed later is still judged by the filter
 * last chosen. The window is accepted only after a successful write.
 */
#include "exchange/gui/Export.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

#include "exchange/ExportGrid.h"
#include "exchange/gui/PathWindowParts.h"
#include "lang/TextKeys.h"
#include "platform/StringGrid.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"

namespace sv {

TfrmExport::TfrmExport(QWidget* owner) : TForm(owner, "frmExport", QStringLiteral("Export"), {480, 260}) {
    registerTexts();
    rbtnExportAll = new QRadioButton(QStringLiteral("Export All Items"));
    rbtnExportAll->setObjectName(QStringLiteral("rbtnExportAll"));
    rbtnExportSel = new QRadioButton(QStringLiteral("Export Selected Items"));
    rbtnExportSel->setObjectName(QStringLiteral("rbtnExportSel"));
    rbtnExportAll->setChecked(true);
    // The path box and the buttons are set up by this call, so the connects below have to come
    // after it.
    BuildPathWindow(*this,
                    {.headline = QStringLiteral("Export"),
                     .subHeadline = QStringLiteral("Export items to M3U, WPL or PLS playlist"),
                     .pathCaption = QStringLiteral("Save to:"),
                     .optionsCaption = QStringLiteral("Range"),
                     .actionCaption = QStringLiteral("Export"),
                     .actionName = "btnExport"},
                    {rbtnExportAll, rbtnExportSel},
                    {lblPathCaption, edPath, btnPath, gbOptions, btnExport, btnClose});
    connect(btnPath, &QPushButton::clicked, this, &TfrmExport::btnPathClick);
    connect(btnExport, &QPushButton::clicked, this, &TfrmExport::btnExportClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmExport::btnCloseClick);
}

void TfrmExport::showEvent(QShowEvent* event) {
    FormShow();
    TForm::showEvent(event);
}

// Runs at every showing and so overrides the range chosen last time. A selection of one row counts
// as no deliberate choice: rows 5 to 5 preset all items, rows 5 to 8 preset the selected ones.
void TfrmExport::FormShow() {
    const platform::GridRect selection = MainWindow().CatalogView().selection();
    if (selection.top == selection.bottom)
        rbtnExportAll->setChecked(true);
    else
        rbtnExportSel->setChecked(true);
}

void TfrmExport::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnExportClick();
        // Returning here keeps the base form from handling the same key press as well.
        return;
    }
    TForm::keyPressEvent(event);
}

void TfrmExport::btnPathClick() {
    ExportDialogFileName = edPath->text();
    const auto choice = platform::ChooseSaveFile(this, {.title = windowTitle(),
                                                        .filter = QString::fromLatin1(ExportDialogFilter()),
                                                        .startPath = ExportDialogFileName,
                                                        .filterIndex = ExportDialogFilterIndex});
    // Cancelling leaves the path box and the filter index as they were.
    if (!choice || choice->paths.isEmpty())
        return;
    ExportDialogFilterIndex = choice->filterIndex;
    std::string path = platform::toStdString(choice->paths.front());
    // A filter without a format of its own leaves the chosen path unchanged.
    if (const auto format = ExchangeFormatOfIndex(ExportDialogFilterIndex))
        path = WithExportExtension(path, *format);
    ExportDialogFileName = platform::toQString(path);
    edPath->setText(ExportDialogFileName);
}

void TfrmExport::btnExportClick() {
    if (edPath->text().isEmpty()) {
        platform::ShowWarning(this, windowTitle(), platform::toQString(Text(texts::SpecifyPathToFile)));
        edPath->setFocus();
        return;
    }
    // After a failed export the window stays open, so the path can be corrected and tried again.
    if (ExportCatalog(rbtnExportSel->isChecked()))
        accept();
}

// Returns true once the file is written; a missing format or an exception is reported to the user
// here and gives false.
bool TfrmExport::ExportCatalog(bool selectedOnly) {
    std::string path = platform::toStdString(edPath->text());
    // "All Files" names no form: the path's own extension must.
    const auto format = ExportDialogFilterIndex == ExportAllFilesIndex()
                            ? ExchangeFormatOfPath(path)
                            : ExchangeFormatOfIndex(ExportDialogFilterIndex);
    if (!format) {
        platform::ShowWarning(
            this, windowTitle(),
            platform::toQString(FormatText(texts::NoExportExtension, {ExportExtensionsText()})));
        edPath->setFocus();
        return false;
    }
    // Applied again because the path may have been typed or edited since browsing.
    path = WithExportExtension(path, *format);
    const platform::StringGrid& view = MainWindow().CatalogView();
    int replacedRows = 0;
    try {
        if (selectedOnly) {
            // The selected rows go through a grid of their own; the catalog's grids stay untouched.
            platform::StringGrid scratch(1, 1);
            BuildSelectedRowsGrid(view, view.selectedRows(), scratch);
            replacedRows = ExportGridToFile(*format, path, scratch);
        } else {
            replacedRows = ExportGridToFile(*format, path, view);
        }
    } catch (const std::exception& error) {
        platform::ShowError(this, windowTitle(), platform::toQString(error.what()));
        return false;
    }
    // The file already exists at this point, so the note about replaced names only informs and the
    // export still counts as successful.
    if (replacedRows > 0)
        platform::ShowInformation(this, windowTitle(),
                                  platform::toQString(ReplacedNamesNote(*format, replacedRows)));
    return true;
}

void TfrmExport::btnCloseClick() {
    reject();
}

}  // namespace sv

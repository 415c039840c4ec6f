#include "exchange/gui/Export.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

#include "exchange/ExportFormat.h"
#include "lang/TextKeys.h"
#include "platform/StringGrid.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HeaderBand.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"

namespace sv {

TfrmExport::TfrmExport(QWidget* owner) : TForm(owner, "frmExport", QStringLiteral("Export"), {480, 260}) {
    registerTexts();
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    lblPathCaption = new QLabel(QStringLiteral("Save to:"));
    named(lblPathCaption, "lblPathCaption");
    edPath = new QLineEdit;
    named(edPath, "edPath");
    lblPathCaption->setBuddy(edPath);
    edPath->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edPath, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { MainWindow().PopupEditMenu(edPath, edPath->mapToGlobal(pos)); });
    btnPath = new QPushButton(QStringLiteral("..."));
    named(btnPath, "btnPath");
    btnPath->setFixedWidth(32);
    platform::NameAsBrowseButton(btnPath, edPath);
    gbOptions = new QGroupBox(QStringLiteral("Range"));
    named(gbOptions, "gbOptions");
    rbtnExportAll = new QRadioButton(QStringLiteral("Export All Items"));
    named(rbtnExportAll, "rbtnExportAll");
    rbtnExportSel = new QRadioButton(QStringLiteral("Export Selected Items"));
    named(rbtnExportSel, "rbtnExportSel");
    rbtnExportAll->setChecked(true);
    btnExport = new QPushButton(QStringLiteral("Export"));
    named(btnExport, "btnExport");
    btnClose = new QPushButton(QStringLiteral("Close"));
    named(btnClose, "btnClose");
    // Enter anywhere exports through keyPressEvent, not through a default button.
    for (QPushButton* button : {btnPath, btnExport, btnClose}) button->setAutoDefault(false);
    connect(btnPath, &QPushButton::clicked, this, &TfrmExport::btnPathClick);
    connect(btnExport, &QPushButton::clicked, this, &TfrmExport::btnExportClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmExport::btnCloseClick);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(edPath, 1);
    pathRow->addWidget(btnPath);
    auto* range = new QVBoxLayout(gbOptions);
    range->addWidget(rbtnExportAll);
    range->addWidget(rbtnExportSel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnExport);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(platform::MakeHeaderBand(this, QStringLiteral("Export"),
                                               QStringLiteral("Export items to M3U, WPL or PLS playlist")));
    layout->addWidget(lblPathCaption);
    layout->addLayout(pathRow);
    layout->addWidget(gbOptions);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void TfrmExport::showEvent(QShowEvent* event) {
    FormShow();
    TForm::showEvent(event);
}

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
        return;
    }
    TForm::keyPressEvent(event);
}

void TfrmExport::btnPathClick() {
    ExportDialogFileName = edPath->text();
    const auto choice = platform::ChooseSaveFile(this, {.title = QStringLiteral("Export"),
                                                        .filter = QString::fromLatin1(ExportDialogFilter()),
                                                        .startPath = ExportDialogFileName,
                                                        .filterIndex = ExportDialogFilterIndex});
    if (!choice || choice->paths.isEmpty())
        return;
    ExportDialogFilterIndex = choice->filterIndex;
    std::string path = platform::toStdString(choice->paths.front());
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
    if (ExportCatalog(rbtnExportSel->isChecked()))
        accept();
}

bool TfrmExport::ExportCatalog(bool selectedOnly) {
    std::string path = platform::toStdString(edPath->text());
    // "All Files" names no form: the path's own extension must.
    const auto format = ExportDialogFilterIndex == ExportAllFilesIndex()
                            ? ExchangeFormatOfPath(path)
                            : ExchangeFormatOfIndex(ExportDialogFilterIndex);
    if (!format) {
        platform::ShowWarning(this, windowTitle(),
                              platform::toQString("The file name has no extension of an export form " +
                                                  ExportExtensionsText() + "."));
        edPath->setFocus();
        return false;
    }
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
    if (replacedRows > 0)
        platform::ShowInformation(this, windowTitle(),
                                  platform::toQString(ReplacedNamesNote(*format, replacedRows)));
    return true;
}

void TfrmExport::btnCloseClick() {
    reject();
}

}  // namespace sv

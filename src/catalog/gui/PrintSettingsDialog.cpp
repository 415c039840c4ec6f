/*
 * Lets the user edit the grid's print settings beside a live preview. The constructor fills the
 * controls from the given settings, and from then on the controls are the only place the values
 * live. A changed control asks the preview to update, the preview asks for its pages, and
 * PrintGrid draws them from what Settings() reads at that moment. The dialog itself sends nothing
 * to a printer; its caller reads Settings() for the outcome.
 */
#include "catalog/gui/PrintSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "catalog/gui/GridPrinting.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/QtText.h"
#include "platform/gui/StandardButtons.h"

namespace sv {

// The grid is kept by reference and read at each preview, so it must outlive the dialog.
TAdvGridPrintSettingsDialog::TAdvGridPrintSettingsDialog(QWidget* owner, const platform::StringGrid& grid,
                                                         GridPrintSettings settings, int previewRows)
    : QDialog(owner), grid_(grid), previewRows_(previewRows), printer_(std::make_unique<QPrinter>()) {
    setObjectName(QStringLiteral("AdvGridPrintSettingsDialog"));
    setWindowTitle(Translated(texts::PrintOptions_Caption));
    resize(860, 600);

    // Makes a check box owned by the dialog, in its starting state, with an object name equal to
    // its field's.
    const auto box = [this](const char* name, const TextKey& caption, bool checked) {
        auto* check = new QCheckBox(Translated(caption), this);
        check->setObjectName(QString::fromLatin1(name));
        check->setChecked(checked);
        return check;
    };
    cbLandscape = box("cbLandscape", texts::PrintOptions_cbLandscape, settings.landscape);
    cbFitToPage = box("cbFitToPage", texts::PrintOptions_cbFitToPage, settings.fitToPageWidth);
    cbGridLines = box("cbGridLines", texts::PrintOptions_cbGridLines, settings.gridLines);
    cbRepeatHeader = box("cbRepeatHeader", texts::PrintOptions_cbRepeatHeader, settings.repeatHeader);
    cbPageNumbers = box("cbPageNumbers", texts::PrintOptions_cbPageNumbers, settings.pageNumbers);
    edTitle = new QLineEdit(platform::toQString(settings.title), this);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    seFontSize = new QSpinBox(this);
    seFontSize->setObjectName(QStringLiteral("seFontSize"));
    // The spin box pulls values into its range: a font size of 30 passed in shows as 24, and
    // Settings() gives 24 back.
    seFontSize->setRange(4, 24);
    seFontSize->setValue(settings.fontSize);
    seMargin = new QSpinBox(this);
    seMargin->setObjectName(QStringLiteral("seMargin"));
    // Whole millimetres, used for all four sides; a larger margin passed in becomes 50.
    seMargin->setRange(0, 50);
    seMargin->setSuffix(QLatin1Char(' ') + Translated(texts::PrintOptions_MarginUnit));
    seMargin->setValue(settings.marginMm);

    auto* options = new QFormLayout;
    options->addRow(Translated(texts::PrintOptions_lblTitle), edTitle);
    options->addRow(Translated(texts::PrintOptions_lblFontSize), seFontSize);
    options->addRow(Translated(texts::PrintOptions_lblMargins), seMargin);
    for (QCheckBox* check : {cbLandscape, cbFitToPage, cbGridLines, cbRepeatHeader, cbPageNumbers})
        options->addRow(check);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    platform::TitleStandardButtons(*buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* left = new QVBoxLayout;
    left->addLayout(options);
    left->addStretch(1);
    left->addWidget(buttons);

    // The preview widget does not take over the printer, so printer_ keeps it for the dialog.
    Preview = new QPrintPreviewWidget(printer_.get(), this);
    Preview->setObjectName(QStringLiteral("Preview"));
    // The pages take the focus, so that the keys scroll them: a screen reader
    // calls them by what they are, in the dialog's words.
    for (QGraphicsView* pages : Preview->findChildren<QGraphicsView*>())
        pages->setAccessibleName(Translated(texts::PrintOptions_Preview));
    // The same drawing code serves preview and print. PrintGrid also sets orientation and margins
    // on the printer it is handed, so those settings need no handling of their own here.
    connect(Preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { PrintGrid(*printer, grid_, Settings(), previewRows_); });
    // Only asks for new pages; the drawing happens in the paintRequested handler above.
    const auto refresh = [this] { Preview->updatePreview(); };
    // Connected after the controls were filled, so setting the starting values does not redraw the
    // preview.
    for (QCheckBox* check : {cbLandscape, cbFitToPage, cbGridLines, cbRepeatHeader, cbPageNumbers})
        connect(check, &QCheckBox::toggled, this, refresh);
    // Fires on Enter or when the field loses focus, not at every key, so the pages are not drawn
    // again for each letter typed.
    connect(edTitle, &QLineEdit::editingFinished, this, refresh);
    connect(seFontSize, &QSpinBox::valueChanged, this, refresh);
    connect(seMargin, &QSpinBox::valueChanged, this, refresh);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    // The stretch gives the preview all extra width when the dialog grows.
    layout->addWidget(Preview, 1);
}

// Defined here, where QPrinter is a complete type: the header only declares it, and the unique_ptr
// needs the whole class to delete it.
TAdvGridPrintSettingsDialog::~TAdvGridPrintSettingsDialog() = default;

// Reads the controls afresh at each call, also while the dialog is open. It answers the same way
// after Cancel, so a caller has to check the dialog's result before using it.
GridPrintSettings TAdvGridPrintSettingsDialog::Settings() const {
    GridPrintSettings settings;
    settings.landscape = cbLandscape->isChecked();
    settings.fitToPageWidth = cbFitToPage->isChecked();
    settings.gridLines = cbGridLines->isChecked();
    settings.repeatHeader = cbRepeatHeader->isChecked();
    settings.pageNumbers = cbPageNumbers->isChecked();
    settings.title = platform::toStdString(edTitle->text());
    settings.fontSize = seFontSize->value();
    settings.marginMm = seMargin->value();
    return settings;
}

}  // namespace sv

/*
 * Lets the user choose how spaces are trimmed and hands that trim to ApplyAndClose(). The controls
 * are the only store of the options: Options() builds a TrimOptions from them, ReadSettings() and
 * WriteSettings() carry them from and to the settings, and the one-argument TrimSpaces() reads
 * them for other callers. A changed box therefore counts there at once, without the Delete button.
 */
#include "texttools/gui/TrimSpaces.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "texttools/gui/ToolDialogParts.h"
#include "texttools/gui/TrimSpacesSettingRows.h"

namespace sv {

TfrmDelSpaces::TfrmDelSpaces(QWidget* owner)
    : TextToolDialog(owner, "frmDelSpaces", QStringLiteral("Trim spaces"), {380, 280}) {
    registerTexts();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        MakeDialogHeading(this, QStringLiteral("Trim spaces"), QStringLiteral("Select trim options")));

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    options->setObjectName(QStringLiteral("gbOptions"));
    auto* column = new QVBoxLayout(options);
    chbDelBetween = new QCheckBox(QStringLiteral("Trim spaces between words"), options);
    chbDelBetween->setObjectName(QStringLiteral("chbDelBetween"));
    rbDelStart = new QRadioButton(QStringLiteral("Trim from the beginning"), options);
    rbDelStart->setObjectName(QStringLiteral("rbDelStart"));
    rbDelEnd = new QRadioButton(QStringLiteral("Trim from the end"), options);
    rbDelEnd->setObjectName(QStringLiteral("rbDelEnd"));
    rbDelBoth = new QRadioButton(QStringLiteral("Trim both"), options);
    rbDelBoth->setObjectName(QStringLiteral("rbDelBoth"));
    for (QWidget* control : std::initializer_list<QWidget*>{chbDelBetween, rbDelStart, rbDelEnd, rbDelBoth})
        column->addWidget(control);
    layout->addWidget(options);

    // Enter means nothing here: no button takes it.
    const DialogButtons buttons =
        AddDialogButtons(this, layout, {"btnDelete", QStringLiteral("Delete")}, /*enterActs=*/false);
    btnDelete = buttons.action;
    btnClose = buttons.close;
    connect(btnDelete, &QPushButton::clicked, this, &TfrmDelSpaces::btnDeleteClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    const TrimOptions defaults;
    chbDelBetween->setChecked(defaults.betweenWords);
    rbDelBoth->setChecked(true);
    // Comes last because ReadSettings() and WriteSettings() use the controls, which must exist
    // before the settings know the window.
    RegisterTrimSpacesSettings(*this);
}

TrimOptions TfrmDelSpaces::Options() const {
    TrimOptions options;
    options.betweenWords = chbDelBetween->isChecked();
    // Both is also the answer when no button is checked.
    options.from = rbDelStart->isChecked() ? TrimFrom::Beginning
                   : rbDelEnd->isChecked() ? TrimFrom::End
                                           : TrimFrom::Both;
    return options;
}

void TfrmDelSpaces::ReadSettings(const SettingsStore& store) {
    const TrimOptions options = ReadTrimOptions(store);
    chbDelBetween->setChecked(options.betweenWords);
    // Indexed by the value of TrimFrom, so the order here must follow the enum: value 1 checks
    // rbDelEnd.
    QRadioButton* from[] = {rbDelStart, rbDelEnd, rbDelBoth};
    from[static_cast<int>(options.from)]->setChecked(true);
}

void TfrmDelSpaces::WriteSettings(SettingsStore& store) const {
    WriteTrimOptions(store, Options());
}

// The options are read once, so one run trims each cell by the same choice. The lambda refers to
// that local and must not outlive this call.
void TfrmDelSpaces::btnDeleteClick() {
    const TrimOptions options = Options();
    ApplyAndClose(TextTool::TrimSpaces, [&](std::string_view text) { return TrimSpaces(text, options); });
}

// Falls back to the default options while no dialog exists. The call goes to the two-argument
// overload, so it does not recurse.
std::string TrimSpaces(std::string_view text) {
    return TrimSpaces(text, frmDelSpaces ? frmDelSpaces->Options() : TrimOptions{});
}

}  // namespace sv

/*
 * Builds the delete-symbols dialog and runs its edit. The constructor places a count field above
 * three place buttons and their position field, and stores the widgets in members for the click.
 * btnDeleteClick checks the count, then the place, and only with both in hand passes ApplyAndClose
 * a function that calls DeleteSymbols on one cell text at a time.
 */
#include "texttools/gui/DeleteSymbols.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "texttools/TextTools.h"
#include "texttools/gui/ToolDialogParts.h"

namespace sv {

TfrmSymbDel::TfrmSymbDel(QWidget* owner)
    : TextToolDialog(owner, "frmSymbDel", QStringLiteral("Delete Symbols"), {380, 280}) {
    registerTexts();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeDialogHeading(this, QStringLiteral("Delete symbols"),
                                        QStringLiteral("Select where to remove symbols from")));

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    options->setObjectName(QStringLiteral("gbOptions"));
    auto* grid = new QGridLayout(options);
    auto* lblDelSymb = new QLabel(QStringLiteral("Symbols Count"), options);
    lblDelSymb->setObjectName(QStringLiteral("lblDelSymb"));
    grid->addWidget(lblDelSymb, 0, 0, 1, 2);
    edSymbols = new NumberField(options, "edSymbols", "UpDown", 0, 100, 0);
    // The label's shortcut key should land in the inner edit, not on the NumberField around it.
    lblDelSymb->setBuddy(edSymbols->edit());
    grid->addWidget(edSymbols, 0, 2);
    const PlaceChoice place =
        AddPlaceChoice(options, grid, {"rbDelStart", QStringLiteral("Delete from the beginning")},
                       {"rbDelPos", QStringLiteral("Delete from position")},
                       {"rbDelEnd", QStringLiteral("Delete from the end")}, "UpDownPos");
    rbDelStart = place.beginning;
    rbDelPos = place.position;
    rbDelEnd = place.end;
    edPos = place.positionField;
    layout->addWidget(options);

    const DialogButtons buttons = AddDialogButtons(this, layout, {"btnDelete", QStringLiteral("Delete")});
    btnDelete = buttons.action;
    btnClose = buttons.close;
    connect(btnDelete, &QPushButton::clicked, this, &TfrmSymbDel::btnDeleteClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSymbDel::btnDeleteClick() {
    const std::optional<long long> count = edSymbols->value(this);
    // Nothing is edited and the dialog stays open when the count or the place is missing. A count
    // of 0 is not missing: DeleteSymbols then returns the texts unchanged and the dialog closes.
    if (!count)
        return;
    const std::optional<PlaceChoice::Chosen> chosen =
        PlaceChoice{rbDelStart, rbDelPos, rbDelEnd, edPos}.chosen(this);
    if (!chosen)
        return;
    ApplyAndClose(TextTool::DeleteSymbols, [&](std::string_view text) {
        return DeleteSymbols(text, *count, chosen->place, chosen->position);
    });
}

}  // namespace sv

/*
 * Builds the add-symbols dialog and runs its edit. The constructor lays out the text field, the
 * three place buttons with their position field and the two bottom buttons, and keeps pointers to
 * them in members. A click on btnAdd gathers the input from those members and hands ApplyAndClose
 * a function that calls AddSymbols on one text at a time; ApplyAndClose finds the grid and closes
 * the dialog.
 */
#include "texttools/gui/AddSymbols.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "texttools/TextTools.h"
#include "texttools/gui/ToolDialogParts.h"

namespace sv {

TfrmSymbAdd::TfrmSymbAdd(QWidget* owner)
    : TextToolDialog(owner, "frmSymbAdd", QStringLiteral("Add Symbols"), {380, 280}) {
    registerTexts();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeDialogHeading(this, QStringLiteral("Add symbols"),
                                        QStringLiteral("Select where you want to add symbols")));

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    options->setObjectName(QStringLiteral("gbOptions"));
    auto* grid = new QGridLayout(options);
    auto* lblAddSymb = new QLabel(QStringLiteral("Add Symbols:"), options);
    // The language rows use this same name, so a change here needs one there too.
    lblAddSymb->setObjectName(QStringLiteral("lblAddSymb"));
    grid->addWidget(lblAddSymb, 0, 0);
    edSymbols = new QLineEdit(options);
    edSymbols->setObjectName(QStringLiteral("edSymbols"));
    lblAddSymb->setBuddy(edSymbols);
    UseSharedEditMenu(edSymbols);
    grid->addWidget(edSymbols, 0, 1, 1, 2);
    const PlaceChoice place =
        AddPlaceChoice(options, grid, {"rbAddToStart", QStringLiteral("Add to the beginning")},
                       {"rbAddToPos", QStringLiteral("Add on position")},
                       {"rbAddToEnd", QStringLiteral("Add to the end")}, "UpDown");
    rbAddToStart = place.beginning;
    rbAddToPos = place.position;
    rbAddToEnd = place.end;
    edPos = place.positionField;
    layout->addWidget(options);

    const DialogButtons buttons = AddDialogButtons(this, layout, {"btnAdd", QStringLiteral("Add")});
    btnAdd = buttons.action;
    btnClose = buttons.close;
    connect(btnAdd, &QPushButton::clicked, this, &TfrmSymbAdd::btnAddClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSymbAdd::btnAddClick() {
    const std::optional<PlaceChoice::Chosen> chosen =
        PlaceChoice{rbAddToStart, rbAddToPos, rbAddToEnd, edPos}.chosen(this);
    // Without a usable place the dialog stays open and no cell is touched.
    if (!chosen)
        return;
    // Read once before the edit, so all edited cells get the same text. An empty one leaves the
    // texts as they are, but the dialog still closes.
    const std::string symbols = platform::toStdString(edSymbols->text());
    ApplyAndClose(TextTool::AddSymbols, [&](std::string_view text) {
        return AddSymbols(text, symbols, chosen->place, chosen->position);
    });
}

}  // namespace sv

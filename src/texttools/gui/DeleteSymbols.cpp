#include "texttools/gui/DeleteSymbols.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/gui/AccessibleNames.h"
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
    lblDelSymb->setBuddy(edSymbols->edit());
    grid->addWidget(edSymbols, 0, 2);
    rbDelStart = new QRadioButton(QStringLiteral("Delete from the beginning"), options);
    rbDelStart->setObjectName(QStringLiteral("rbDelStart"));
    rbDelStart->setChecked(true);
    rbDelPos = new QRadioButton(QStringLiteral("Delete from position"), options);
    rbDelPos->setObjectName(QStringLiteral("rbDelPos"));
    rbDelEnd = new QRadioButton(QStringLiteral("Delete from the end"), options);
    rbDelEnd->setObjectName(QStringLiteral("rbDelEnd"));
    edPos = new NumberField(options, "edPos", "UpDownPos", 1, 32767, 1);
    edPos->setEnabled(false);
    // The position is asked for by the choice it belongs to.
    platform::NameAfter(edPos->edit(), rbDelPos);
    grid->addWidget(rbDelStart, 1, 0, 1, 3);
    grid->addWidget(rbDelPos, 2, 0, 1, 2);
    grid->addWidget(edPos, 2, 2);
    grid->addWidget(rbDelEnd, 3, 0, 1, 3);
    connect(rbDelPos, &QRadioButton::toggled, edPos, &QWidget::setEnabled);
    layout->addWidget(options);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnDelete = new QPushButton(QStringLiteral("Delete"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmSymbDel::btnDeleteClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSymbDel::btnDeleteClick() {
    const std::optional<long long> count = edSymbols->value(this);
    if (!count)
        return;
    SymbolPlace place = SymbolPlace::Beginning;
    long long position = 0;
    if (rbDelEnd->isChecked()) {
        place = SymbolPlace::End;
    } else if (rbDelPos->isChecked()) {
        place = SymbolPlace::Position;
        const std::optional<long long> typed = edPos->value(this);
        if (!typed)
            return;
        position = *typed;
    }
    ApplyAndClose(TextTool::DeleteSymbols,
                  [&](std::string_view text) { return DeleteSymbols(text, *count, place, position); });
}

}  // namespace sv

#include "texttools/gui/AddSymbols.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/gui/AccessibleNames.h"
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
    lblAddSymb->setObjectName(QStringLiteral("lblAddSymb"));
    grid->addWidget(lblAddSymb, 0, 0);
    edSymbols = new QLineEdit(options);
    edSymbols->setObjectName(QStringLiteral("edSymbols"));
    lblAddSymb->setBuddy(edSymbols);
    UseSharedEditMenu(edSymbols);
    grid->addWidget(edSymbols, 0, 1, 1, 2);
    rbAddToStart = new QRadioButton(QStringLiteral("Add to the beginning"), options);
    rbAddToStart->setObjectName(QStringLiteral("rbAddToStart"));
    rbAddToStart->setChecked(true);
    rbAddToPos = new QRadioButton(QStringLiteral("Add on position"), options);
    rbAddToPos->setObjectName(QStringLiteral("rbAddToPos"));
    rbAddToEnd = new QRadioButton(QStringLiteral("Add to the end"), options);
    rbAddToEnd->setObjectName(QStringLiteral("rbAddToEnd"));
    edPos = new NumberField(options, "edPos", "UpDown", 1, 32767, 1);
    edPos->setEnabled(false);
    // The position is asked for by the choice it belongs to.
    platform::NameAfter(edPos->edit(), rbAddToPos);
    grid->addWidget(rbAddToStart, 1, 0, 1, 3);
    grid->addWidget(rbAddToPos, 2, 0, 1, 2);
    grid->addWidget(edPos, 2, 2);
    grid->addWidget(rbAddToEnd, 3, 0, 1, 3);
    connect(rbAddToPos, &QRadioButton::toggled, edPos, &QWidget::setEnabled);
    layout->addWidget(options);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnAdd = new QPushButton(QStringLiteral("Add"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmSymbAdd::btnAddClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSymbAdd::btnAddClick() {
    SymbolPlace place = SymbolPlace::Beginning;
    long long position = 0;
    if (rbAddToEnd->isChecked()) {
        place = SymbolPlace::End;
    } else if (rbAddToPos->isChecked()) {
        place = SymbolPlace::Position;
        const std::optional<long long> typed = edPos->value(this);
        if (!typed)
            return;
        position = *typed;
    }
    const std::string symbols = platform::toStdString(edSymbols->text());
    ApplyAndClose(TextTool::AddSymbols,
                  [&](std::string_view text) { return AddSymbols(text, symbols, place, position); });
}

}  // namespace sv

/*
 * Builds the widgets that the text-tool dialogs are put together from, and reads back what was
 * entered in them. The Add functions create controls under the given parent, put them in the
 * caller's layout and return plain structs of pointers; the controls belong to their Qt parents,
 * so the structs own nothing. Connecting the action and close buttons is left to the caller.
 * Numbers are read through NumberField::value(), which tells the user about bad input itself, so a
 * caller that gets nothing back just stops.
 */
#include "texttools/gui/ToolDialogParts.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "platform/ProductTitle.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HeaderBand.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "platform/gui/UpDown.h"
#include "texttools/TrackNumbering.h"

namespace sv {

QWidget* MakeDialogHeading(QWidget* parent, const QString& title, const QString& line) {
    return platform::MakeHeaderBand(parent, title, line);
}

NumberField::NumberField(QWidget* parent, const char* name, const char* upDownName, int minimum, int maximum,
                         int initial)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit_ = new QLineEdit(QString::number(initial), this);
    edit_->setObjectName(QString::fromLatin1(name));
    // The validator limits typing and pasting but not setText(), and it accepts an empty field, so
    // value() cannot count on digits being there.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit_));
    layout->addWidget(edit_);
    upDown_ = new platform::UpDown(this, upDownName, edit_, minimum, maximum);
    layout->addWidget(upDown_);
    setMaximumWidth(100);
    UseSharedEditMenu(edit_);
}

std::optional<long long> NumberField::value(QWidget* messageOwner) const {
    if (const std::optional<int64_t> number = NumberFieldValue(platform::toStdString(text())))
        return *number;
    platform::ShowError(messageOwner, platform::toQString(ProductTitle),
                        QStringLiteral("'%1' is not a valid integer value").arg(text()));
    return std::nullopt;
}

void NumberField::step(int by) {
    upDown_->step(by);
}

namespace {

QRadioButton* NewChoice(QWidget* parent, const ControlText& text) {
    auto* choice = new QRadioButton(text.caption, parent);
    choice->setObjectName(QString::fromLatin1(text.name));
    return choice;
}

QPushButton* NewButton(QWidget* parent, const ControlText& text) {
    auto* button = new QPushButton(text.caption, parent);
    button->setObjectName(QString::fromLatin1(text.name));
    return button;
}

}  // namespace

// The radio buttons exclude one another because they share the parent `options`; another radio
// button put directly into it would join the same group. Row 0 of the grid stays free for the
// caller.
PlaceChoice AddPlaceChoice(QWidget* options, QGridLayout* grid, const ControlText& beginning,
                           const ControlText& position, const ControlText& end, const char* upDownName) {
    PlaceChoice choice;
    choice.beginning = NewChoice(options, beginning);
    choice.beginning->setChecked(true);
    choice.position = NewChoice(options, position);
    choice.end = NewChoice(options, end);
    choice.positionField = new NumberField(options, "edPos", upDownName, 1, 32767, 1);
    // Set by hand to match the beginning being chosen: the toggled connection below reports
    // changes only.
    choice.positionField->setEnabled(false);
    // The position is asked for by the choice it belongs to.
    platform::NameAfter(choice.positionField->edit(), choice.position);
    grid->addWidget(choice.beginning, 1, 0, 1, 3);
    grid->addWidget(choice.position, 2, 0, 1, 2);
    grid->addWidget(choice.positionField, 2, 2);
    grid->addWidget(choice.end, 3, 0, 1, 3);
    QObject::connect(choice.position, &QRadioButton::toggled, choice.positionField, &QWidget::setEnabled);
    return choice;
}

// The beginning needs no branch, being the default of Chosen. The field is read only when its own
// choice is checked, so leftover text in it cannot block the others: with the end checked the
// result is End and 0, whatever the field holds.
std::optional<PlaceChoice::Chosen> PlaceChoice::chosen(QWidget* messageOwner) const {
    Chosen result;
    if (end->isChecked()) {
        result.place = SymbolPlace::End;
    } else if (position->isChecked()) {
        result.place = SymbolPlace::Position;
        const std::optional<long long> typed = positionField->value(messageOwner);
        if (!typed)
            return std::nullopt;
        result.position = *typed;
    }
    return result;
}

DialogButtons AddDialogButtons(QWidget* dialog, QBoxLayout* layout, const ControlText& action,
                               bool enterActs) {
    DialogButtons buttons;
    buttons.action = NewButton(dialog, action);
    // Push buttons in a QDialog are auto-default unless told otherwise, so both need it turned off
    // for Enter to press neither. With `enterActs`, Enter goes to the action even while Close has
    // the focus.
    if (enterActs)
        buttons.action->setDefault(true);
    else
        buttons.action->setAutoDefault(false);
    buttons.close = NewButton(dialog, {"btnClose", QStringLiteral("Close")});
    buttons.close->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.action);
    row->addWidget(buttons.close);
    layout->addLayout(row);
    return buttons;
}

}  // namespace sv

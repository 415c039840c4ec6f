#include "texttools/gui/ToolDialogParts.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "platform/ProductTitle.h"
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

}  // namespace sv

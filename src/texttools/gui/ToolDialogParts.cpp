#include "texttools/gui/ToolDialogParts.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HeaderBand.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "texttools/TrackNumbering.h"

namespace sv {

QWidget* MakeDialogHeading(QWidget* parent, const QString& title, const QString& line) {
    return platform::MakeHeaderBand(parent, title, line);
}

NumberField::NumberField(QWidget* parent, const char* name, const char* upDownName, int minimum, int maximum,
                         int initial)
    : QWidget(parent), minimum_(minimum), maximum_(maximum) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit_ = new QLineEdit(QString::number(initial), this);
    edit_->setObjectName(QString::fromLatin1(name));
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit_));
    layout->addWidget(edit_);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setObjectName(QString::fromLatin1(upDownName) + QStringLiteral("Up"));
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setObjectName(QString::fromLatin1(upDownName) + QStringLiteral("Down"));
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(18, 12);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    setMaximumWidth(100);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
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
    bool ok = false;
    const long long current = text().toLongLong(&ok);
    const long long next = std::clamp(ok ? current + by : minimum_, static_cast<long long>(minimum_),
                                      static_cast<long long>(maximum_));
    setText(QString::number(next));
}

}  // namespace sv

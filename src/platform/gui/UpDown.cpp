/*
 * Builds two small stacked buttons whose clicks both go to step with +1 or -1. The field's text is
 * the only store of the number, so typed values are picked up at the next click.
 */
#include "platform/gui/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sv::platform {

UpDown::UpDown(QWidget* parent, const char* name, QLineEdit* field, int minimum, int maximum)
    : QWidget(parent), field_(field), minimum_(minimum), maximum_(maximum) {
    setObjectName(QString::fromLatin1(name));
    auto* buttons = new QVBoxLayout(this);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    for (auto [suffix, arrow, by] : {std::tuple{"Up", Qt::UpArrow, 1}, {"Down", Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name) + QString::fromLatin1(suffix));
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        // Without focus of their own, the buttons leave the keyboard in the field while clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(18, 12);
        buttons->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, by] { step(by); });
    }
}

void UpDown::step(int by) {
    bool ok = false;
    const long long current = field_->text().toLongLong(&ok);
    // Needs minimum_ <= maximum_. With a range of 1 to 10, 10 stepped up gives 11 and is clamped
    // to 10; an empty field gives 1, even on Down. The wider type keeps a step past the largest
    // int from overflowing.
    const long long next = std::clamp(ok ? current + by : minimum_, static_cast<long long>(minimum_),
                                      static_cast<long long>(maximum_));
    field_->setText(QString::number(next));
}

}  // namespace sv::platform

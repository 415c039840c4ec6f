/*
 * Application-wide event filter that keeps Tab focus on the checked radio button of each group. A
 * radio button is hooked up at the first Polish, Show or FocusOut the filter sees for it; from
 * then on its toggled signal, as well as those events, recomputes the whole group. No list of
 * groups is held: the members are looked up afresh each time, so options added later are counted.
 */
#include "platform/gui/OptionTabStops.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>

#include <algorithm>

#include "platform/gui/ApplicationFilter.h"

namespace sv::platform {

namespace {

constexpr char WatchedProperty[] = "svOptionTabStop";

// The options that exclude `option`: those of its button group, or the
// auto-exclusive checkable buttons beside it under the same parent, as the
// toolkit groups them.
QList<QAbstractButton*> OptionsOfGroup(QAbstractButton* option) {
    // An option returned alone keeps its Tab stop, checked or not, since PutTabStopOnChecked then
    // finds either nothing checked or this one.
    if (QButtonGroup* group = option->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{option};
    if (!option->autoExclusive() || !option->parentWidget())
        return {option};
    QList<QAbstractButton*> options;
    for (QAbstractButton* button :
         option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (button->autoExclusive() && button->isCheckable() && !button->group())
            options.append(button);
    return options;
}

void SetTabStop(QAbstractButton* option, bool stop) {
    // Only the Tab bit changes: an option with Qt::StrongFocus that loses its stop still takes the
    // focus by click.
    const auto policy = static_cast<Qt::FocusPolicy>(stop ? option->focusPolicy() | Qt::TabFocus
                                                          : option->focusPolicy() & ~Qt::TabFocus);
    if (policy != option->focusPolicy())
        option->setFocusPolicy(policy);
}

// The toolkit moves the Tab stop to the option that takes the focus; here it
// goes back to the checked one.
void PutTabStopOnChecked(QAbstractButton* option) {
    const QList<QAbstractButton*> options = OptionsOfGroup(option);
    const bool anyChecked =
        std::any_of(options.begin(), options.end(), [](const QAbstractButton* b) { return b->isChecked(); });
    // With the second of three checked the stops are off, on, off; with none checked all three are
    // on, so Tab can still reach the group.
    for (QAbstractButton* each : options) SetTabStop(each, !anyChecked || each->isChecked());
}

class OptionTabStops : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::Show && type != QEvent::FocusOut)
            return QObject::eventFilter(watched, event);
        auto* option = qobject_cast<QRadioButton*>(watched);
        if (!option)
            return QObject::eventFilter(watched, event);
        // These events come repeatedly; the property keeps the signal from being connected more
        // than once.
        if (!option->property(WatchedProperty).toBool()) {
            option->setProperty(WatchedProperty, true);
            QObject::connect(option, &QAbstractButton::toggled, option, [option](bool checked) {
                if (checked)
                    PutTabStopOnChecked(option);
            });
        }
        PutTabStopOnChecked(option);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void InstallOptionTabStops() {
    InstallApplicationFilterOnce<OptionTabStops>();
}

}  // namespace sv::platform

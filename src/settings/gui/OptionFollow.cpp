/*
 * Keeps a check control and an option record in step both ways, or copies a record into a plain
 * bool, until the control or owner is destroyed.
 */
#include "settings/gui/OptionFollow.h"

#include <QAbstractButton>
#include <QAction>

namespace sv {
namespace {

template <typename Control>
void follow(Control* control, OptionRecord<bool>& record) {
    // Set before subscribing, so the record starts from the control's state.
    record.set(control->isChecked());
    // The record is held by reference and must outlive the control.
    QObject::connect(control, &Control::toggled, [&record](bool on) { record.set(on); });
    Subscribe<bool>(control, record, [control](bool on) { control->setChecked(on); });
}

}  // namespace

void FollowOption(QAction* item, OptionRecord<bool>& record) {
    follow(item, record);
}

void FollowOption(QAbstractButton* box, OptionRecord<bool>& record) {
    follow(box, record);
}

void FollowOption(QObject* owner, bool& flag, OptionRecord<bool>& record) {
    flag = record.value();
    Subscribe<bool>(owner, record, [&flag](bool on) { flag = on; });
}

}  // namespace sv

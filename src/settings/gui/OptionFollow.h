#pragma once
// Windows that show a shared option record: a subscription lasts as long as
// the window, and a check item or box follows its record both ways.
#include <QObject>

#include <functional>

#include "settings/OptionRecord.h"

class QAbstractButton;
class QAction;

namespace sv {

// `listener` hears every change of `record` while `owner` lives.
template <typename T>
void Subscribe(QObject* owner, OptionRecord<T>& record, std::function<void(const T&)> listener) {
    const int id = record.subscribe(std::move(listener));
    QObject::connect(owner, &QObject::destroyed, [&record, id] { record.unsubscribe(id); });
}

// The control's state goes into the record whenever it changes (now too), and
// the record's changes set the control, which runs its handlers as a click
// would for a box and as setChecked does for an item (`triggered` stays quiet).
void FollowOption(QAction* item, OptionRecord<bool>& record);
void FollowOption(QAbstractButton* box, OptionRecord<bool>& record);
// A flag of the core, which its readers consult without Qt, takes the record's
// value now and every change while `owner` lives.
void FollowOption(QObject* owner, bool& flag, OptionRecord<bool>& record);

}  // namespace sv

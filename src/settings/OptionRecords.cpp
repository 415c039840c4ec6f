/*
 * Hands out one shared record per setting and value type, made on the first request from the
 * setting's schema default.
 */
#include "settings/OptionRecords.h"

#include <map>
#include <memory>

namespace sv {
namespace {

template <typename T>
OptionRecord<T>& recordOf(Setting setting, T initial) {
    // Records never move: subscribers keep references to them.
    static std::map<Setting, std::unique_ptr<OptionRecord<T>>> records;
    auto& record = records[setting];
    // On later calls the initial value is ignored: the record keeps what was set.
    if (!record)
        record = std::make_unique<OptionRecord<T>>(initial);
    return *record;
}

}  // namespace

OptionRecord<bool>& BoolOption(Setting setting) {
    return recordOf<bool>(setting, settingSpec(setting).defaultText == "1");
}

OptionRecord<int32_t>& IntegerOption(Setting setting) {
    return recordOf<int32_t>(setting, settingDefaultInteger(setting));
}

}  // namespace sv

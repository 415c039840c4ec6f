#pragma once
// The program's shared option records, one per setting that stores the option.
// A record starts at its setting's default; the window that reads the setting
// at start-up puts the value it read into the record.
#include <cstdint>

#include "settings/OptionRecord.h"
#include "settings/SettingsSchema.h"

namespace sv {

OptionRecord<bool>& BoolOption(Setting setting);
OptionRecord<int32_t>& IntegerOption(Setting setting);

}  // namespace sv

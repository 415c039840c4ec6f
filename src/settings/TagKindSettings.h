#pragma once
// The tag editor's row colour of each tag kind: the setting in section
// "TagEdit" that the schema makes from the kind's row.
#include "formats/dispatch/TagKindRows.h"
#include "settings/SettingsSchema.h"

namespace sv {

Setting ColorSettingOf(const TagKindRow& kind);

}  // namespace sv

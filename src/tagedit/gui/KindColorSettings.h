#pragma once
// The settings of the tag kinds' row colours.
#include <array>

#include "settings/SettingsSchema.h"
#include "tagedit/TagKinds.h"

namespace sv {

// In `KindColorRole` order from ID3v1v2.
inline constexpr std::array<Setting, KindColorRoleCount - 1> kKindColorSettings = {
    Setting::TagEditID3v1ID3v2, Setting::TagEditID3v1,    Setting::TagEditID3v2,     Setting::TagEditWmaColor,
    Setting::TagEditOggColor,   Setting::TagEditApeColor, Setting::TagEditFlacColor, Setting::TagEditNoTags,
};

}  // namespace sv

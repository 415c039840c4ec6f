#pragma once
// The three settings each audio file type has: whether a new catalog's folder
// search takes it, whether "Add Items" does, and its highlight colour. Their
// value names and defaults are the type's row's (FileTypes).
#include "formats/dispatch/AudioFileTypes.h"
#include "settings/SettingsSchema.h"

namespace sv {

Setting NewCatalogSettingOf(AudioFileType type);
Setting AddItemsSettingOf(AudioFileType type);
Setting ColorHGSettingOf(AudioFileType type);

}  // namespace sv

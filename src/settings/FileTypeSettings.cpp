#include "settings/FileTypeSettings.h"

namespace sv {
namespace {

// Each run holds one setting per type, in type order, as the schema makes it
// from the rows.
Setting nthOfRun(Setting first, AudioFileType type) {
    return static_cast<Setting>(static_cast<int>(first) + static_cast<int>(type));
}

}  // namespace

Setting NewCatalogSettingOf(AudioFileType type) {
    return nthOfRun(Setting::NewCatalogFirstFileType, type);
}

Setting AddItemsSettingOf(AudioFileType type) {
    return nthOfRun(Setting::AddItemsFirstFileType, type);
}

Setting ColorHGSettingOf(AudioFileType type) {
    return nthOfRun(Setting::ColorHGFirstFileType, type);
}

}  // namespace sv

#include "settings/FileTypeSettings.h"

namespace sv {
namespace {

// Each run holds one setting per type, in type order; a test checks every
// type's settings against its row.
Setting nthOfRun(Setting first, AudioFileType type) {
    return static_cast<Setting>(static_cast<int>(first) + static_cast<int>(type));
}

}  // namespace

Setting NewCatalogSettingOf(AudioFileType type) {
    return nthOfRun(Setting::NewCatalogMp3, type);
}

Setting AddItemsSettingOf(AudioFileType type) {
    return nthOfRun(Setting::AddItemsMp3, type);
}

Setting ColorHGSettingOf(AudioFileType type) {
    return nthOfRun(Setting::ColorHGMp3, type);
}

}  // namespace sv

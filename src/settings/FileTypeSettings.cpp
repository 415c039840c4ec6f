#include "settings/FileTypeSettings.h"

namespace sv {
namespace {

// Each run holds one setting per type, in type order.
constexpr bool runFollowsTheTypes(Setting first, Setting last) {
    return static_cast<int>(last) - static_cast<int>(first) == AudioFileTypeCount - 1;
}
static_assert(runFollowsTheTypes(Setting::NewCatalogMp3, Setting::NewCatalogWv));
static_assert(runFollowsTheTypes(Setting::AddItemsMp3, Setting::AddItemsWv));
static_assert(runFollowsTheTypes(Setting::ColorHGMp3, Setting::ColorHGWv));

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

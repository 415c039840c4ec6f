/*
 * Finds a tag kind's colour by offset, so the schema must keep these settings adjacent and in row
 * order.
 */
#include "settings/TagKindSettings.h"

namespace sv {

Setting ColorSettingOf(const TagKindRow& kind) {
    return static_cast<Setting>(static_cast<size_t>(Setting::TagEditFirstKindColor) + TagKindIndex(kind));
}

}  // namespace sv

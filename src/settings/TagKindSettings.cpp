#include "settings/TagKindSettings.h"

#include <stdexcept>
#include <string>

namespace sv {

Setting ColorSettingOf(const TagKindRow& kind) {
    for (const SettingSpec& spec : allSettings())
        if (spec.section == "TagEdit" && spec.name == kind.colorSetting)
            return spec.id;
    throw std::logic_error("no colour setting for the tag kind " + std::string(kind.text));
}

}  // namespace sv

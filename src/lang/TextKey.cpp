#include "lang/TextKey.h"

#include "lang/Lang.h"
#include "lang/TextKeys.h"

namespace sv {

std::string Text(const TextKey& text) {
    return LangText(text.section, text.key, text.english);
}

std::string FormatText(const TextKey& text, platform::FormatArgs args) {
    return platform::formatLocalized(Text(text), text.english, args);
}

std::span<const TextKey> AllTextKeys() {
    static constexpr TextKey all[] = {
#define SV_TEXT(name, section, key, english) texts::name,
#include "lang/LoaderTexts.def"
#include "lang/RunTimeTexts.def"
#undef SV_TEXT
    };
    return all;
}

}  // namespace sv

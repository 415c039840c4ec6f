#pragma once
// The texts of the windows' tables, which the language pass writes into the
// windows; a key two places read with different defaults is there once per place.
#include "lang/TextKeys.h"

namespace sv::test {

inline constexpr TextKey kLoaderTexts[] = {
#define SV_TEXT(name, section, key, english) texts::name,
#define SV_TEXT_AT_TWO_PLACES(name, section, key, place, english, otherPlace, otherEnglish) \
    texts::name.place, texts::name.otherPlace,
#include "lang/LoaderTexts.def"
#undef SV_TEXT_AT_TWO_PLACES
#undef SV_TEXT
};

}  // namespace sv::test

#pragma once
// The texts of the windows' tables, which the language pass writes into the
// windows.
#include "lang/TextKeys.h"

namespace sv::test {

inline constexpr TextKey kLoaderTexts[] = {
#define SV_TEXT(name, section, key, english) texts::name,
#define SV_TEXT_SPLIT_FROM(name, section, key, english, sharedKey) texts::name,
#include "lang/LoaderTexts.def"
#undef SV_TEXT_SPLIT_FROM
#undef SV_TEXT
};

}  // namespace sv::test

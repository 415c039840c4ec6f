#pragma once
// The named texts of the program (the tables are the .def files beside this
// header): texts::SavingTags is the progress heading of every tag write, and so on.
#include "lang/TextKey.h"

namespace sv::texts {

#define SV_TEXT(name, section, key, english) inline constexpr TextKey name{section, key, english};
#define SV_TEXT_SPLIT_FROM(name, section, key, english, sharedKey) \
    inline constexpr TextKey name{section, key, english, sharedKey};
#include "lang/LoaderTexts.def"
#include "lang/RunTimeTexts.def"
#undef SV_TEXT_SPLIT_FROM
#undef SV_TEXT

}  // namespace sv::texts

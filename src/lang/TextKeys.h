#pragma once
// The named texts of the program (the tables are the .def files beside this
// header): texts::SavingTags is the progress heading of every tag write, and so on.
#include "lang/TextKey.h"

namespace sv::texts {

#define SV_TEXT(name, section, key, english) inline constexpr TextKey name{section, key, english};
// One name for the key; each place reads it through its member: texts::PlayerNotFound.aimp.
#define SV_TEXT_AT_TWO_PLACES(name, section, key, place, english, otherPlace, otherEnglish) \
    struct name##Places {                                                                   \
        TextKey place;                                                                      \
        TextKey otherPlace;                                                                 \
    };                                                                                      \
    inline constexpr name##Places name{{section, key, english}, {section, key, otherEnglish}};
#include "lang/LoaderTexts.def"
#include "lang/RunTimeTexts.def"
#undef SV_TEXT_AT_TWO_PLACES
#undef SV_TEXT

}  // namespace sv::texts

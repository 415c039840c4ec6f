/*
 * Picks the word for a star rating from a table of five text keys and looks it up anew at each
 * call.
 */
#include "lang/ComposedTexts.h"

#include "lang/Lang.h"
#include "lang/TextKeys.h"

#include <array>

namespace sv {

std::string RatingWord(int stars) {
    static constexpr std::array<const TextKey*, 5> words = {&texts::RatingBad, &texts::RatingPoor,
                                                            &texts::RatingGood, &texts::RatingVeryGood,
                                                            &texts::RatingAwesome};
    if (stars < 1 || stars > 5)
        return {};
    // Stars count from 1, the table from 0: 4 stars take index 3, RatingVeryGood.
    return Text(*words[static_cast<size_t>(stars - 1)]);
}

}  // namespace sv

#pragma once
// Run-time texts put together from language texts, in the current language at
// the moment of the call.
#include <string>

namespace sv {

// The rating word of 1 to 5 stars; anything else has none.
std::string RatingWord(int stars);

}  // namespace sv

#pragma once
// The languages on offer: one "<name>.lng" file per language in the
// "Languages" folder beside the executable.
#include <string>
#include <vector>

namespace sv {

inline constexpr int PreparedLanguageItems = 15;

// Language names (file names less ".lng"), sorted without regard to letter
// case so the menu has the same order on every file system. A missing or
// unreadable folder gives an empty list.
std::vector<std::string> ListLanguageNames(const std::string& languagesFolder);

}  // namespace sv

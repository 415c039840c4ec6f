#pragma once
#include <string_view>

namespace sv {

// The program's title: the application title and the caption of its message boxes.
inline constexpr std::string_view ProductTitle = "Sonvela";

}  // namespace sv

#pragma once
// What ticking or clearing one of the tag editor's two tag switches does to a
// row's kind. Only the kind changes; saving then writes the file by its kind.
#include <string>
#include <string_view>

namespace sv {

// `extension` is lower-cased with its dot.
std::string KindAfterID3v1Switch(std::string_view kind, std::string_view extension, bool on);
std::string KindAfterExtendedSwitch(std::string_view kind, std::string_view extension, bool on);

}  // namespace sv

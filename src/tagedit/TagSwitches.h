#pragma once
// What ticking or clearing one of the tag editor's two tag switches does to a
// row's kind. Only the kind changes; saving then writes the file by its kind.
#include <string_view>

#include "formats/records/FileTags.h"

namespace sv {

// `extension` is lower-cased with its dot.
TagKind KindAfterID3v1Switch(TagKind kind, std::string_view extension, bool on);
TagKind KindAfterExtendedSwitch(TagKind kind, std::string_view extension, bool on);

}  // namespace sv

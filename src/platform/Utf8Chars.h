#pragma once
// Counting and cutting UTF-8 text by characters (code points), so that a cut
// never splits a multi-byte character.
#include <cstddef>
#include <string_view>

namespace sv::platform {

// A stray continuation byte joins the character before it.
size_t utf8CharCount(std::string_view text);

// The first `maxChars` characters of `text` (all of it when shorter).
std::string_view utf8Prefix(std::string_view text, size_t maxChars);

}  // namespace sv::platform

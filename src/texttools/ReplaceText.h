#pragma once
// Replace-all on texts, used by the character-combination replacements of the
// catalog, the tag editor and the renaming windows.
#include <string>
#include <string_view>

namespace sv {

// Every occurrence of `oldText`, left to right, becomes `newText`; replaced
// text is not searched again. Without `caseSensitive`, letters match whatever
// their case. An empty `oldText` replaces nothing.
std::string ReplaceText(std::string_view text, std::string_view oldText, std::string_view newText,
                        bool caseSensitive);

}  // namespace sv

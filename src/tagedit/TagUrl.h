#pragma once
// The address the tag editor's URL label opens for the text of the URL field.
#include <optional>
#include <string>
#include <string_view>

namespace sv {

// Nothing for an empty text or the no-changes marker. A text without a scheme
// gets "www." in front unless it holds "www." somewhere, then "http://"; a
// text with a scheme is taken as it is. Only http and https addresses are
// opened: other schemes and local paths give nothing, since the text comes
// from a file's tag.
std::optional<std::string> TagUrlToOpen(std::string_view text, std::string_view noChangesMarker);

}  // namespace sv

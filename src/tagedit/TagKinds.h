#pragma once
// What each tag kind of an editor row lets the user edit, and the colour its
// row is painted with; both read from the kind's row (formats/dispatch/TagKindRows).
#include <optional>
#include <string_view>

#include "formats/dispatch/SeparateTags.h"
#include "formats/dispatch/TagKindRows.h"

namespace sv {

// The kind text of a row whose file was not there when it was read.
inline constexpr std::string_view KindNotFound = "Not Found";

bool KindAdmitsExtended(std::string_view kind);
// Every kind the editor knows how to show, "Not Found" and the empty kind included.
bool IsKnownEditorKind(std::string_view kind);

// The index in TagKindRows() of the kind whose colour the row takes ("Not
// Found" takes that of "No Tags"); none: the grid's own colour.
std::optional<size_t> KindColorIndexOf(std::string_view kind);

}  // namespace sv

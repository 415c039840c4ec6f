#pragma once
// What each tag kind of an editor row lets the user edit, and the colour its
// row is painted with; both read from the kind's row (formats/dispatch/TagKindRows).
#include <optional>
#include <string_view>

#include "formats/dispatch/SeparateTags.h"
#include "formats/dispatch/TagKindRows.h"

namespace sv {

bool KindAdmitsExtended(TagKind kind);
// Every kind the editor knows how to show, NotFound and None included.
bool IsKnownEditorKind(TagKind kind);

// The index in TagKindRows() of the kind whose colour the row takes (NotFound
// takes that of NoTags); none: the grid's own colour.
std::optional<size_t> KindColorIndexOf(TagKind kind);

}  // namespace sv

#pragma once
// What each tag kind of an editor row lets the user edit, and the colour
// option its row is painted with.
#include <string_view>

#include "formats/dispatch/SeparateTags.h"

namespace sv {

// The kind text of a row whose file was not there when it was read.
inline constexpr std::string_view KindNotFound = "Not Found";

bool KindAdmitsExtended(std::string_view kind);
// "WMA", "OGG", "APE", "FLAC": kinds whose own tag stands in for ID3v2.
bool IsFormatTagKind(std::string_view kind);
// Every kind the editor knows how to show, "Not Found" and the empty kind included.
bool IsKnownEditorKind(std::string_view kind);

// The colour options of the rows, one per group of kinds.
enum class KindColorRole {
    GridColor,  // not in the table: the grid's own colour
    ID3v1v2,
    ID3v1,
    ID3v2,
    WMA,
    OGG,
    APE,
    FLAC,
    NoTagsNotFound,
};
inline constexpr int KindColorRoleCount = 9;

KindColorRole KindColorRoleOf(std::string_view kind);

}  // namespace sv

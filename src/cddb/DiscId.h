#pragma once
// The freedb disc id of a table of contents, and the query command built on it.
#include <cstdint>
#include <optional>
#include <string>

#include "cddb/CdToc.h"

namespace sv {

// Sum of the decimal digits of n; 0 for n <= 0.
int DigitSum(int n);

// Empty for a TOC that names no disc: no tracks, more than 99, or a lead-out
// before the first track.
std::optional<uint32_t> ComputeDiscID(const TCdToc& toc);

// Eight lower-case hexadecimal digits.
std::string DiscIdText(uint32_t id);

// "cddb query <id> <tracks> <offset>... <seconds>"; empty when the TOC has no id.
std::optional<std::string> BuildQueryArguments(const TCdToc& toc);

}  // namespace sv

#pragma once
// The numbers that ID3 tags store for the free texts of the year and track
// fields of a tag record.
#include <cstdint>
#include <optional>
#include <string_view>

namespace sv {

// The ID3v1 track byte: the number before a "/" ("7/12" gives 7), 0 when that
// is no whole number from 0 to 255.
uint8_t ID3v1TrackNumber(std::string_view track);

// The year an ID3v2 year frame stores: 0 (no year) for an empty text, the
// number of a text of digits, and the leading four digits of a date such as
// "2004-05"; nullopt for a text that holds no year, which callers refuse
// rather than dropping it.
std::optional<uint32_t> ID3v2YearNumber(std::string_view year);

}  // namespace sv

#pragma once
// How the free texts of a tag record are stored in ID3 tags: the year and
// track numbers, and the lines of the multi-line texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// The ID3v1 track byte: the number before a "/" ("7/12" gives 7), 0 when that
// is no whole number from 0 to 255.
uint8_t ID3v1TrackNumber(std::string_view track);

// The year an ID3v2 year frame stores: 0 (no year) for an empty text, the
// number of a text of digits, and the leading four digits of a date such as
// "2004-05"; nullopt for a text that holds no year.
std::optional<uint32_t> ID3v2YearNumber(std::string_view year);
// The same, raising platform::FileError naming the file for a text that holds
// no year, so that a write never drops the year silently.
uint32_t ID3v2YearForFile(const std::string& fileName, const std::string& year);

// The lines of a text whose lines are joined by CR LF (a lone LF also ends a
// line); an empty text has none.
std::vector<std::string> TagTextLines(const std::string& text);

}  // namespace sv

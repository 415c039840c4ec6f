#pragma once
// A tag field may hold several values: repeated Vorbis comments or WMA
// attributes, NUL-separated APE and ID3v2.4 texts. A grid cell shows one text
// per field, so the values are joined with one separator to be shown and split
// at it again when an edited field goes to a format that stores several values.
#include <string>
#include <string_view>
#include <vector>

namespace sv {

inline constexpr std::string_view kValueSeparator = "; ";

// The values joined by kValueSeparator; no values give the empty text.
std::string JoinFieldValues(const std::vector<std::string>& values);

// Adds one more value of a field to the text shown so far; empty values add nothing.
void AppendFieldValue(std::string& shown, std::string_view value);

// The pieces of `text` between separators; the empty text gives no values.
std::vector<std::string> SplitFieldValues(std::string_view text);

// The values an edited field `field` (a TagField) is written as where a format
// stores several values of a field: the comment and the lyrics are free text,
// one value whatever they hold; every other field is split at the separator
// (empty pieces are no values).
std::vector<std::string> ValuesToWrite(int field, std::string_view text);

}  // namespace sv

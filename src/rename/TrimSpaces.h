#pragma once
// The one trimming rule of the text tools: blanks and control characters at
// the ends, and runs of blanks between words.
#include <string>
#include <string_view>

namespace sv {

enum class TrimFrom { Beginning = 0, End = 1, Both = 2 };

struct TrimSpacesOptions {
    bool betweenWords = true;
    TrimFrom from = TrimFrom::Both;
};

// The options the Trim spaces dialog leaves behind (its defaults until it has
// been used); every automatic trim of the program follows them.
inline TrimSpacesOptions CurrentTrimSpacesOptions;

// Characters of code 32 or less go from the chosen ends; then, with
// `betweenWords`, every run of two or more blanks becomes one blank.
std::string TrimSpaces(std::string_view text, const TrimSpacesOptions& options = CurrentTrimSpacesOptions);

}  // namespace sv

#pragma once
// Run-time texts put together from a language text and the program's own
// pieces, in the current language at the moment of the call.
#include <string>
#include <string_view>

namespace sv {

// The AIMP question: the Winamp question of the language file with every
// "Winamp" (exactly that case) made "AIMP"; without a translation, its own default.
std::string AimpNotFoundQuestion();

// The application title and the tray hint while a new catalog is scanned.
std::string ScanProgressTitle(int percent);
std::string ScanProgressTrayHint(int percent);

// "text [n]" and "text [i/n]", as the tag editor's lyrics and picture labels show them.
std::string CountedCaption(std::string_view text, long long count);
std::string PositionCaption(std::string_view text, long long position, long long count);

// The rating word of 1 to 5 stars; anything else has none.
std::string RatingWord(int stars);
// A group value of the rating column: "[3] Good"; an empty or "0" rating is "No Rating".
std::string RatingGroupValue(std::string_view stored);
// The hint of a rating cell: "Rating: [3] Good", chosen by the first of the digits
// 1 to 5 found in the cell; empty when the cell holds none of them.
std::string RatingHint(std::string_view cell);

// The tag editor's tab item after its check box changed caption: the caption up
// to and including its first blank, then "Tags Tab" in the current language.
std::string TagsTabCaption(std::string_view checkBoxCaption);

}  // namespace sv

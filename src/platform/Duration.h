#pragma once
// Play times as the program shows them: "m:ss" with minutes not wrapped at 60
// ("75:03"), and "h:mm:ss" for totals.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sv::platform {

// A stored duration: "m:ss", or "h:mm:ss", each part plain digits with blanks
// allowed around it. Nothing for any other text (a lone number, a sign, a
// letter, an empty text) and for a total above INT32_MAX seconds.
std::optional<int64_t> readDuration(std::string_view text);

// A typed time, read as scanf reads "%d:%d[:%d]": blanks before each number, a
// sign on each, reading stops at the first part that is not a number. Three
// parts are hours, minutes and seconds; two are minutes and seconds; a lone
// number is minutes; no number at all is 0.
int64_t readLenientDuration(std::string_view text);

// "m:ss"; a negative count shows as "0:00".
std::string durationText(int64_t seconds);
// "h:mm:ss", hours not padded; a negative count shows as "0:00:00".
std::string hoursDurationText(int64_t seconds);

}  // namespace sv::platform

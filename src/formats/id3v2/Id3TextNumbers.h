#pragma once
// Numbers inside the texts of date, time and position frames.
#include <charconv>
#include <string_view>

namespace sv {

// The text as a whole as an integer (an optional "+" or "-" and digits), or
// `fallback` when it is none.
inline int ID3_StrToIntDef(std::string_view text, int fallback) {
    if (text.size() > 1 && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace sv

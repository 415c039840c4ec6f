#pragma once
// Case-blind comparisons of the ID3 look-up tables (ASCII letters; other bytes
// compare as they are). constexpr, so that the tables are sorted at compile time.
#include <string_view>

namespace sv::id3 {

constexpr char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// <0, 0 or >0 as a sorts before, with or after b.
constexpr int compareText(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(foldAscii(a[i]));
        const auto y = static_cast<unsigned char>(foldAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

constexpr bool sameText(std::string_view a, std::string_view b) {
    return compareText(a, b) == 0;
}

constexpr bool startsWithText(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && sameText(text.substr(0, prefix.size()), prefix);
}

}  // namespace sv::id3

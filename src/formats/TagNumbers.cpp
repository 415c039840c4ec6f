/*
 * Turns free tag texts into numbers through wholeNumber, which takes a text only if it is all
 * digits and fits 32 bits. The public functions differ in their fallback: the track gives 0, the
 * year nullopt.
 */
#include "formats/TagNumbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace sv {
namespace {

constexpr size_t kYearDigits = 4;

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::optional<uint32_t> wholeNumber(std::string_view text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

uint8_t ID3v1TrackNumber(std::string_view track) {
    // Without a "/" find gives npos, and the whole text is taken.
    const std::optional<uint32_t> number = wholeNumber(track.substr(0, track.find('/')));
    return number && *number <= UINT8_MAX ? static_cast<uint8_t>(*number) : 0;
}

std::optional<uint32_t> ID3v2YearNumber(std::string_view year) {
    if (year.empty())
        return 0;
    if (const std::optional<uint32_t> number = wholeNumber(year))
        return number;
    // Also reached by digit texts too long for 32 bits: "20040501123000" gives 2004.
    if (year.size() >= kYearDigits && std::all_of(year.begin(), year.begin() + kYearDigits, isDigit))
        return wholeNumber(year.substr(0, kYearDigits));
    return std::nullopt;
}

}  // namespace sv

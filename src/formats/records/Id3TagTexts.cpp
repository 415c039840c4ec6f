/*
 * Turns the free texts of a tag record into the numbers and lines that ID3 tags take; track and
 * year both rest on one strict parse that accepts a text only when it is an unsigned number from
 * end to end.
 */
#include "formats/records/Id3TagTexts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "platform/FileError.h"

namespace sv {
namespace {

constexpr size_t kYearDigits = 4;

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "12a" stops the parse before the end, and "-5" or " 7" fails at its first character, so none of
// them counts as a number.
std::optional<uint32_t> wholeNumber(std::string_view text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

uint8_t ID3v1TrackNumber(std::string_view track) {
    const std::optional<uint32_t> number = wholeNumber(track.substr(0, track.find('/')));
    return number && *number <= UINT8_MAX ? static_cast<uint8_t>(*number) : 0;
}

std::optional<uint32_t> ID3v2YearNumber(std::string_view year) {
    if (year.empty())
        return 0;
    // Goes before the four-digit case, so "20045" stays 20045, while "2004-05" fails here and
    // gives 2004 below.
    if (const std::optional<uint32_t> number = wholeNumber(year))
        return number;
    if (year.size() >= kYearDigits && std::all_of(year.begin(), year.begin() + kYearDigits, isDigit))
        return wholeNumber(year.substr(0, kYearDigits));
    return std::nullopt;
}

uint32_t ID3v2YearForFile(const std::string& fileName, const std::string& year) {
    const std::optional<uint32_t> number = ID3v2YearNumber(year);
    if (!number)
        throw platform::FileError(fileName, "the year \"" + year + "\" holds no year number");
    return *number;
}

std::vector<std::string> TagTextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // getline empties the string before filling it, so the moved-from line can be used again.
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace sv

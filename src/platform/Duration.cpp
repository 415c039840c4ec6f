/*
 * Converts between play times as text and counts of seconds. Two readers differ in strictness: one
 * refuses anything malformed, the other takes what it can from typed text; the two writers turn
 * negative counts into zero.
 */
#include "platform/Duration.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <vector>

namespace sv::platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string TwoDigits(int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::optional<int64_t> readDuration(std::string_view text) {
    int64_t total = 0;
    int parts = 0;
    while (true) {
        const size_t colon = text.find(':');
        std::string_view part = text.substr(0, colon);
        while (!part.empty() && IsBlank(part.front())) part.remove_prefix(1);
        while (!part.empty() && IsBlank(part.back())) part.remove_suffix(1);
        int64_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars would accept a minus sign, so the first character must be a digit. Text left
        // over after the number, as in "3x", is refused too.
        if (part.empty() || !std::isdigit(static_cast<unsigned char>(part.front())) || error != std::errc() ||
            end != part.data() + part.size() || value > INT32_MAX)
            return std::nullopt;
        // Each further part moves the earlier ones up by a factor of 60: "1:02:03" goes 1, 62,
        // 3723. Bounding value and total on every round keeps this far from overflow.
        total = total * 60 + value;
        if (++parts > 3 || total > INT32_MAX)
            return std::nullopt;
        if (colon == std::string_view::npos)
            break;
        text.remove_prefix(colon + 1);
    }
    if (parts < 2)
        return std::nullopt;
    return total;
}

int64_t readLenientDuration(std::string_view text) {
    std::vector<int64_t> fields;
    size_t at = 0;
    while (fields.size() < 3) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        bool negative = false;
        // A sign applies to its own part alone, so "-1:30" is -60 + 30 = -30 seconds.
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            negative = text[at++] == '-';
        if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
            break;
        int64_t value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            // Once the value reaches INT32_MAX further digits are skipped but still consumed, so
            // the colon after them is found.
            if (value < INT32_MAX)
                value = value * 10 + (text[at] - '0');
            ++at;
        }
        fields.push_back(negative ? -value : value);
        if (at >= text.size() || text[at] != ':')
            break;
        ++at;
    }
    int64_t total = 0;
    for (const int64_t field : fields) total = total * 60 + field;
    // A lone number is minutes: "5" gives 300, and so does "5:", where no second number follows.
    return fields.size() == 1 ? total * 60 : total;
}

std::string durationText(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

std::string hoursDurationText(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    return std::to_string(seconds / 3600) + ":" + TwoDigits(seconds % 3600 / 60) + ":" +
           TwoDigits(seconds % 60);
}

}  // namespace sv::platform

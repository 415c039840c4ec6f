/*
 * Fills the placeholders of a pattern from a list of typed arguments, or gives nothing when one of
 * them does not fit. formatText copies the plain text and hands what follows each '%' to
 * readPlaceholder, which moves the shared position past it. The parsed result then goes through
 * convert, which checks the argument's kind, and appendAligned, which pads it to the width.
 * formatLocalized runs up to two patterns through the same path. No state is kept between calls.
 */
#include "platform/TextFormat.h"

#include "platform/Utf8Chars.h"

#include <algorithm>
#include <charconv>

namespace sv::platform {
namespace {

// Width and precision beyond this are taken as a broken text rather than
// honoured: a language file must not make us allocate without bound.
constexpr size_t MaxFieldSize = 4096;
constexpr int DefaultFloatDecimals = 2;

// An empty argIndex means the next argument in turn. An empty precision is not the same as 0: "%f"
// gives two decimals, "%.0f" none.
struct Placeholder {
    std::optional<size_t> argIndex;
    bool leftAlign = false;
    size_t width = 0;
    std::optional<size_t> precision;
    char type = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a run of digits, saturating just above MaxFieldSize.
std::optional<size_t> readNumber(std::string_view pattern, size_t& pos) {
    if (pos >= pattern.size() || !isDigit(pattern[pos]))
        return std::nullopt;
    size_t value = 0;
    // Digits are consumed even after the value is pinned at 4097, so the caller goes on after the
    // whole number and can then refuse it as too large.
    for (; pos < pattern.size() && isDigit(pattern[pos]); ++pos)
        value = std::min(value * 10 + static_cast<size_t>(pattern[pos] - '0'), MaxFieldSize + 1);
    return value;
}

// Parses what follows a '%' (not "%%"): [index ":"] ["-"] [width] ["." precision] type.
std::optional<Placeholder> readPlaceholder(std::string_view pattern, size_t& pos) {
    Placeholder result;
    // A leading number may be an index or a width, and only the ':' tells. In "%8s" the 8 stays as
    // the width; in "%1:8s" the 1 becomes the index and the 8 is read afterwards.
    std::optional<size_t> number = readNumber(pattern, pos);
    if (number && pos < pattern.size() && pattern[pos] == ':') {
        result.argIndex = number;
        ++pos;
        number.reset();
    }
    if (!number) {
        if (pos < pattern.size() && pattern[pos] == '-') {
            result.leftAlign = true;
            ++pos;
        }
        number = readNumber(pattern, pos);
    }
    result.width = number.value_or(0);
    if (pos < pattern.size() && pattern[pos] == '.') {
        ++pos;
        result.precision = readNumber(pattern, pos);
        // A point needs digits after it: "%.f" is refused, not read as precision 0.
        if (!result.precision)
            return std::nullopt;
    }
    // The first test catches a pattern that ends before its type letter, such as "50%".
    if (pos >= pattern.size() || result.width > MaxFieldSize || result.precision.value_or(0) > MaxFieldSize)
        return std::nullopt;
    result.type = static_cast<char>(pattern[pos] | 0x20);  // types are case-insensitive
    ++pos;
    return result;
}

std::string unsignedDigits(std::uint64_t value, int base, size_t minDigits) {
    // Room enough for 64 bits in the bases used here: 20 digits in decimal, 16 in hexadecimal.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, base).ptr;
    std::string digits(buffer, end);
    std::transform(digits.begin(), digits.end(), digits.begin(),
                   [](char c) { return c >= 'a' ? c - 32 : c; });
    // Precision is a least number of digits, filled with zeros: 5 with "%.2d" becomes "05", while
    // 123 stays whole.
    if (digits.size() < minDigits)
        digits.insert(0, minDigits - digits.size(), '0');
    return digits;
}

std::string fixedDecimals(double value, size_t decimals, const std::string& decimalSeparator) {
    // Largest fixed text: sign, 309 integer digits, point, decimals.
    std::string text(decimals + 320, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed,
                                      static_cast<int>(decimals));
    text.resize(static_cast<size_t>(result.ptr - text.data()));
    // There is no point to replace when decimals is 0 or the value is infinite or not a number.
    if (const size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

// The text of one placeholder before alignment, or nothing when the argument
// is of another kind or the type is unknown.
std::optional<std::string> convert(const Placeholder& placeholder, const FormatArg& arg,
                                   const FormatSettings& settings) {
    const size_t minDigits = placeholder.precision.value_or(0);
    switch (placeholder.type) {
        case 'd':
            if (const auto* value = arg.integer()) {
                const bool negative = *value < 0;
                // Negated as unsigned because the lowest 64-bit value has no positive counterpart
                // in the signed type; here it gives 9223372036854775808.
                const auto magnitude =
                    negative ? 0 - static_cast<std::uint64_t>(*value) : static_cast<std::uint64_t>(*value);
                // The sign is kept apart from the digits, so it does not count towards minDigits:
                // -5 with "%.2d" gives "-05".
                std::string text(negative ? "-" : "");
                text += unsignedDigits(magnitude, 10, minDigits);
                return text;
            }
            return std::nullopt;
        case 'u':
        case 'x':
            // A negative number shows its 64-bit two's complement: -1 with "%x" gives sixteen F's.
            if (const auto* value = arg.integer())
                return unsignedDigits(static_cast<std::uint64_t>(*value), placeholder.type == 'u' ? 10 : 16,
                                      minDigits);
            return std::nullopt;
        case 'f':
            if (const auto* value = arg.floating())
                return fixedDecimals(*value, placeholder.precision.value_or(DefaultFloatDecimals),
                                     settings.decimalSeparator);
            return std::nullopt;
        case 's':
            if (const auto* value = arg.text())
                return std::string(placeholder.precision ? utf8Prefix(*value, *placeholder.precision)
                                                         : std::string_view(*value));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void appendAligned(std::string& out, const std::string& text, const Placeholder& placeholder) {
    const size_t length = utf8CharCount(text);
    // A text longer than the width is kept whole; the test also keeps the unsigned subtraction
    // from wrapping.
    const size_t padding = placeholder.width > length ? placeholder.width - length : 0;
    if (!placeholder.leftAlign)
        out.append(padding, ' ');
    out += text;
    if (placeholder.leftAlign)
        out.append(padding, ' ');
}

}  // namespace

std::optional<std::string> formatText(std::string_view pattern, FormatArgs args,
                                      const FormatSettings& settings) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t nextArg = 0;
    size_t pos = 0;
    while (pos < pattern.size()) {
        const size_t percent = pattern.find('%', pos);
        // Without another '%', percent is npos and the count exceeds what is left; substr cuts it
        // to the rest, so the tail is copied before the loop ends.
        out.append(pattern.substr(pos, percent - pos));
        if (percent == std::string_view::npos)
            break;
        pos = percent + 1;
        if (pos < pattern.size() && pattern[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        const auto placeholder = readPlaceholder(pattern, pos);
        if (!placeholder)
            return std::nullopt;
        const size_t argIndex = placeholder->argIndex.value_or(nextArg);
        if (argIndex >= args.size())
            return std::nullopt;
        // An explicit index, counted from 0, also moves the sequence: "%1:s %s" takes args[1] and
        // then args[2].
        nextArg = argIndex + 1;
        const auto text = convert(*placeholder, args[argIndex], settings);
        if (!text)
            return std::nullopt;
        appendAligned(out, *text, *placeholder);
    }
    return out;
}

std::string formatLocalized(std::string_view translated, std::string_view englishDefault, FormatArgs args,
                            const FormatSettings& settings) {
    if (auto text = formatText(translated, args, settings))
        return std::move(*text);
    if (auto text = formatText(englishDefault, args, settings))
        return std::move(*text);
    return std::string(englishDefault);
}

}  // namespace sv::platform

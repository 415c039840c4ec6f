#pragma once
// Format strings in the style the language texts use: "%s", "%d", "%u", "%x",
// "%f" (two decimals unless a precision is given), "%%", an argument index
// ("%1:s"), left alignment ("%-8s"), width and precision ("%2.2d", "%.1f").
//
// Format strings come from user-editable language files, so a text whose
// placeholders do not fit its arguments (wrong kind, too few arguments, an
// unknown or unfinished placeholder) is reported instead of formatted; nothing
// is read beyond the arguments given.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace sv::platform {

// One argument: a text, an integer (held as 64-bit signed) or a floating-point
// number.
class FormatArg {
  public:
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    FormatArg(const std::string& text) : value_(text) {}
    FormatArg(const char* text) : value_(std::string(text)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T number)
        : value_(static_cast<std::int64_t>(number)) {}
    template <std::floating_point T>
    FormatArg(T number) : value_(static_cast<double>(number)) {}

    const std::string* text() const { return std::get_if<std::string>(&value_); }
    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&value_); }
    const double* floating() const { return std::get_if<double>(&value_); }

  private:
    std::variant<std::string, std::int64_t, double> value_;
};

using FormatArgs = std::span<const FormatArg>;

// The locale's decimal separator for "%f"; the caller passes the user's.
struct FormatSettings {
    std::string decimalSeparator = ".";
};

// The filled-in text, or nothing when `pattern` does not fit `args`. Arguments
// beyond the last placeholder are ignored.
std::optional<std::string> formatText(std::string_view pattern, FormatArgs args,
                                      const FormatSettings& settings = {});
inline std::optional<std::string> formatText(std::string_view pattern, std::initializer_list<FormatArg> args,
                                             const FormatSettings& settings = {}) {
    return formatText(pattern, FormatArgs(args.begin(), args.size()), settings);
}

// For a translated text: formats `translated`, and when it does not fit the
// arguments, the program's own `englishDefault` instead. Should even that not
// fit, the default is returned unformatted rather than failing.
std::string formatLocalized(std::string_view translated, std::string_view englishDefault, FormatArgs args,
                            const FormatSettings& settings = {});
inline std::string formatLocalized(std::string_view translated, std::string_view englishDefault,
                                   std::initializer_list<FormatArg> args,
                                   const FormatSettings& settings = {}) {
    return formatLocalized(translated, englishDefault, FormatArgs(args.begin(), args.size()), settings);
}

}  // namespace sv::platform

/*
 * Checks the formatting of printf-like patterns with typed arguments. Two tables run through
 * formatText: one of patterns that give a text, one of patterns that must give nullopt because a
 * placeholder is malformed or does not fit its argument. formatLocalized builds on that
 * distinction: when the translated pattern does not fit, the English one is tried, and when that
 * fails too, it is returned as it stands.
 */
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using namespace sv::platform;

namespace {

struct FormatCase {
    const char* pattern;
    std::vector<FormatArg> args;
    // nullopt means the pattern is refused; an empty string is a successful result, as for the
    // empty pattern.
    std::optional<std::string> expected;
};

TEST(Format, FillsPlaceholders) {
    // An index counts from 0, and a plain placeholder goes on after the last one used: "%1:s %0:s
    // %s" takes b, a and then b again. Precision pads integers with zeros, so 5 under "%2.2d"
    // gives "05". Widths count characters and not bytes: "äb" is three bytes in UTF-8 but gets
    // four spaces to fill six.
    const FormatCase cases[] = {
        {"File '%s' Not Found", {"/m/a.mp3"}, "File '/m/a.mp3' Not Found"},
        {"%d of %d Items selected", {3, 120}, "3 of 120 Items selected"},
        {"1 item selected (%f MB selected, %s length, %d kbps)",
         {3.14159, "4:05", 192},
         "1 item selected (3.14 MB selected, 4:05 length, 192 kbps)"},
        {"%.1f|%.0f|%.3f", {2.26, 2.6, -1.0}, "2.3|3|-1.000"},
        {"100%% done", {}, "100% done"},
        {"%0:s: %1:s", {"Error", "disk full"}, "Error: disk full"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%d:%2.2d", {4, 5}, "4:05"},
        {"%.4d-%.2d", {2024, 3}, "2024-03"},
        {"%.2d|%5d|%-5d|", {-7, 42, 42}, "-07|   42|42   |"},
        {"%8.8x|%X|%u", {0x2a0b, 255, std::int64_t{-1}}, "00002A0B|FF|18446744073709551615"},
        {"%d", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"[%-6s][%6s][%.2s]", {"äb", "äb", "äöü"}, "[äb    ][    äb][äö]"},
        {"%S and %D", {"x", 1}, "x and 1"},
        {"unused %d", {1, "extra"}, "unused 1"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        // Names the pattern in a failure message, as every row goes through the same assertion.
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatText(c.pattern, c.args), c.expected);
    }
}

TEST(Format, ReportsPlaceholdersThatDoNotFitTheirArguments) {
    // No conversion is made between argument types: even the integer 3 is refused for "%f", where
    // a float is wanted.
    const FormatCase cases[] = {
        {"%d items", {"three"}, std::nullopt},          // text for a number
        {"%s items", {3}, std::nullopt},                // number for a text
        {"%f MB", {3}, std::nullopt},                   // integer for a float
        {"%d of %d", {3}, std::nullopt},                // too few arguments
        {"%2:s", {"a", "b"}, std::nullopt},             // index beyond the arguments
        {"100%", {}, std::nullopt},                     // stray percent at the end
        {"% Scan complete", {}, std::nullopt},          // unknown type ' '
        {"%q", {1}, std::nullopt},                      // unknown type
        {"%5", {1}, std::nullopt},                      // unfinished placeholder
        {"%.d", {1}, std::nullopt},                     // precision without digits
        {"%99999999999999999999d", {1}, std::nullopt},  // absurd width
        {"%.100000f", {1.0}, std::nullopt},             // absurd precision
        {"%*d", {5, 1}, std::nullopt},                  // width from an argument is not offered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatText(c.pattern, c.args), c.expected);
    }
}

TEST(Format, UsesTheGivenDecimalSeparatorAndKeepsLargeValuesWhole) {
    // Without a precision "%f" writes two decimals, hence the added zero.
    EXPECT_EQ(formatText("%f", {1234.5}, {","}), "1234,50");
    // 1e300 has 301 digits before the decimal separator, so a fixed-size buffer of a few dozen
    // characters would not do.
    EXPECT_EQ(formatText("%.0f", {1e300})->size(), 301u);
    // One digit, the separator and 4096 decimals make 4098 characters.
    EXPECT_EQ(formatText("%.4096f", {1.0})->size(), 4098u);
}

TEST(Format, LocalizedTextFallsBackToTheEnglishDefault) {
    const char* english = "%d items selected";
    EXPECT_EQ(formatLocalized("%d Titel markiert", english, {5}), "5 Titel markiert");
    // The translation wants a text where the argument is a number; in the next line it wants two
    // arguments where there is one.
    EXPECT_EQ(formatLocalized("%s Titel markiert", english, {5}), "5 items selected");
    EXPECT_EQ(formatLocalized("%d von %d", english, {5}), "5 items selected");
    // A default that itself does not fit still gives a text, unformatted.
    EXPECT_EQ(formatLocalized("%s", english, {}), english);
}

}  // namespace

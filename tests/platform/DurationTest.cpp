/*
 * Checks how times are read and written as text. Each input goes through two readers: the strict
 * one gives no value for a text it does not accept, while the lenient one gives a number for every
 * case in the table. The writers are then checked alone and read back through the strict reader.
 */
#include "platform/Duration.h"

#include <gtest/gtest.h>

#include <optional>

namespace sv::platform {
namespace {

// Each text through the reader of stored durations (catalog and playlist
// cells) and through the lenient reader of typed times.
TEST(Duration, StrictAndLenientReaders) {
    // The lenient reader adds up signed parts: "-1:30" is -60 + 30 = -30. It ignores a fourth
    // part, so "1:2:3:4" is 3723. The strict reader's largest value here is 35791394 * 60 + 7 =
    // 2147483647.
    const struct {
        const char* text;
        std::optional<int64_t> stored;
        int64_t typed;
    } cases[] = {
        {"3:05", 185, 185},
        {"75:03", 4503, 4503},
        {"3:75", 255, 255},
        {"1:02:03", 3723, 3723},
        {"0:00:59", 59, 59},
        {"5", std::nullopt, 300},
        {"0", std::nullopt, 0},
        {" 3:05", 185, 185},
        {" 3: 07 ", 187, 187},
        {"", std::nullopt, 0},
        {"   ", std::nullopt, 0},
        {"3:", std::nullopt, 180},
        {":05", std::nullopt, 0},
        {"3:xx", std::nullopt, 180},
        {"3:05abc", std::nullopt, 185},
        {"1:2:3:4", std::nullopt, 3723},
        {"-1:30", std::nullopt, -30},
        {"1:-30", std::nullopt, 30},
        {"+3:05", std::nullopt, 185},
        {"35791394:07", 2147483647, 2147483647},
        {"35791394:08", std::nullopt, 2147483648},
        {"99999999999999999999:00", std::nullopt, 599999999940},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readDuration(c.text), c.stored) << '"' << c.text << '"';
        EXPECT_EQ(readLenientDuration(c.text), c.typed) << '"' << c.text << '"';
    }
}

TEST(Duration, TextsDoNotWrapTheLeadingUnit) {
    EXPECT_EQ(durationText(187), "3:07");
    EXPECT_EQ(durationText(4503), "75:03");
    EXPECT_EQ(durationText(0), "0:00");
    // Negative durations are written as zero, without a sign.
    EXPECT_EQ(durationText(-5), "0:00");
    EXPECT_EQ(hoursDurationText(36000 + 61), "10:01:01");
    EXPECT_EQ(hoursDurationText(59), "0:00:59");
    EXPECT_EQ(hoursDurationText(-1), "0:00:00");
    EXPECT_EQ(readDuration(durationText(4503)), 4503);
    EXPECT_EQ(readDuration(hoursDurationText(3725)), 3725);
}

}  // namespace
}  // namespace sv::platform

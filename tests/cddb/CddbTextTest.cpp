/*
 * Runs four text helpers over tables of inputs and expected results, one loop per test. Each check
 * streams its input, so a failure names the row.
 */
#include "cddb/CddbText.h"

#include <gtest/gtest.h>

using namespace sv;

// The last at sign splits, so "a@b@c" gives "a@b c"; without one the result is empty.
TEST(CddbText, SplitEmailUser) {
    const struct {
        const char* email;
        const char* user;
    } cases[] = {{"user@host", "user host"}, {"a@b@c", "a@b c"}, {"nobody", ""}, {"", ""}, {"@", " "}};
    for (const auto& c : cases) EXPECT_EQ(SplitEmailUser(c.email), c.user) << c.email;
}

// Control bytes go like blanks, a NUL too, hence the explicit length of 3. Bytes above 0x7F stay,
// which a signed char comparison would break.
TEST(CddbText, TrimBlanks) {
    const struct {
        std::string_view text;
        std::string_view trimmed;
    } cases[] = {{"", ""},
                 {" \t\r\n", ""},
                 {"  rock 1301de03 A / B\r", "rock 1301de03 A / B"},
                 {"a b", "a b"},
                 {std::string_view("\0x\x1F", 3), "x"},
                 {"\xC3\xA9 ", "\xC3\xA9"}};
    for (const auto& c : cases) EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << c.text;
}

// Dots and tildes are escaped too.
TEST(CddbText, EncodeUrlValue) {
    const struct {
        const char* value;
        const char* encoded;
    } cases[] = {
        {"user host", "user+host"},
        {"0.001", "0%2E001"},
        {"a@b", "a%40b"},
        {"Caf\xE9", "Caf%E9"},
        {"cddb query 1301de03 3 150", "cddb+query+1301de03+3+150"},
        {"~/&=+%", "%7E%2F%26%3D%2B%25"},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeUrlValue(c.value), c.encoded) << c.value;
}

// CR LF is one break, LF CR two; a final break opens no further line.
TEST(CddbText, StreamToLines) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* body;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"200 rock 1301de03 A / B", {"200 rock 1301de03 A / B"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n\r\nb\n\nc\r\rd\n\r", {"a", "", "b", "", "c", "", "d", ""}},
        {"\n", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(StreamToLines(c.body), c.lines) << c.body;
}

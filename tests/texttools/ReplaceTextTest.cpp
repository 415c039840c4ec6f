/*
 * Runs ReplaceText over a table of text, search text, replacement and case flag; the results show
 * matches taken left to right and inserted text not searched again, as "aaa" with "aa" to "a"
 * gives "aa", not "a".
 */
#include "texttools/ReplaceText.h"

#include <gtest/gtest.h>

using sv::ReplaceText;

TEST(ReplaceText, EveryOccurrenceLeftToRightWithoutRescanning) {
    const struct {
        const char* text;
        const char* oldText;
        const char* newText;
        bool caseSensitive;
        const char* result;
    } cases[] = {
        {"aAbA", "a", "x", false, "xxbx"},
        {"aAbA", "a", "x", true, "xAbA"},
        {"aaa", "aa", "a", true, "aa"},
        {"ab", "a", "aa", false, "aab"},
        {"ÄÖ ä", "ä", "a", false, "aÖ a"},
        {"Björk - BJÖRK", "björk", "B.", false, "B. - B."},
        {"text", "", "x", false, "text"},
        {"", "a", "x", false, ""},
        {"feat. X", "FEAT.", "ft.", true, "feat. X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceText(c.text, c.oldText, c.newText, c.caseSensitive), c.result) << c.text;
}

/*
 * Checks which blanks TrimSpaces drops at the ends of a text and between its words.
 */
#include <gtest/gtest.h>

#include "rename/TrimSpaces.h"

using namespace sv;

TEST(TrimSpaces, EndsAndRunsByTheOptions) {
    struct Case {
        TrimFrom from;
        bool betweenWords;
        const char* text;
        const char* trimmed;
    };
    // With betweenWords a run of spaces at the untrimmed end shrinks to one; the tabs between
    // words stay.
    const Case cases[] = {
        {TrimFrom::Both, true, " \t a   b  \r\n", "a b"},
        {TrimFrom::Both, false, "  a   b  ", "a   b"},
        {TrimFrom::Beginning, true, "  a  b   ", "a b "},
        {TrimFrom::End, true, "  a\t\tb  ", " a\t\tb"},
        {TrimFrom::Both, true, "   ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimSpaces(c.text, {c.betweenWords, c.from}), c.trimmed) << c.text;
}

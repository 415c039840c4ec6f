/*
 * Checks the conversions between UTF-8, UTF-16 and Latin-1 and the decoding of legacy text.
 * Malformed input never fails a conversion here but yields replacement characters. Legacy bytes
 * are kept if they are valid UTF-8 and otherwise read as Windows-1252.
 */
#include "platform/Encoding.h"

#include <gtest/gtest.h>

using namespace sv::platform;

TEST(Encoding, Utf16RoundTripsEveryPlane) {
    for (const std::string text : {"", "plain", "Caf\xC3\xA9", "\xE2\x82\xAC 5", "\xF0\x9F\x8E\xB5 music"})
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x8E\xB5").size(), 2u) << "a surrogate pair";
}

TEST(Encoding, MalformedInputBecomesReplacementCharacters) {
    // The literal is split because "b" would otherwise be read as another digit of the hex escape.
    EXPECT_EQ(utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD") << "overlong form";
    EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD") << "encoded surrogate";
    EXPECT_EQ(utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy") << "unpaired surrogate";
}

TEST(Encoding, ValidUtf8Detection) {
    // A replacement character that is properly encoded in the text is valid and no sign of damage.
    EXPECT_TRUE(isValidUtf8("Caf\xC3\xA9 \xEF\xBF\xBD"));
    EXPECT_FALSE(isValidUtf8("Caf\xE9"));
    EXPECT_FALSE(isValidUtf8("\xE2\x82"));
}

TEST(Encoding, Latin1BothWays) {
    EXPECT_EQ(latin1ToUtf8("Caf\xE9"), "Caf\xC3\xA9");
    EXPECT_TRUE(fitsLatin1("Caf\xC3\xA9"));
    EXPECT_FALSE(fitsLatin1("\xE2\x82\xAC"));
    // The euro sign has no place in Latin-1 and becomes "?".
    EXPECT_EQ(utf8ToLatin1("Caf\xC3\xA9 \xE2\x82\xAC"), "Caf\xE9 ?");
}

TEST(Encoding, LegacyTextIsUtf8OrWindows1252) {
    struct Case {
        std::string bytes, expected;
    } cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBF"
         "bom",
         "bom"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"Caf\xE9", "Caf\xC3\xA9"},
        {"\x80 \x93quoted\x94", "\xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D"},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeLegacyText(c.bytes), c.expected) << c.bytes;
}

TEST(Encoding, LegacyTextViewCopiesOnlyWhatItDecodes) {
    std::string scratch;
    const std::string utf8 = "Caf\xC3\xA9";
    // Equal addresses show that valid UTF-8 is returned in place, without passing through the
    // scratch string.
    EXPECT_EQ(legacyTextView(utf8, scratch).data(), utf8.data());
    EXPECT_EQ(legacyTextView("Caf\xE9 \x96", scratch), "Caf\xC3\xA9 \xE2\x80\x93");
    EXPECT_EQ(legacyTextView("", scratch), "");
}

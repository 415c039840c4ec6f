/*
 * Checks that text is compared, folded and sorted without regard to letter case, in ASCII and in
 * accented UTF-8 letters. The first two tests give fixed texts to the folding, comparing and key
 * functions. The last ranks over thirty thousand texts in one call, then builds each text's sort
 * key, sorts by those keys and counts up the ranks itself. The keys are thus the reference, and
 * the ranks must agree with them exactly, ties included.
 */
#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using namespace sv::platform;

TEST(TextCase, CaseVariantsFoldAlikeAndOrderTogether) {
    EXPECT_TRUE(sameTextIgnoreCase("Éclair", "éCLAIR"));
    EXPECT_FALSE(sameTextIgnoreCase("Rock", "Rocks"));
    EXPECT_EQ(upperCase("café ärger"), "CAFÉ ÄRGER");
    EXPECT_EQ(foldCaseKey("Rock BAND"), "rock band");
    EXPECT_EQ(foldCaseKey("ÉCLAIR au Café"), "éclair au café");
    EXPECT_EQ(compareTextIgnoreCase("abc", "ABC") == 0, true);
    EXPECT_LT(compareTextIgnoreCase("apple", "Banana"), 0);
    EXPECT_GT(compareTextIgnoreCase("banana", "Apple"), 0);
    // Folded, "zebra" is a beginning of "zebras", and the shorter text sorts first although its
    // capital is in the other one's place.
    EXPECT_LT(caselessSortKey("Zebra").compare(caselessSortKey("zebras")), 0);
    EXPECT_EQ(caselessSortKey("/Music/Rock BAND/[01] Z.MP3"), caselessSortKey("/music/rock band/[01] z.mp3"));
    EXPECT_EQ(caselessSortKey("/Music/ÉCLAIR/A.mp3"), caselessSortKey("/music/éclair/a.mp3"));
    // '@' (0x40) and '`' (0x60) lie 0x20 apart, as 'A' and 'a' do, so folding by that bit alone
    // would merge two different paths.
    EXPECT_NE(caselessSortKey("/Music/A@.mp3"), caselessSortKey("/Music/A`.mp3"));
}

TEST(TextCase, AsciiLowerCaseLowersOnlyAToZ) {
    const struct {
        std::string_view text;
        // "@[`{" holds the characters just outside A to Z and a to z; of "ÉCLAIR" the non-ASCII É
        // must stay.
        std::string_view lower;
    } cases[] = {{"", ""}, {"Recent FILES", "recent files"}, {"@[`{", "@[`{"}, {"ÉCLAIR", "Éclair"}};
    for (const auto& c : cases) EXPECT_EQ(asciiLowerCase(c.text), c.lower) << c.text;
}

TEST(TextCase, SortRanksFollowTheSortKeys) {
    // Texts that tie in their first key units (long shared beginnings), case
    // variants, empty and non-ASCII texts; enough of them to be ranked on
    // several threads.
    std::vector<std::string> texts = {"", "Zebra", "zebra", "ÉCLAIR", "éclair", "apple"};
    for (int i = 0; i < 30'000; ++i) {
        // 7919 and 30'000 share no factor, so each number from 0 to 29'999 comes up once, in
        // scattered order.
        const std::string n = std::to_string((i * 7919) % 30'000);
        const std::string text = (i % 3 == 0 ? "The Same Long Beginning " : "the same long beginning ") + n;
        texts.push_back(text);
        // Texts that are the beginnings of others, ending at every length.
        if (i % 7 == 0)
            texts.push_back(text.substr(0, static_cast<std::size_t>(i % 29)));
        if (i % 100 == 0)
            texts.push_back("Song " + n);
    }
    const std::vector<int> ranks =
        caselessSortRanks(texts.size(), [&](std::size_t i) -> std::string_view { return texts[i]; });
    ASSERT_EQ(ranks.size(), texts.size());
    std::vector<std::wstring> keys;
    for (const std::string& text : texts) keys.push_back(caselessSortKey(text));
    std::vector<std::size_t> byKey(texts.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    int expected = 0;
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        // Equal keys share a rank and the next different key gets the next number without a gap:
        // keys a, a, b rank 0, 0, 1.
        if (i > 0 && keys[byKey[i]] != keys[byKey[i - 1]])
            ++expected;
        ASSERT_EQ(ranks[byKey[i]], expected) << texts[byKey[i]];
    }
    EXPECT_EQ(ranks[1], ranks[2]) << "letter case makes no difference";
    EXPECT_EQ(ranks[3], ranks[4]);
}

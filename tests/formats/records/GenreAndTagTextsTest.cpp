/*
 * Checks the genre list and the small parsers that turn tag texts into names and numbers, each
 * with a table of inputs. Text that does not parse has a set answer per function: a genre code
 * comes back unchanged, a track number is 0 and a year is an empty optional.
 */
#include <gtest/gtest.h>

#include "formats/id3v2/Id3Genres.h"
#include "formats/records/GenreList.h"
#include "formats/records/Id3TagTexts.h"

namespace sv {
namespace {

TEST(GenreList, IsTheEngineListWithThreeSpellingsOfItsOwn) {
    const std::pair<int, std::string_view> own[] = {{67, "Psychadelic"}, {132, "Britpop"}, {147, "Synthpop"}};
    for (int i = 0; i < kGenreListCount; ++i) {
        const auto it =
            std::find_if(std::begin(own), std::end(own), [i](const auto& o) { return o.first == i; });
        EXPECT_EQ(lbGenres[i], it != std::end(own) ? it->second : ID3_IDToGenre(i, true)) << i;
    }
}

// A number counts in brackets at the start of the text or as the whole text, so "Rock (17)" and
// "13)" stay as they are. 147 still has a name and 148 does not, so "(148)" comes back unchanged.
TEST(GenreList, CodeToNameAndNameToNumber) {
    const std::pair<const char*, const char*> codes[] = {
        {"(17)", "Rock"},   {"(17)Rock", "Rock"}, {"(0)", "Blues"}, {"(147)", "Synthpop"},
        {"(200)", "(200)"}, {"(148)", "(148)"},   {"(-1)", "(-1)"}, {"Rock (17)", "Rock (17)"},
        {"(abc)", "(abc)"}, {"()", "()"},         {"Rock", "Rock"}, {"", ""},
        {"13", "Pop"},      {"0", "Blues"},       {"200", "200"},   {"13)", "13)"},
    };
    for (const auto& [text, name] : codes) EXPECT_EQ(GenreCodeToName(text), name) << text;

    EXPECT_EQ(GenreListIndex("rOCK"), 17);
    EXPECT_EQ(GenreListIndex("Psychadelic"), 67);
    EXPECT_EQ(GenreListIndex("No such genre"), kGenreNotListed);
    EXPECT_EQ(GenreListIndex(""), kGenreNotListed);
}

// The number must fit the single byte ID3v1 has for it: 255 passes and 256 gives 0. "3a" gives 0
// too, not 3.
TEST(Id3TagTexts, ID3v1TrackTakesTheNumberBeforeTheSlash) {
    const std::pair<const char*, int> tracks[] = {{"7", 7},   {"07", 7},  {"7/12", 7}, {"255", 255},
                                                  {"256", 0}, {"300", 0}, {"", 0},     {"x", 0},
                                                  {"-3", 0},  {"3a", 0},  {"/12", 0}};
    for (const auto& [text, number] : tracks) EXPECT_EQ(ID3v1TrackNumber(text), number) << text;
}

// An empty text is the number 0, which differs from the missing value that "abc" gives.
TEST(Id3TagTexts, ID3v2YearKeepsTheYearOfADate) {
    const std::pair<const char*, std::optional<uint32_t>> years[] = {
        {"2004", 2004u},         {"", 0u},    {"2004-05", 2004u},    {"2004-05-06", 2004u},
        {"1999 ", 1999u},        {"95", 95u}, {"abc", std::nullopt}, {"20x4", std::nullopt},
        {"-2004", std::nullopt},
    };
    for (const auto& [text, number] : years) EXPECT_EQ(ID3v2YearNumber(text), number) << text;
}

}  // namespace
}  // namespace sv

// The limits of ID3v1 applied to an edited cell of the ID3v1 grid.
#include <gtest/gtest.h>

#include <array>

#include "tagedit/ID3v1CellRules.h"
#include "tagedit/TagEditColumns.h"

using namespace sv;

// Text that is too long is cut and accepted, while a wrong genre or a non-digit is refused with an
// empty result. Empty text passes, so a field can be cleared.
TEST(CheckID3v1Cell, GenresNumbersAndLengths) {
    const std::array<std::string_view, 3> genres = {"Blues", "Rock", "Hip-Hop"};
    struct Case {
        int column;
        std::string text;
        // In ID3v1 a track number takes the last two of the comment's 30 bytes, so the same 40
        // letters are cut to 28 with a track and to 30 without.
        bool trackSet;
        ID3v1CellVerdict verdict;
        std::string result;
    };
    const std::string forty(40, 'x');
    // "été " is 4 characters in 6 bytes. The whole is 34 characters, and the cut to 30 leaves 26
    // of the letters; counting bytes would leave 24.
    const std::string accented = "\xC3\xA9t\xC3\xA9 " + std::string(30, 'a');  // "été " + 30 letters
    const Case cases[] = {
        {v1Genre, "rock", false, ID3v1CellVerdict::Ok, "Rock"},
        {v1Genre, "HIP-HOP", false, ID3v1CellVerdict::Ok, "Hip-Hop"},
        {v1Genre, "Polka", false, ID3v1CellVerdict::WrongGenre, ""},
        {v1Genre, "", false, ID3v1CellVerdict::Ok, ""},
        {v1Year, "19991", false, ID3v1CellVerdict::Ok, "1999"},
        {v1Year, "19a9", false, ID3v1CellVerdict::NotANumber, ""},
        {v1Track, "1234", false, ID3v1CellVerdict::Ok, "123"},
        {v1Track, "1b", false, ID3v1CellVerdict::NotANumber, ""},
        {v1Track, "", false, ID3v1CellVerdict::Ok, ""},
        {v1Title, forty, false, ID3v1CellVerdict::Ok, std::string(30, 'x')},
        {v1Title, std::string(30, 'y'), false, ID3v1CellVerdict::Ok, std::string(30, 'y')},
        // Thirty characters, not thirty UTF-8 bytes: each is one ISO-8859-1 byte on disk.
        {v1Artist, accented, false, ID3v1CellVerdict::Ok, "\xC3\xA9t\xC3\xA9 " + std::string(26, 'a')},
        {v1Comment, forty, true, ID3v1CellVerdict::Ok, std::string(28, 'x')},
        {v1Comment, forty, false, ID3v1CellVerdict::Ok, std::string(30, 'x')},
    };
    for (const Case& c : cases) {
        const ID3v1CellResult result = CheckID3v1Cell(c.column, c.text, c.trackSet, genres);
        EXPECT_EQ(result.verdict, c.verdict) << c.column << " " << c.text;
        EXPECT_EQ(result.text, c.result) << c.column << " " << c.text;
    }
}

#pragma once
// The ID3 genre list (numbers 0-79 of ID3v1 and the common extension 80-147)
// and the look-ups between genre names and numbers.
#include <string>
#include <string_view>
#include <vector>

namespace sv {

constexpr int kID3GenreCount = 148;
constexpr int kID3LastBasicGenre = 79;
constexpr int kID3GenreOther = 12;
constexpr int kID3NoGenre = 255;  // "no genre" where a caller needs a number

// A text of a sorted look-up list and the number it carries.
struct TJvID3TermItem {
    std::string Text;
    int Number = 0;
    bool operator==(const TJvID3TermItem&) const = default;
};

// The name, or "" for a number outside 0-79 (0-147 with the extended list).
std::string ID3_IDToGenre(int id, bool includeExtended);
// The number of the name (ignoring case; "Psychadelic" also gives 67); not found:
// 12 (Other) without the extended list, 255 with it.
int ID3_GenreToID(std::string_view name, bool includeExtended);
// The genre whose name begins the text and ends at a word boundary there, so
// "Rock & Roll Forever" gives 78; defaults as ID3_GenreToID.
int ID3_LongGenreToID(std::string_view text, bool includeExtended);
// Every name with its number in alphabetical order; with the extended list an
// empty item numbered 255 comes first.
std::vector<TJvID3TermItem> ID3_Genres(bool includeExtended);

}  // namespace sv

#pragma once
// The genre names the program shows and stores in ID3v1 tags, index = genre
// number, and the conversions of the ID3 tag glue that use them.
#include <array>
#include <string>
#include <string_view>

namespace sv {

inline constexpr int kGenreListCount = 148;
inline constexpr int kGenreNotListed = 255;

extern const std::array<std::string_view, kGenreListCount> lbGenres;

// "(17)", "(17)Rock" and a bare "17" give "Rock"; any other text, or one whose
// code is no genre number, comes back unchanged ("Rock (17)", "(200)", "200").
std::string GenreCodeToName(const std::string& text);

// The genre number of a name, compared without regard to case, in this list's
// spelling or the ID3 engine's ("Psychedelic"); 255 when the name is in neither.
int GenreListIndex(std::string_view name);

}  // namespace sv

/*
 * Translates between ID3v1 genre numbers and names through one fixed table, in which a name's
 * position is its number. GenreCodeToName goes from a bracketed number to the name, and
 * GenreListIndex from a name to its number. Inserting, removing or sorting entries would therefore
 * change the meaning of the numbers already stored in files.
 */
#include "formats/GenreList.h"

#include <cctype>
#include <charconv>

namespace sv {

// The genre names the main window lists, fixed when it was designed: the ID3
// engine's names, but with three spellings of their own (67, 132, 147), which
// is what a written ID3v1 genre number is looked up by.
const std::array<std::string_view, kGenreListCount> lbGenres = {
    "Blues",
    "Classic Rock",
    "Country",
    "Dance",
    "Disco",
    "Funk",
    "Grunge",
    "Hip-Hop",
    "Jazz",
    "Metal",
    "New Age",
    "Oldies",
    "Other",
    "Pop",
    "R&B",
    "Rap",
    "Reggae",
    "Rock",
    "Techno",
    "Industrial",
    "Alternative",
    "Ska",
    "Death Metal",
    "Pranks",
    "Soundtrack",
    "Euro-Techno",
    "Ambient",
    "Trip-Hop",
    "Vocal",
    "Jazz+Funk",
    "Fusion",
    "Trance",
    "Classical",
    "Instrumental",
    "Acid",
    "House",
    "Game",
    "Sound Clip",
    "Gospel",
    "Noise",
    "AlternRock",
    "Bass",
    "Soul",
    "Punk",
    "Space",
    "Meditative",
    "Instrumental Pop",
    "Instrumental Rock",
    "Ethnic",
    "Gothic",
    "Darkwave",
    "Techno-Industrial",
    "Electronic",
    "Pop-Folk",
    "Eurodance",
    "Dream",
    "Southern Rock",
    "Comedy",
    "Cult",
    "Gangsta",
    "Top 40",
    "Christian Rap",
    "Pop/Funk",
    "Jungle",
    "Native American",
    "Cabaret",
    "New Wave",
    "Psychadelic",
    "Rave",
    "Showtunes",
    "Trailer",
    "Lo-Fi",
    "Tribal",
    "Acid Punk",
    "Acid Jazz",
    "Polka",
    "Retro",
    "Musical",
    "Rock & Roll",
    "Hard Rock",
    "Folk",
    "Folk-Rock",
    "National Folk",
    "Swing",
    "Fast Fusion",
    "Bebob",
    "Latin",
    "Revival",
    "Celtic",
    "Bluegrass",
    "Avantgarde",
    "Gothic Rock",
    "Progressive Rock",
    "Psychedelic Rock",
    "Symphonic Rock",
    "Slow Rock",
    "Big Band",
    "Chorus",
    "Easy Listening",
    "Acoustic",
    "Humour",
    "Speech",
    "Chanson",
    "Opera",
    "Chamber Music",
    "Sonata",
    "Symphony",
    "Booty Bass",
    "Primus",
    "Porn Groove",
    "Satire",
    "Slow Jam",
    "Club",
    "Tango",
    "Samba",
    "Folklore",
    "Ballad",
    "Power Ballad",
    "Rhythmic Soul",
    "Freestyle",
    "Duet",
    "Punk Rock",
    "Drum Solo",
    "A capella",
    "Euro-House",
    "Dance Hall",
    "Goa",
    "Drum & Bass",
    "Club-House",
    "Hardcore",
    "Terror",
    "Indie",
    "Britpop",
    "Negerpunk",
    "Polsk Punk",
    "Beat",
    "Christian Gangsta Rap",
    "Heavy Metal",
    "Black Metal",
    "Crossover",
    "Contemporary Christian",
    "Christian Rock",
    "Merengue",
    "Salsa",
    "Trash Metal",
    "Anime",
    "JPop",
    "Synthpop",
};

namespace {

// Compares byte by byte, so only single-byte letters can match across case.
bool sameTextIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths are needed before the loop, which indexes both texts with the same counter.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// Texts that hold no usable number in brackets come back unchanged, so a plain name such as "Rock"
// can be passed as well.
std::string GenreCodeToName(const std::string& text) {
    if (text.find('(') == std::string::npos || text.find(')') == std::string::npos)
        return text;
    // A text with both brackets has at least two characters, so dropping the first cannot throw.
    // "(17)" leaves the code "17", which gives "Rock"; "(17)Live" gives the same, as whatever
    // follows the bracket is ignored.
    const std::string_view rest = std::string_view(text).substr(1);
    const std::string_view code = rest.substr(0, rest.find(')'));
    int number = -1;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
    // The code must be a number from end to end and lie inside the table. "()" is empty, "(RX)"
    // has no digits, "(4x)" stops before its end and "(-1)" is negative, so each of them is
    // returned as it was written. The range check also guards the table access below.
    if (code.empty() || error != std::errc() || end != code.data() + code.size() || number < 0 ||
        number >= kGenreListCount)
        return text;
    return std::string(lbGenres[number]);
}

// Searches from the start, so the lowest number wins if a name occurs twice. "rock" gives 17, but
// the spelling must be the table's own: a name spelled otherwise gives kGenreNotListed even when
// it means the same genre.
int GenreListIndex(std::string_view name) {
    for (int i = 0; i < kGenreListCount; ++i)
        if (sameTextIgnoringCase(lbGenres[i], name))
            return i;
    return kGenreNotListed;
}

}  // namespace sv

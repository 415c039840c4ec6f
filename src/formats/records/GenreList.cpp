#include "formats/records/GenreList.h"

#include <cctype>
#include <charconv>

#include "formats/records/GenreNames.h"

namespace sv {

// The genre names the main window lists, fixed when it was designed: the ID3
// engine's names, but with three spellings of their own (67, 132, 147), which
// is what a written ID3v1 genre number is looked up by.
const std::array<std::string_view, kGenreListCount> lbGenres =
    GenreNamesSpelt({{67, "Psychadelic"}, {132, "Britpop"}, {147, "Synthpop"}});

namespace {

bool sameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string GenreCodeToName(const std::string& text) {
    // Many taggers store the genre number bare ("13"), as ID3v2.4 allows; it
    // reads as the number in parentheses does.
    const bool bare = text.find('(') == std::string::npos;
    if (!bare && text.find(')') == std::string::npos)
        return text;
    const std::string_view rest = std::string_view(text).substr(bare ? 0 : 1);
    const std::string_view code = bare ? rest : rest.substr(0, rest.find(')'));
    int number = -1;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
    if (code.empty() || error != std::errc() || end != code.data() + code.size() || number < 0 ||
        number >= kGenreListCount)
        return text;
    return std::string(lbGenres[number]);
}

int GenreListIndex(std::string_view name) {
    // The engine's spellings name the same genres: an ID3v1 genre is read in them.
    for (const auto* names : {&lbGenres, &kGenreNames})
        for (int i = 0; i < kGenreListCount; ++i)
            if (sameTextIgnoringCase((*names)[i], name))
                return i;
    return kGenreNotListed;
}

}  // namespace sv

/*
 * Finds genres by name through an index sorted at compile time, and names by number directly in
 * the genre table. The index holds genre numbers in alphabetical order, so a position in it must
 * be mapped through kSortedGenres before it counts as a number. Both name look-ups pass their
 * result through applyDefaults, which chooses the not-found value.
 */
#include "formats/id3v2/Id3Genres.h"

#include <algorithm>
#include <array>

#include "formats/id3v2/Id3TermCompare.h"
#include "formats/records/GenreNames.h"

namespace sv {
namespace {

constexpr const auto& kGenres = kGenreNames;

// The spelling of genre 67 in the widely published list; both spellings count.
constexpr std::string_view kPsychadelic = "psychadelic";
constexpr int kPsychedelicGenre = 67;

// The sort and the binary searches must use the same compareText, or the searches would miss
// names.
constexpr auto kSortedGenres = [] {
    std::array<int, kID3GenreCount> order{};
    for (int i = 0; i < kID3GenreCount; ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [](int a, int b) { return id3::compareText(kGenres[a], kGenres[b]) < 0; });
    return order;
}();

// Equal names are neighbours after sorting, so comparing each pair of neighbours is enough.
constexpr bool genreNamesDistinct() {
    for (int i = 1; i < kID3GenreCount; ++i)
        if (id3::sameText(kGenres[kSortedGenres[i - 1]], kGenres[kSortedGenres[i]]))
            return false;
    return true;
}
static_assert(genreNamesDistinct(), "genre names must be distinct");

// A genre found beyond the basic list counts as not found when the caller wants basic genres: 100
// becomes 12.
int applyDefaults(int found, bool includeExtended) {
    if (found >= 0 && (includeExtended || found <= kID3LastBasicGenre))
        return found;
    return includeExtended ? kID3NoGenre : kID3GenreOther;
}

std::string_view sortedName(int i) {
    return kGenres[kSortedGenres[i]];
}

// The text begins with the name (ignoring case).
bool nameBegins(std::string_view name, std::string_view text) {
    return id3::startsWithText(text, name);
}

bool endsAtWordBoundary(std::string_view name, std::string_view text) {
    return text.size() == name.size() || (text.size() > name.size() && text[name.size()] == ' ');
}

// Index in the sorted list of the genre whose name begins the text at a word
// boundary, or -1.
int findLongGenre(std::string_view text) {
    int low = 0, high = kID3GenreCount - 1, candidate = -1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const std::string_view name = sortedName(middle);
        // Comparing just the common length makes a hit mean that one text begins the other. The
        // hit is a starting point, not yet the answer.
        const size_t n = std::min(name.size(), text.size());
        const int c = id3::compareText(name.substr(0, n), text.substr(0, n));
        if (c < 0) {
            low = middle + 1;
        } else if (c > 0) {
            high = middle - 1;
        } else {
            candidate = middle;
            break;
        }
    }
    if (candidate < 0)
        return -1;
    int i = candidate;
    // A name as long as the text is an exact match. From a longer one the search steps back to
    // shorter names; from a shorter one it moves forward to the last name that still begins the
    // text.
    if (sortedName(i).size() >= text.size()) {
        if (sortedName(i).size() == text.size())
            return i;
        // Longer names that the text begins come just before; step back to the
        // last name short enough to begin the text.
        while (i >= 0 && sortedName(i).size() > text.size()) {
            if (!id3::startsWithText(sortedName(i), text))
                return -1;
            --i;
        }
        if (i < 0 || !nameBegins(sortedName(i), text))
            return -1;
    } else {
        while (i + 1 < kID3GenreCount && nameBegins(sortedName(i + 1), text)) ++i;
    }
    // "Rock & Rolling" begins with "Rock & Roll" but not at a word end, so the walk goes back to
    // "Rock", which a space follows.
    for (; i >= 0; --i) {
        if (!nameBegins(sortedName(i), text))
            return -1;
        if (endsAtWordBoundary(sortedName(i), text))
            return i;
    }
    return -1;
}

}  // namespace

std::string ID3_IDToGenre(int id, bool includeExtended) {
    const int last = includeExtended ? kID3GenreCount - 1 : kID3LastBasicGenre;
    return id > last ? std::string() : std::string(GenreNameOf(id));
}

int ID3_GenreToID(std::string_view name, bool includeExtended) {
    // lower_bound gives the first name not below the one sought, or the end, so the hit still has
    // to be compared.
    const auto it =
        std::lower_bound(kSortedGenres.begin(), kSortedGenres.end(), name,
                         [](int g, std::string_view t) { return id3::compareText(kGenres[g], t) < 0; });
    int found = -1;
    if (it != kSortedGenres.end() && id3::sameText(kGenres[*it], name))
        found = *it;
    else if (id3::sameText(name, kPsychadelic))
        found = kPsychedelicGenre;
    return applyDefaults(found, includeExtended);
}

int ID3_LongGenreToID(std::string_view text, bool includeExtended) {
    const int index = findLongGenre(text);
    int found = index >= 0 ? kSortedGenres[index] : -1;
    // An empty text is the beginning of every word, and no genre.
    if (found < 0 && !text.empty() && id3::startsWithText(kPsychadelic, text))
        found = kPsychedelicGenre;
    return applyDefaults(found, includeExtended);
}

std::vector<TJvID3TermItem> ID3_Genres(bool includeExtended) {
    std::vector<TJvID3TermItem> out;
    if (includeExtended)
        out.push_back({"", kID3NoGenre});
    // Filtering the sorted index keeps the basic list in order without another sort.
    for (int g : kSortedGenres)
        if (includeExtended || g <= kID3LastBasicGenre)
            out.push_back({std::string(kGenres[g]), g});
    return out;
}

}  // namespace sv

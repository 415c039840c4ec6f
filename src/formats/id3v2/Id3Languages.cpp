/*
 * Looks up ISO 639-2 language codes and names in one compile-time table. The table is ordered by
 * code and kByName holds its indices ordered by name, so both directions use a binary search that
 * is right only while those orders hold. Nothing here changes at run time.
 */
#include "formats/id3v2/Id3Languages.h"

#include <algorithm>
#include <array>

#include "formats/id3v2/Id3TermCompare.h"

namespace sv {
namespace {

struct Language {
    std::string_view code;
    std::string_view name;
};

constexpr Language kLanguages[] = {
#include "formats/id3v2/Id3LanguageTable.inc"
};
constexpr int kLanguageCount = static_cast<int>(std::size(kLanguages));

// The binary search in indexOfCode would miss entries in an unordered table; the strict comparison
// also rejects a repeated code.
constexpr bool codesSortedAndDistinct() {
    for (int i = 1; i < kLanguageCount; ++i)
        if (!(kLanguages[i - 1].code < kLanguages[i].code))
            return false;
    return true;
}
static_assert(codesSortedAndDistinct(), "language codes must be sorted and distinct");

// Table indices sorted by name, equal names in table order.
constexpr auto kByName = [] {
    std::array<int, kLanguageCount> order{};
    for (int i = 0; i < kLanguageCount; ++i) order[i] = i;
    // std::sort may reorder equal names, so the table index breaks ties: a name shared by "deu"
    // and "ger" leads to "deu", the lower index.
    std::sort(order.begin(), order.end(), [](int a, int b) {
        const int c = id3::compareText(kLanguages[a].name, kLanguages[b].name);
        return c != 0 ? c < 0 : a < b;
    });
    return order;
}();

int indexOfCode(std::string_view text) {
    // Guards the three character reads below.
    if (text.size() != 3)
        return -1;
    const std::string code{id3::foldAscii(text[0]), id3::foldAscii(text[1]), id3::foldAscii(text[2])};
    const auto it = std::lower_bound(std::begin(kLanguages), std::end(kLanguages), code,
                                     [](const Language& l, const std::string& c) { return l.code < c; });
    // lower_bound stops at the first code not below the text, which may be a different one.
    return it != std::end(kLanguages) && it->code == code ? static_cast<int>(it - std::begin(kLanguages))
                                                          : -1;
}

}  // namespace

bool ISO_639_2IsCode(std::string_view text) {
    return indexOfCode(text) >= 0;
}

std::string ISO_639_2CodeToName(std::string_view code) {
    const int i = indexOfCode(code);
    return i < 0 ? std::string() : std::string(kLanguages[i].name);
}

std::string ISO_639_2NameToCode(std::string_view name) {
    // Must compare as the sort of kByName does.
    const auto it = std::lower_bound(kByName.begin(), kByName.end(), name, [](int i, std::string_view n) {
        return id3::compareText(kLanguages[i].name, n) < 0;
    });
    return it != kByName.end() && id3::sameText(kLanguages[*it].name, name)
               ? std::string(kLanguages[*it].code)
               : std::string();
}

std::vector<TJvID3TermItem> ISO_639_2Names() {
    std::vector<TJvID3TermItem> out;
    // Equal names are neighbours in kByName, so comparing with the last one added is enough.
    for (int i : kByName)
        if (out.empty() || !id3::sameText(out.back().Text, kLanguages[i].name))
            out.push_back({std::string(kLanguages[i].name), i});
    return out;
}

bool ID3_IsFrameLanguage(std::string_view text) {
    return text == "XXX" || ISO_639_2IsCode(text);
}

}  // namespace sv

#pragma once
// Which text a row shows of a field that both ID3 tags of a file hold: the
// catalog's read and every window that writes both tags' texts back into the
// catalog decide it by this one rule.
#include <string_view>

namespace sv {

// The ID3v1 text stands in where the ID3v2 text is missing or a cut of it (the
// ID3v1 text begins with the whole ID3v2 text); any other ID3v2 text is what
// the user last wrote, a shortened one included, and an ID3v1 text cut to its
// 30 characters never hides the whole ID3v2 text.
constexpr std::string_view MergedID3Text(std::string_view id3v2, std::string_view id3v1) {
    return id3v1.starts_with(id3v2) ? id3v1 : id3v2;
}

}  // namespace sv

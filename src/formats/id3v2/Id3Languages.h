#pragma once
// ISO 639-2 language codes (bibliographic and terminology forms both, so "ger"
// and "deu" are both German) for the language fields of ID3v2 frames.
#include <string>
#include <string_view>
#include <vector>

#include "formats/id3v2/Id3Genres.h"

namespace sv {

// Three characters whose lower-case form is a code. "XXX" is not a code.
bool ISO_639_2IsCode(std::string_view text);
// What a language field of a frame may hold: a code, or "XXX" for a language
// that is not known.
bool ID3_IsFrameLanguage(std::string_view text);
// The English name, or "" when the text is not a code.
std::string ISO_639_2CodeToName(std::string_view code);
// The code of the first entry with that name (ignoring case), or "".
std::string ISO_639_2NameToCode(std::string_view name);
// The distinct names in alphabetical order, each with the index of its first entry.
std::vector<TJvID3TermItem> ISO_639_2Names();

}  // namespace sv

#pragma once
// Languages/English.lng: every key the program reads with its English default,
// section by section, so a translator starts from a complete file.
#include <string>

namespace sv {

// The file's text. A key read at several places with one default holds it; a
// key read with different defaults, or whose default the program supplies at
// run time (an empty default), is left out as a comment, since a value there
// would replace each place's own text.
std::string EnglishLanguageFile();

}  // namespace sv

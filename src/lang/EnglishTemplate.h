#pragma once
// Languages/English.lng: every key the program reads with its English default,
// section by section, so a translator starts from a complete file.
#include <string>

namespace sv {

// The file's text: every key with its default.
std::string EnglishLanguageFile();

}  // namespace sv

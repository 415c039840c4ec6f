#pragma once
// Languages/English.lng: every key the program reads with its English default,
// section by section, so a translator starts from a complete file.
#include <string>

namespace sv {

// The file's text. A key read at several places holds the default of the first
// table row; a key whose default the program supplies at run time (an empty
// default) is left out, since a present empty value would hide that default.
std::string EnglishLanguageFile();

}  // namespace sv

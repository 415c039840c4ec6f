#pragma once
// A language file that marks every text with its section and key, keeping the
// English text and its placeholders, so a test sees which lookup reached a place.
#include <QString>

#include <string>

#include "lang/TextKey.h"

namespace sv::test {

// "[[section/key]] English text", without trailing blanks, as a lookup reads it.
QString Marked(const TextKey& text);

// One value per key of the program's tables, the first default of each.
std::string MarkerLanguageFile();

}  // namespace sv::test

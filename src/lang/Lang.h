#pragma once
// The one lookup of every user-visible text, and the current language file.
#include "lang/LanguageFile.h"

#include <memory>
#include <string>
#include <string_view>

namespace sv {

// `LangIni`, the current language file; on NoLanguageFile until a language is
// applied. Read from any thread; replaced only on the UI thread.
std::shared_ptr<const LanguageFile> LangIni();
// Makes `path` the current language file; the previous one is released once no
// lookup in progress still uses it.
void setLangIni(std::string path);

// The text of `key` in `section` of the current language file, or `defaultText`
// (the program's English text) when the file, section or key is missing.
std::string LangText(std::string_view section, std::string_view key, std::string_view defaultText);

// The "Languages" folder below the executable's folder `appFolder`, with a
// trailing delimiter, and the file of one language in it.
std::string languagesFolder(std::string_view appFolder);
std::string languageFilePath(std::string_view appFolder, std::string_view languageName);

}  // namespace sv

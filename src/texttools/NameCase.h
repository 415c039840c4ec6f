#pragma once
// The character-case commands of the tag editor and the renaming windows.
#include <string>
#include <string_view>

namespace sv {

enum class CaseCommand { Lower, Upper, EveryWord, FirstWord };

// The first character upper case; after each separator (blank , . - [ ] ( ))
// the next character upper case unless it is a separator too; every other
// character lower case.
std::string CapitalizeEveryWord(std::string_view text);

// A whole cell converted.
std::string ConvertCase(std::string_view text, CaseCommand command);
// A file name: the name part converted, the extension (from the last ".") too
// only with `includeExtension`, by the extension's own rule.
std::string ConvertFileNameCase(std::string_view fileName, CaseCommand command, bool includeExtension);

}  // namespace sv

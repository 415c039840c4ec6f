#pragma once
// Texts of the CD-database requests: the hello user and URL query values.
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// "user@host" becomes "user host" (the last "@" only); empty without an "@".
std::string SplitEmailUser(std::string_view email);

// Byte by byte: a blank becomes "+", ASCII letters and digits stay, every
// other byte becomes "%" and two upper-case hexadecimal digits.
std::string EncodeUrlValue(std::string_view value);

// Cuts a reply body into lines at CR LF, a lone CR or a lone LF, dropping the
// line ends; two line ends in a row give an empty line, and a last line
// without a line end is kept whole.
std::vector<std::string> StreamToLines(std::string_view body);

// Without the blanks and control bytes (every byte up to " ") at either end,
// as server replies and entry lines are read.
std::string_view TrimBlanks(std::string_view text);

}  // namespace sv

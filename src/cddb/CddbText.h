#pragma once
// Texts of the CD-database requests: the hello user and URL query values.
#include <string>
#include <string_view>

namespace sv {

// "user@host" becomes "user host" (the last "@" only); empty without an "@".
std::string SplitEmailUser(std::string_view email);

// Byte by byte: a blank becomes "+", ASCII letters and digits stay, every
// other byte becomes "%" and two upper-case hexadecimal digits.
std::string EncodeUrlValue(std::string_view value);

}  // namespace sv

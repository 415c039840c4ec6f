#pragma once
// Text encodings at the boundaries of the core. Text inside the program is UTF-8.
#include <string>
#include <string_view>

namespace sv::platform {

// Malformed input never throws: invalid UTF-8 bytes and unpaired surrogates
// become U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);
std::u32string utf8ToUtf32(std::string_view utf8);
std::string utf32ToUtf8(std::u32string_view utf32);

bool isValidUtf8(std::string_view bytes);

std::string latin1ToUtf8(std::string_view latin1);
// True when every byte is below 0x80: text that reads the same in Latin-1 and
// UTF-8, one character per byte.
bool isAscii(std::string_view bytes);
// True when every character of the UTF-8 text exists in ISO-8859-1.
bool fitsLatin1(std::string_view utf8);
// Characters outside ISO-8859-1 become `replacement`.
std::string utf8ToLatin1(std::string_view utf8, char replacement = '?');

std::string cp1252ToUtf8(std::string_view cp1252);

// 0 to 15 for a hexadecimal digit of either case, -1 for any other character.
int hexDigitValue(char c);

// Two upper-case hexadecimal digits of `byte` (as in "%2F" and "\\x2F").
void appendHexByte(std::string& out, unsigned char byte);

// Valid UTF-8 sequences stay as they are; every byte outside one is read as
// its Windows-1252 character. For forms that hold only Unicode text, so that a
// file name whose bytes are no UTF-8 is still written readably.
std::string toValidUtf8(std::string_view bytes);

// Valid UTF-8 sequences stay as they are; every byte outside one becomes
// U+FFFD, so text for people shows where a name's bytes were no UTF-8 instead
// of showing other characters.
std::string replaceMalformedUtf8(std::string_view bytes);

// One text of a file whose texts are decoded one by one: valid UTF-8 is
// returned as it is, without a copy; anything else is read as Windows-1252
// into `scratch`, which the result then views.
std::string_view legacyTextView(std::string_view bytes, std::string& scratch);

// Text from files made elsewhere: valid UTF-8 stays as it is (a UTF-8 byte
// order mark is dropped); anything else is read as Windows-1252.
std::string decodeLegacyText(std::string_view bytes);

}  // namespace sv::platform

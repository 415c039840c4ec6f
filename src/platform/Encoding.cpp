/*
 * Converts text between UTF-8 and UTF-16, UTF-32, Latin-1 and Windows-1252. UTF-8 input is read by
 * decodeUtf8, which moves a position past one code point, and non-ASCII output in UTF-8 is mostly
 * built by appendUtf8. The loops end because decoding moves the position by at least one byte,
 * even on malformed input. Callers that must tell a bad byte from a real U+FFFD use the overload
 * with the flag.
 */
#include "platform/Encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace sv::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `pos`; on malformed input consumes one byte,
// yields U+FFFD and sets `malformed`. Rejects overlong forms, surrogates and
// values above U+10FFFF.
char32_t decodeUtf8(std::string_view s, size_t& pos, bool& malformed) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length: C0 80 decodes to 0, below 0x80, and so is
    // caught as overlong.
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte without a lead (0x80 to 0xBF), or 0xF8 and above, which starts no
        // sequence.
        ++pos;
        malformed = true;
        return kReplacement;
    }
    // Checked before the loop reads ahead. Only the lead byte is consumed, so a text ending in E2
    // 82 yields two U+FFFD.
    if (pos + length > s.size()) {
        ++pos;
        malformed = true;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            // The byte that broke the sequence is not skipped: E2 41 42 gives U+FFFD, then "AB".
            ++pos;
            malformed = true;
            return kReplacement;
        }
        // Six bits per continuation byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Needs the whole value: ED A0 80 is well formed bit by bit but gives the surrogate 0xD800.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        malformed = true;
        return kReplacement;
    }
    pos += length;
    return cp;
}

char32_t decodeUtf8(std::string_view s, size_t& pos) {
    bool malformed = false;
    return decodeUtf8(s, pos, malformed);
}

// Does not check `cp`: callers replace surrogates and values above 0x10FFFF first, or the output
// would not be valid UTF-8.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 bytes 0x80..0x9F; the five undefined ones map to the C1
// controls of the same value, as Windows itself does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t cp1252Char(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    // Outside 0x80 to 0x9F a Windows-1252 byte equals its code point, so only that range needs the
    // table.
    return b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : b;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: one to three bytes, or one malformed byte, give at most one unit, and
    // four bytes give two.
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = decodeUtf8(utf8, pos);
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give D83D and its low ten,
            // 0x200, give DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        // A high surrogate counts only with a low one right after it. Otherwise it alone is
        // replaced, and the next unit is read on its own.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::u32string utf8ToUtf32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) out += decodeUtf8(utf8, pos);
    return out;
}

std::string utf32ToUtf8(std::u32string_view utf32) {
    std::string out;
    out.reserve(utf32.size());
    for (const char32_t cp : utf32)
        appendUtf8(out, cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? kReplacement : cp);
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    bool malformed = false;
    // Stops at the first malformed byte; empty input is valid.
    for (size_t pos = 0; pos < bytes.size() && !malformed;) decodeUtf8(bytes, pos, malformed);
    return !malformed;
}

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string latin1ToUtf8(std::string_view latin1) {
    if (isAscii(latin1))  // most tag text
        return std::string(latin1);
    std::string out;
    out.reserve(latin1.size());
    // Latin-1 bytes are their own code points: E9 becomes C3 A9. The cast keeps bytes from 0x80 up
    // from turning negative where char is signed.
    for (const char c : latin1) appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

// Malformed input never fits, since it decodes to U+FFFD, which is above 0xFF.
bool fitsLatin1(std::string_view utf8) {
    for (size_t pos = 0; pos < utf8.size();)
        if (decodeUtf8(utf8, pos) > 0xFF)
            return false;
    return true;
}

std::string utf8ToLatin1(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        // One character out per code point, and one `replacement` for each malformed byte.
        const char32_t cp = decodeUtf8(utf8, pos);
        out += cp <= 0xFF ? static_cast<char>(cp) : replacement;
    }
    return out;
}

std::string cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (const char c : cp1252) appendUtf8(out, cp1252Char(c));
    return out;
}

namespace {

// Keeps every well-formed sequence and puts what `instead` gives for each byte
// that starts no valid UTF-8 sequence.
template <class Instead>
std::string withMalformedBytesAs(std::string_view bytes, Instead instead) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t start = pos;
        // Reset for each sequence, because decodeUtf8 sets the flag but never clears it.
        bool malformed = false;
        // The flag decides, not the value, so a U+FFFD properly encoded in the input is copied as
        // it is. When the flag is set, exactly the byte at `start` was consumed.
        decodeUtf8(bytes, pos, malformed);
        if (malformed)
            appendUtf8(out, instead(bytes[start]));
        else
            out.append(bytes, start, pos - start);
    }
    return out;
}

}  // namespace

std::string toValidUtf8(std::string_view bytes) {
    // A stray 0x93 becomes U+201C, while valid sequences around it keep their meaning.
    return withMalformedBytesAs(bytes, [](char c) { return cp1252Char(c); });
}

std::string replaceMalformedUtf8(std::string_view bytes) {
    return withMalformedBytesAs(bytes, [](char) { return kReplacement; });
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendHexByte(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

std::string_view legacyTextView(std::string_view bytes, std::string& scratch) {
    if (isValidUtf8(bytes))
        return bytes;
    // Overwrites what an earlier call left in `scratch`, so a view from that call must no longer
    // be in use.
    scratch = cp1252ToUtf8(bytes);
    return scratch;
}

std::string decodeLegacyText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // Decided for the whole text: a single malformed byte makes all of it Windows-1252, so a valid
    // C3 A9 elsewhere then reads as two characters.
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return cp1252ToUtf8(bytes);
}

}  // namespace sv::platform

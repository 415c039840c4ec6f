#include "platform/TextCase.h"

#include <locale.h>
#include <wchar.h>
#include <wctype.h>

#include "platform/Encoding.h"

namespace sv::platform {

namespace {

// Case mapping by Unicode's rules whatever locale the process runs in.
locale_t unicodeCaseLocale() {
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t(0));
    }();
    return locale;
}

std::wstring toWide(std::u32string_view text) {
    return std::wstring(text.begin(), text.end());
}

// foldCase as a wide text. A scan sorts the paths of every file it lists, and
// they are mostly ASCII: those fold here without the two conversions.
std::wstring foldWide(std::string_view text) {
    std::wstring folded(text.size(), L'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80)
            return toWide(foldCase(text));
        folded[i] = static_cast<wchar_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return folded;
}

}  // namespace

std::u32string foldCase(std::string_view text) {
    std::u32string folded = utf8ToUtf32(text);
    for (char32_t& c : folded)
        c = static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), unicodeCaseLocale()));
    return folded;
}

std::string foldCaseKey(std::string_view text) {
    std::string key(text);
    for (char& c : key) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return utf32ToUtf8(foldCase(text));
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

std::string asciiLowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string upperCase(std::string_view text) {
    std::u32string upper = utf8ToUtf32(text);
    for (char32_t& c : upper)
        c = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), unicodeCaseLocale()));
    return utf32ToUtf8(upper);
}

bool sameTextIgnoreCase(std::string_view a, std::string_view b) {
    return a == b || foldCase(a) == foldCase(b);
}

std::wstring caselessSortKey(std::string_view text) {
    const std::wstring folded = foldWide(text);
    // wcsxfrm tells the key's length when the buffer is too small.
    std::wstring key(folded.size() * 2 + 1, L'\0');
    size_t length = wcsxfrm(key.data(), folded.c_str(), key.size());
    if (length >= key.size()) {
        key.assign(length + 1, L'\0');
        length = wcsxfrm(key.data(), folded.c_str(), key.size());
    }
    key.resize(length);
    return key;
}

int compareTextIgnoreCase(std::string_view a, std::string_view b) {
    const int byKey = caselessSortKey(a).compare(caselessSortKey(b));
    if (byKey != 0)
        return byKey;
    // Texts the collation ranks alike still need one fixed order.
    return foldCase(a).compare(foldCase(b));
}

}  // namespace sv::platform

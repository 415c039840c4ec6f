/*
 * Looks up texts in the current language and keeps a translation with other placeholders away from
 * the formatter. A lookup tries the text's own key, then its shared key, then the default. A
 * format text is compared with the English one by a signature of its placeholders, and the English
 * is used when the two differ.
 */
#include "lang/TextKey.h"

#include "lang/Lang.h"
#include "lang/TextKeys.h"

#include <cctype>
#include <cstring>

namespace sv {

namespace {

// The placeholders of a format text, each as its argument index (when given)
// and its kind; "%%" is no placeholder. Flags, width and precision may differ.
std::string PlaceholderSignature(std::string_view format) {
    std::string signature;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (++i < format.size() && format[i] == '%')
            continue;
        // Digits are an argument index only when a colon follows; otherwise they are a width and
        // the scan goes back to them. So "%1:5.2f" gives "1:f " and "%5d" gives "d ".
        size_t start = i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        if (i < format.size() && format[i] == ':')
            signature.append(format.substr(start, i - start)).push_back(':');
        else
            i = start;
        while (i < format.size() && std::strchr("-:.0123456789", format[i])) ++i;
        // A percent sign with nothing after it is recorded as '?', so "100%" does not match a text
        // without placeholders.
        signature.push_back(
            i < format.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(format[i]))) : '?');
        signature.push_back(' ');
    }
    return signature;
}

}  // namespace

std::string_view CheckedFormat(std::string_view translated, std::string_view english) {
    return PlaceholderSignature(translated) == PlaceholderSignature(english) ? translated : english;
}

std::string TextOr(const TextKey& text, std::string_view fallback) {
    if (text.sharedKey.empty())
        return LangText(text.section, text.key, fallback);
    return LangText(text.section, text.key, LangText(text.section, text.sharedKey, fallback));
}

std::string Text(const TextKey& text) {
    return TextOr(text, text.english);
}

std::string FormatText(const TextKey& text, platform::FormatArgs args) {
    // CheckedFormat returns a view of one of its arguments, so the translation must stay in a
    // local until formatting is done.
    const std::string translated = Text(text);
    return platform::formatLocalized(CheckedFormat(translated, text.english), text.english, args);
}

std::span<const TextKey> AllTextKeys() {
    static constexpr TextKey all[] = {
#define SV_TEXT(name, section, key, english) texts::name,
#define SV_TEXT_SPLIT_FROM(name, section, key, english, sharedKey) texts::name,
#include "lang/LoaderTexts.def"
#include "lang/RunTimeTexts.def"
#undef SV_TEXT_SPLIT_FROM
#undef SV_TEXT
    };
    return all;
}

}  // namespace sv

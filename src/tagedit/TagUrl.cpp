/*
 * Decides whether the text of a URL field may be opened and completes it to an address.
 * TagUrlToOpen makes its refusals first and then asks SchemeOf; only a text with no scheme and no
 * sign of a local path gets the prefixes.
 */
#include "tagedit/TagUrl.h"

#include <algorithm>
#include <cctype>

namespace sv {

namespace {

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

// The scheme of "name:rest", lower-cased; none when the colon starts a port
// ("example.com:8080") or there is no colon.
std::optional<std::string> SchemeOf(std::string_view text) {
    if (text.empty() || std::isalpha(static_cast<unsigned char>(text[0])) == 0)
        return std::nullopt;
    size_t i = 1;
    while (i < text.size() && IsSchemeChar(text[i])) ++i;
    if (i >= text.size() || text[i] != ':')
        return std::nullopt;
    if (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0)
        return std::nullopt;
    std::string scheme(text.substr(0, i));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace

std::optional<std::string> TagUrlToOpen(std::string_view text, std::string_view noChangesMarker) {
    if (text.empty() || text == noChangesMarker)
        return std::nullopt;
    // A blank or control character anywhere refuses the whole text, even at its ends; bytes from
    // 0x80 up pass.
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; }))
        return std::nullopt;
    if (const std::optional<std::string> scheme = SchemeOf(text)) {
        if (*scheme == "http" || *scheme == "https")
            return std::string(text);
        return std::nullopt;
    }
    if (text[0] == '/' || text[0] == '\\' || text[0] == '~' || text[0] == '.')
        return std::nullopt;
    std::string url = "http://";
    if (text.find("www.") == std::string_view::npos)
        url += "www.";
    url += text;
    return url;
}

}  // namespace sv

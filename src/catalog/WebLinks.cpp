/*
 * Builds the web and mail links as plain strings and tells web addresses from other text; opening
 * them is left to the caller.
 */
#include "catalog/WebLinks.h"

namespace sv {

namespace {

// Folds ASCII capitals in the text but not in the prefix, so the prefix must be given in lower
// case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size())
            return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// A mail link's subject: everything but unreserved characters percent-encoded.
std::string PercentEncoded(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    // Bytes are taken as unsigned so that the shift below stays within the 16 digits for values
    // above 127. A colon, 0x3A, becomes "%3A"; a UTF-8 character of two bytes becomes two such
    // groups.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0F];
        }
    }
    return encoded;
}

}  // namespace

std::string WebSitePage(const std::string& site, const std::string& referrer, const std::string& version) {
    return site + "/index.php?refer=" + referrer + "&v=" + version;
}

std::string SupportMailLink(const std::string& address) {
    return "mailto:" + address;
}

std::string TellAFriendLink(const std::string& site) {
    return "mailto:?subject=" + PercentEncoded("Take a look at Sonvela: " + site);
}

bool IsWebAddress(const std::string& address) {
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

}  // namespace sv

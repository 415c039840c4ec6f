/*
 * Turns texts into the forms the CD-database requests need and cuts replies into lines. The
 * functions share no state and work on single bytes, so UTF-8 text is handled without being
 * decoded.
 */
#include "cddb/CddbText.h"

#include "platform/Encoding.h"

namespace sv {

std::string SplitEmailUser(std::string_view email) {
    const size_t at = email.rfind('@');
    if (at == std::string_view::npos)
        return {};
    std::string split(email);
    split[at] = ' ';
    return split;
}

std::string_view TrimBlanks(std::string_view text) {
    // Compared unsigned, so that UTF-8 bytes from 0x80 up are not taken for blanks where char is
    // signed.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string EncodeUrlValue(std::string_view value) {
    std::string encoded;
    // Room for the worst case, in which every byte becomes three.
    encoded.reserve(value.size() * 3);
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            encoded += '+';
        } else if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                   (byte >= 'a' && byte <= 'z')) {
            encoded += c;
        } else {
            encoded += '%';
            platform::appendHexByte(encoded, byte);
        }
    }
    return encoded;
}

std::vector<std::string> StreamToLines(std::string_view body) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\r' && body[i] != '\n')
            continue;
        lines.emplace_back(body.substr(start, i - start));
        // CR LF is one line end; without this step its LF would add an empty line.
        if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < body.size())
        lines.emplace_back(body.substr(start));
    return lines;
}

}  // namespace sv

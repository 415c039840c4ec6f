/*
 * Turns entry values into their one-line escaped form and back. The round trip keeps backslashes
 * and tabs, but a lone CR or LF comes back as CR LF.
 */
#include "cddb/Xmcd.h"

namespace sv {

std::string EscapeEntryValue(std::string_view value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        switch (value[i]) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\r':
                // CR LF is taken as one break; otherwise its LF would add a second \n to the text.
                if (i + 1 < value.size() && value[i + 1] == '\n')
                    ++i;
                escaped += "\\n";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            default:
                escaped += value[i];
        }
    }
    return escaped;
}

std::string UnescapeEntryValue(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // At the end of the value '\0' matches no escape, so a trailing backslash is kept.
        const char next = i + 1 < value.size() ? value[i + 1] : '\0';
        if (value[i] == '\\' && (next == '\\' || next == 'n' || next == 't')) {
            text += next == 'n' ? "\r\n" : next == 't' ? "\t" : "\\";
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

}  // namespace sv

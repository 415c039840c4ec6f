/*
 * Turns names and values into text without line breaks, control bytes or the characters = ; [ ],
 * and back again. Escaping goes byte by byte but copies valid UTF-8 sequences whole, and writes
 * bytes that have no other form as \x with two hex digits. Unescaping reverses this and keeps a
 * backslash that starts no known escape, so text typed by hand is accepted too.
 */
#include "settings/SettingsEscape.h"

#include "platform/Encoding.h"

namespace sv {
namespace {

// Length of the valid UTF-8 sequence of two to four bytes starting at `at`, or 0.
size_t validMultiByteLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // 0x80 to 0xC1 and 0xF5 to 0xFF start no valid sequence and give 0.
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    return platform::isValidUtf8(text.substr(at, length)) ? length : 0;
}

void appendHexEscape(std::string& out, unsigned char byte) {
    out += "\\x";
    platform::appendHexByte(out, byte);
}

}  // namespace

std::string escapeSettingsText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const size_t length = validMultiByteLength(text, i);
            if (length == 0) {
                // Just this byte is escaped; the scan resumes at the next one, which may start a
                // valid sequence.
                appendHexEscape(out, byte);
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        // Blanks inside the text stay readable: " a b" becomes \x20a b.
        const bool blankAtEnd = c == ' ' && (i == 0 || i + 1 == text.size());
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (byte < 0x20 || byte == 0x7F || c == '=' || c == ';' || c == '[' || c == ']' || blankAtEnd)
            appendHexEscape(out, byte);
        else
            out += c;
        ++i;
    }
    return out;
}

std::string unescapeSettingsText(std::string_view escaped) {
    std::string out;
    out.reserve(escaped.size());
    for (size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        if (c != '\\' || i + 1 == escaped.size()) {
            out += c;
            continue;
        }
        const char next = escaped[i + 1];
        if (next == '\\' || next == 'n' || next == 'r' || next == 't') {
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : '\\';
            ++i;
        } else if (next == 'x' && i + 3 < escaped.size() && platform::hexDigitValue(escaped[i + 2]) >= 0 &&
                   platform::hexDigitValue(escaped[i + 3]) >= 0) {
            // \x41 gives 4 * 16 + 1 = 65, the letter A.
            out += static_cast<char>(platform::hexDigitValue(escaped[i + 2]) * 16 +
                                     platform::hexDigitValue(escaped[i + 3]));
            i += 3;
        } else {
            // The character after it is handled by the loop's next turn: \q stays \q.
            out += c;  // not an escape: a backslash typed by hand
        }
    }
    return out;
}

}  // namespace sv

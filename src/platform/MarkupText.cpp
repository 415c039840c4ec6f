/*
 * Escapes text for markup in one pass, appending to what the caller's string already holds.
 * Characters with a meaning in markup become entities, and control characters and two
 * noncharacters become the replacement character. The breaks flag chooses between line break tags
 * and numeric references for line ends.
 */
#include "platform/MarkupText.h"

#include "platform/Encoding.h"

namespace sv {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Taken as unsigned: in a signed char, UTF-8 bytes from 0x80 up would be negative and pass as
// controls.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

}  // namespace

void AppendMarkupText(std::string& out, std::string_view bytes, bool breaks) {
    // Comes first because the multi-byte checks below count on well-formed sequences.
    const std::string text = platform::replaceMalformedUtf8(bytes);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '\t':
                out += c;
                break;
            case '\r':
            case '\n':
                if (breaks) {
                    // A CR LF pair gives one break; LF CR gives two.
                    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                        ++i;
                    out += "<br/>";
                } else {
                    out += c == '\r' ? "&#13;" : "&#10;";
                }
                break;
            default:
                if (IsControl(static_cast<unsigned char>(c))) {
                    out += Replacement;
                } else if (c == '\xC2' && i + 1 < text.size() &&
                           static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
                    out += Replacement;  // U+0080 to U+009F
                    // C2 85 is replaced whole, while C2 A0, the no-break space, is copied.
                    ++i;
                } else if (text.compare(i, 3, "\xEF\xBF\xBE") == 0 ||
                           text.compare(i, 3, "\xEF\xBF\xBF") == 0) {
                    out += Replacement;  // U+FFFE and U+FFFF
                    i += 2;
                } else {
                    out += c;
                }
        }
    }
}

std::string MarkupText(std::string_view bytes) {
    std::string out;
    // Only a starting size, as escapes lengthen the text: "&" grows to five bytes.
    out.reserve(bytes.size());
    AppendMarkupText(out, bytes, false);
    return out;
}

}  // namespace sv

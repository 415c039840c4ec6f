/*
 * Finds character boundaries by lead bytes alone, without decoding or validating the text.
 */
#include "platform/Utf8Chars.h"

namespace sv::platform {
namespace {

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

size_t utf8CharCount(std::string_view text) {
    size_t count = 0;
    for (const char byte : text) count += isContinuationByte(byte) ? 0 : 1;
    return count;
}

std::string_view utf8Prefix(std::string_view text, size_t maxChars) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i]))
            continue;
        // The cut waits for the next lead byte: with maxChars 1, a two-byte character keeps both
        // its bytes.
        if (chars == maxChars)
            return text.substr(0, i);
        ++chars;
    }
    return text;
}

}  // namespace sv::platform

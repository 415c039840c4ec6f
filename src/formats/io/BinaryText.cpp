/*
 * Decodes fixed-width integers from raw bytes and cleans up short texts. The integer reads check
 * the range themselves before calling byteAt, which does not, and give 0 when the bytes run out,
 * so a caller cannot tell that from a stored 0. The text helpers return new strings, except
 * untilNul, whose result points into the caller's bytes.
 */
#include "formats/io/BinaryText.h"

namespace sv {
namespace {

bool isControlOrBlank(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
    // trimmed as blanks.
    return static_cast<unsigned char>(c) <= 32;
}

uint32_t byteAt(std::string_view bytes, size_t pos) {
    // The cast stops sign extension, which would set the upper bits of the combined number.
    return static_cast<unsigned char>(bytes[pos]);
}

}  // namespace

uint16_t readLE16(std::string_view bytes, size_t pos) {
    // The position is compared first because the unsigned subtraction would wrap for a position
    // past the end.
    if (pos > bytes.size() || bytes.size() - pos < 2)
        return 0;
    return static_cast<uint16_t>(byteAt(bytes, pos) | byteAt(bytes, pos + 1) << 8);
}

uint32_t readLE32(std::string_view bytes, size_t pos) {
    if (pos > bytes.size() || bytes.size() - pos < 4)
        return 0;
    return byteAt(bytes, pos) | byteAt(bytes, pos + 1) << 8 | byteAt(bytes, pos + 2) << 16 |
           byteAt(bytes, pos + 3) << 24;
}

uint32_t readBE32(std::string_view bytes, size_t pos) {
    if (pos > bytes.size() || bytes.size() - pos < 4)
        return 0;
    return byteAt(bytes, pos) << 24 | byteAt(bytes, pos + 1) << 16 | byteAt(bytes, pos + 2) << 8 |
           byteAt(bytes, pos + 3);
}

uint32_t readSyncsafe32(std::string_view bytes, size_t pos) {
    if (pos > bytes.size() || bytes.size() - pos < 4)
        return 0;
    // The top bit of each byte is dropped, so the result stays below 2^28. The bytes 00 00 02 01
    // give 2 * 128 + 1 = 257.
    return (byteAt(bytes, pos) & 0x7F) << 21 | (byteAt(bytes, pos + 1) & 0x7F) << 14 |
           (byteAt(bytes, pos + 2) & 0x7F) << 7 | (byteAt(bytes, pos + 3) & 0x7F);
}

void appendLE32(std::string& out, uint32_t value) {
    // Lowest byte first, the order readLE32 expects.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::string trimControlAndBlanks(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isControlOrBlank(text[begin])) ++begin;
    while (end > begin && isControlOrBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string trimTrailingControl(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && isControlOrBlank(text[end - 1])) --end;
    return std::string(text.substr(0, end));
}

std::string upperAscii(std::string_view text) {
    std::string result(text);
    // Only a to z change; bytes of multi-byte characters pass through, whatever the locale.
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string_view untilNul(std::string_view text) {
    // With no zero byte, find gives npos and the whole text is returned.
    return text.substr(0, text.find('\0'));
}

int64_t parseDigits(std::string_view digits) {
    // Any 18 digits fit in an int64_t, so the loop needs no overflow check. Leading zeros count
    // towards the limit, and signs or blanks give -1.
    if (digits.empty() || digits.size() > 18)
        return -1;
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace sv

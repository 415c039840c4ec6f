/*
 * Splits and decodes the stored bytes of ID3v2 texts; the encoding byte decides whether a
 * terminator is one zero byte or an aligned pair.
 */
#include "formats/id3/Id3TextBytes.h"

#include "formats/id3v2/Id3Types.h"
#include "platform/Encoding.h"

namespace sv {

bool isWideEncoding(uint8_t encoding) {
    return encoding == ienUTF_16 || encoding == ienUTF_16BE;
}

std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
        const char16_t unit = static_cast<char16_t>(hi << 8 | lo);
        if (unit == 0)
            break;
        // With bigEndian false, the bytes FE FF give 0xFFFE here, so the pairs after them are read
        // high byte first.
        if (units.empty() && unit == 0xFFFE) {  // a byte-order mark in the other order
            bigEndian = !bigEndian;
            continue;
        }
        if (unit != 0xFEFF)
            units += unit;
    }
    return platform::utf16ToUtf8(units);
}

size_t afterDescription(std::string_view bytes, uint8_t encoding) {
    if (!isWideEncoding(encoding)) {
        const size_t nul = bytes.find('\0');
        return nul == std::string_view::npos ? nul : nul + 1;
    }
    // Steps by whole units: in 41 00 00 01 the two zeros straddle units and end nothing.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        if (bytes[i] == 0 && bytes[i + 1] == 0)
            return i + 2;
    return std::string_view::npos;
}

}  // namespace sv

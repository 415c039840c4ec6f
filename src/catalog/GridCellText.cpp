#include "catalog/GridCellText.h"

#include "platform/Encoding.h"

namespace sv {

namespace {

constexpr char kEncodedCR = '\x09';
constexpr char kEncodedLF = '\x08';
constexpr char kEncodedNUL = '\x01';
constexpr char kEscape = '%';

bool Holds(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

bool NeedsEscape(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == kEscape;
}

}  // namespace

CellTextForm CellTextFormOf(std::string_view text) {
    if (Holds(text, '\0'))
        return CellTextForm::Escaped;
    const bool lineBreaks = text.find_first_of("\r\n") != std::string_view::npos;
    if (!lineBreaks)
        return Holds(text, kEncodedLF) ? CellTextForm::Escaped : CellTextForm::Plain;
    // Read back only when the written text holds 0x08, that is a LF; and
    // 0x09, 0x08 and 0x01 of the text itself would be decoded with it.
    if (Holds(text, '\n') && text.find_first_of("\x09\x08\x01") == std::string_view::npos)
        return CellTextForm::LineBreaks;
    return CellTextForm::Escaped;
}

void AppendCellText(std::string& out, std::string_view text, CellTextForm form) {
    switch (form) {
        case CellTextForm::Plain:
            out += text;
            return;
        case CellTextForm::LineBreaks:
            for (const char c : text) out += c == '\r' ? kEncodedCR : c == '\n' ? kEncodedLF : c;
            return;
        case CellTextForm::Escaped:
            for (const char c : text) {
                if (!NeedsEscape(c)) {
                    out += c;
                    continue;
                }
                out += kEscape;
                platform::appendHexByte(out, static_cast<unsigned char>(c));
            }
            return;
    }
}

std::size_t DecodeCellText(char* text, std::size_t size, bool escapedLine) {
    const std::string_view view(text, size);
    char* out = text;
    if (escapedLine) {
        for (std::size_t i = 0; i < size; ++i) {
            const int high = i + 2 < size && text[i] == kEscape ? platform::hexDigitValue(text[i + 1]) : -1;
            const int low = high >= 0 ? platform::hexDigitValue(text[i + 2]) : -1;
            if (low < 0) {
                *out++ = text[i];
                continue;
            }
            *out++ = static_cast<char>(high * 16 + low);
            i += 2;
        }
        return static_cast<std::size_t>(out - text);
    }
    if (!Holds(view, kEncodedLF))
        return size;
    // The old form's NUL (0x01 in files of the first versions) is dropped, as
    // it always was: that form cannot carry a NUL.
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == kEncodedNUL)
            continue;
        *out++ = c == kEncodedCR ? '\r' : c == kEncodedLF ? '\n' : c;
    }
    return static_cast<std::size_t>(out - text);
}

}  // namespace sv

#pragma once
// How a cell's text is carried on its line of a grid text file ("c,r,text").
//
// The old form, kept for every text it carries exactly, so that older readers
// read our files as before: a text without CR, LF or NUL is written as it is;
// one with line breaks has CR written as 0x09 and LF as 0x08, and a reader
// decodes a text only when it holds 0x08 (0x09 to CR, 0x08 to LF, 0x01
// dropped). That form loses a TAB beside a line break (it comes back as CR), a
// lone CR (a TAB), a backspace (a LF) and every NUL.
//
// Any other text is written escaped: its line starts with '+' before the
// column number (no writer ever put a sign there, and older readers skip it
// as the sign of the number), and its text has every byte below 0x20 and
// '%' written as '%' and two upper-case hexadecimal digits, so every byte
// comes back.
#include <cstddef>
#include <string>
#include <string_view>

namespace sv {

inline constexpr char EscapedCellLineMark = '+';

enum class CellTextForm { Plain, LineBreaks, Escaped };

// The form a text is written in: the old ones whenever they carry it exactly.
CellTextForm CellTextFormOf(std::string_view text);

// Appends `text` as written in `form` (the line mark not included).
void AppendCellText(std::string& out, std::string_view text, CellTextForm form);

// Decodes the text of a cell line in place and returns its new size: an
// escaped line's escapes, else the old form's rule.
std::size_t DecodeCellText(char* text, std::size_t size, bool escapedLine);

}  // namespace sv

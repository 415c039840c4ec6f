#pragma once
// Lyrics files of the tag editor: plain text with any line ends, or rich text
// reduced to its plain text; saved as plain text.
#include <string>
#include <string_view>

namespace sv {

// The text of a lyrics file's bytes, lines ended by "\n" whatever the file
// used (CR LF, LF or CR). Text that is not UTF-8 is taken as Windows-1252.
std::string LyricsFileText(std::string_view bytes, bool richText);

// The plain text of an RTF document: groups of fonts, colours, styles,
// pictures and other destinations are dropped, \par and \line end lines,
// \'hh and \uN give their characters. Anything that is not RTF is returned
// as it is.
std::string RtfToPlainText(std::string_view rtf);

// The bytes a lyrics file is saved with: every line followed by CR LF.
std::string LyricsFileBytes(std::string_view text);

// The name a lyrics file is saved under: a name typed without an extension gets ".txt".
std::string LyricsSaveName(const std::string& chosen);

}  // namespace sv

#pragma once
// Reads of the fields a frame holds before its last one. Each such field must
// be whole: a language of three bytes, a text up to its terminator, a fixed
// number of bytes. Content too short for them (a comment of two bytes, a
// description that runs to the frame's end) is no frame of its kind that
// other readers agree on: the read raises, and the frame is kept as stored,
// never shown and never written over with a field's text.
#include <cstddef>
#include <string>

#include "formats/id3v2/Id3StringPair.h"

namespace sv {

class TJvID3Stream;

void ReadWholeLanguage(TJvID3Stream& stream, std::string& language);
// A text in the frame's encoding, ended by its terminator.
void ReadTerminatedEnc(TJvID3Stream& stream, TJvID3Encoding encoding, TJvID3StringPair& pair);
// An 8-bit text ended by a NUL byte.
void ReadTerminatedA(TJvID3Stream& stream, std::string& text);
void ReadWholeBytes(TJvID3Stream& stream, void* buffer, size_t count);

}  // namespace sv
